/*
 * Keeps one process-wide code page name, chosen by language or by an override, and converts text
 * to and from it. The name sits in a mutex-guarded setting with a generation counter. Each change
 * bumps the counter, and each thread rebuilds its cached encoder and decoder the next time it sees
 * a new generation. Fixed-width encoding cuts only at character boundaries and fills with NULs.
 */
#include "AnsiCodec.h"

#include <atomic>
#include <functional>

#include <QMutex>
#include <QMutexLocker>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

const QByteArray kDefaultCodePage = QByteArrayLiteral("windows-1252");

struct CodePageSetting
{
    QMutex mutex;
    QByteArray language = kDefaultCodePage;
    // Empty means no override; a non-empty override wins over the language's code page.
    QByteArray override;
    // Bumped on every change, so each thread's cached converters know when to rebuild.
    std::atomic<int> generation {0};
};

CodePageSetting &setting()
{
    static CodePageSetting instance;
    return instance;
}

QByteArray currentName()
{
    CodePageSetting &s = setting();
    const QMutexLocker lock(&s.mutex);
    return s.override.isEmpty() ? s.language : s.override;
}

// Building an ICU converter per field would cost more than the decoding itself on the
// price-tick path, so each thread keeps converters for the current code page.
struct Converters
{
    int generation = -1;
    QStringEncoder encoder;
    QStringDecoder decoder;
};

Converters &converters()
{
    thread_local Converters cached;
    // Acquire pairs with the release in change, so a thread that sees the new generation also
    // reads the new name. A change that lands between this load and currentName only costs one
    // more rebuild on the next call.
    const int generation = setting().generation.load(std::memory_order_acquire);
    if (cached.generation != generation) {
        const QByteArray name = currentName();
        cached.encoder = QStringEncoder(name.constData(), QStringConverter::Flag::Stateless);
        cached.decoder = QStringDecoder(name.constData(), QStringConverter::Flag::Stateless);
        cached.generation = generation;
    }
    return cached;
}

void change(const std::function<void(CodePageSetting &)> &update)
{
    CodePageSetting &s = setting();
    {
        const QMutexLocker lock(&s.mutex);
        update(s);
    }
    // Bumped after the name is written and the lock released, so a reader never records this
    // generation alongside an older name.
    s.generation.fetch_add(1, std::memory_order_release);
}

QByteArray codePageOfLanguage(const QString &languageCode)
{
    if (languageCode == QLatin1String("S"))
        return QByteArrayLiteral("GBK");
    if (languageCode == QLatin1String("T"))
        return QByteArrayLiteral("Big5");
    return kDefaultCodePage;
}

// Length in UTF-16 units of the character starting at index i.
qsizetype charLength(const QString &text, qsizetype i)
{
    return (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
}

} // namespace

void AnsiCodec::setLanguage(const QString &languageCode)
{
    const QByteArray name = codePageOfLanguage(languageCode);
    change([&](CodePageSetting &s) { s.language = name; });
}

void AnsiCodec::setOverride(const QByteArray &codePageName)
{
    if (!codePageName.isEmpty() && !isAvailable(codePageName))
        return;
    change([&](CodePageSetting &s) { s.override = codePageName; });
}

QByteArray AnsiCodec::codePage()
{
    return currentName();
}

bool AnsiCodec::isAvailable(const QByteArray &codePageName)
{
    return QStringEncoder(codePageName.constData()).isValid();
}

bool AnsiCodec::canEncode(const QString &text, const QString &languageCode)
{
    QByteArray name;
    {
        CodePageSetting &s = setting();
        const QMutexLocker lock(&s.mutex);
        // Uses the given language's code page, not the one in effect, so a text can be checked
        // before that language is chosen.
        name = s.override.isEmpty() ? codePageOfLanguage(languageCode) : s.override;
    }
    QStringEncoder encoder(name.constData(), QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return false;
    QStringDecoder decoder(name.constData(), QStringConverter::Flag::Stateless);
    // A missing character may be replaced without an error being flagged, so the text must also
    // come back unchanged from a decode.
    return QString(decoder.decode(bytes)) == text;
}

QByteArray AnsiCodec::encode(const QString &text)
{
    return converters().encoder.encode(text);
}

QString AnsiCodec::decode(QByteArrayView bytes)
{
    return converters().decoder.decode(bytes);
}

QByteArray AnsiCodec::encodeCut(const QString &text, int maxBytes)
{
    if (maxBytes <= 0)
        return {};
    QByteArray whole = encode(text);
    if (whole.size() <= maxBytes)
        return whole;
    // Too long: take whole characters while they fit, so a double-byte character is never halved.
    QStringEncoder &encoder = converters().encoder;
    QByteArray cut;
    cut.reserve(maxBytes);
    // Example with GBK and maxBytes 5: "ab" and two Chinese characters encode to 2 + 2 + 2 bytes.
    // The loop takes a, b and the first character (4 bytes) and stops, since the second would make
    // 6.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = charLength(text, i);
        const QByteArray bytes = encoder.encode(QStringView(text).mid(i, length));
        if (cut.size() + bytes.size() > maxBytes)
            break;
        cut.append(bytes);
        i += length;
    }
    return cut;
}

QByteArray AnsiCodec::encodeFixed(const QString &text, int width)
{
    QByteArray bytes = encodeCut(text, width);
    if (width > bytes.size())
        bytes.append(width - bytes.size(), '\0');
    return bytes;
}
