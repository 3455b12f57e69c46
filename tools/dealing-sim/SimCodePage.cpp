/*
 * Converts text to and from the server's code page through one encoder and decoder pair that every
 * copy shares, and builds fixed-width fields padded with NUL bytes.
 */
#include "SimCodePage.h"

SimCodePage::SimCodePage(const QByteArray &name)
    : m_name(name)
    , m_converters(std::make_shared<Converters>(
          Converters {QStringEncoder(m_name.constData()), QStringDecoder(m_name.constData())}))
{ }

bool SimCodePage::isValid() const
{
    return m_converters->encoder.isValid() && m_converters->decoder.isValid();
}

QByteArray SimCodePage::encode(const QString &text) const
{
    QStringEncoder &encoder = m_converters->encoder;
    // Resetting clears any state left by an earlier text, so one field can't change how the next
    // field shared through the pair is encoded.
    encoder.resetState();
    return encoder.encode(text);
}

QString SimCodePage::decode(QByteArrayView bytes) const
{
    QStringDecoder &decoder = m_converters->decoder;
    decoder.resetState();
    return decoder.decode(bytes);
}

QByteArray SimCodePage::encodeFixed(const QString &text, int width) const
{
    QByteArray bytes = encode(text);
    if (bytes.size() > width) {
        // Drop whole characters from the end until the rest fits.
        QString cut = text;
        while (!cut.isEmpty() && bytes.size() > width) {
            // A trailing low surrogate means the last character is a surrogate pair, so both
            // halves go together; chopping only one would leave a lone high surrogate to encode.
            cut.chop(cut.size() >= 2 && cut.at(cut.size() - 1).isLowSurrogate() ? 2 : 1);
            bytes = encode(cut);
        }
    }
    // Width 10 and 7 encoded bytes appends 3 NULs; if every character was dropped, bytes is empty
    // and the field is all NUL.
    bytes.append(QByteArray(width - bytes.size(), '\0'));
    return bytes;
}
