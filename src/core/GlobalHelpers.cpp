// The free helpers of the module Global.
#include "core/CContractInfo.h"
#include "core/Global.h"

#include <cmath>
#include <limits>

#include <QLocale>

#include "core/DecimalFormat.h"
#include "platform/AnsiCodec.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/NaiveDateTime.h"
#include "platform/RecordSet.h"
#include "platform/RuntimeError.h"

namespace {

using ShowBox = void (*)(const QString &);

// Runs body; on any error shows the helper's box (outside the handler, since a box runs a
// nested event loop) and returns the helper's empty value.
template<typename Result, typename Body>
Result trapped(ShowBox showBox, const QString &procedure, const Result &empty, Body body)
{
    try {
        return body();
    } catch (...) { }
    showBox(procedure);
    return empty;
}

// Above this many decimals a count from the wire is nonsense, not a format to build.
constexpr int kMaxDecimals = 30;

QString pattern(int decimals)
{
    return QStringLiteral("##0.") + QString(std::max(decimals, 0), QLatin1Char('0'));
}

// Rounds on the shortest decimal form of the value, halves away from zero, so that 2.675
// gives 2.68 as the user reads it, whatever the binary value is.
QString formatFixed(double value, int decimals)
{
    if (!std::isfinite(value))
        throw RuntimeError(RuntimeError::Kind::Overflow, QStringLiteral("not a finite number"));
    if (decimals > kMaxDecimals)
        throw RuntimeError(RuntimeError::Kind::InvalidArgument, QStringLiteral("too many decimals"));
    return DecimalFormat::fixed(value, std::max(decimals, 0));
}

// Optional sign, then digits with at most one decimal point, at least one digit.
bool isPlainNumber(const QString &text)
{
    qsizetype i = 0;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    bool digit = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digit = true;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

// Optional sign and digits only, within the 32-bit range; otherwise NotNumeric.
qint64 wholeNumber(const QString &text, qint64 lowest, qint64 highest)
{
    const QString trimmed = trimBlanks(text);
    bool ok = !trimmed.isEmpty() && !trimmed.contains(QLatin1Char('.')) && isPlainNumber(trimmed);
    const qint64 value = ok ? trimmed.toLongLong(&ok) : 0;
    if (!ok || value < lowest || value > highest)
        throw RuntimeError(RuntimeError::Kind::NotNumeric, QStringLiteral("not a whole number: ") + text);
    return value;
}

QDateTime serverNow()
{
    const qint64 offset
        = wholeNumber(g_ServerTimeOffset, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    return Clock::now().addSecs(offset);
}

RecordSet &existing(const std::shared_ptr<RecordSet> &recordSet)
{
    if (!recordSet)
        throw RuntimeError(RuntimeError::Kind::InvalidState, QStringLiteral("record set not built"));
    return *recordSet;
}

} // namespace

std::optional<double> plainNumberValue(const QString &text)
{
    const QString trimmed = trimBlanks(text);
    if (!isPlainNumber(trimmed))
        return std::nullopt;
    bool converts = false;
    const double value = trimmed.toLatin1().toDouble(&converts);
    if (!converts || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString cleanKey(const QString &code)
{
    // Most codes arrive clean; they are handed back without a copy (this runs per position on
    // every price tick).
    const bool padded = !code.isEmpty() && (code.front() == QLatin1Char(' ') || code.back() == QLatin1Char(' '));
    if (!padded && !code.contains(QChar(u'\0')))
        return code;
    QString key = code;
    key.replace(QChar(u'\0'), QLatin1Char(' '));
    return trimBlanks(key);
}

QString G_ReturnWords(const QString &code)
{
    return trapped(MsgBox::ShowModuleError, QStringLiteral("G_ReturnWords"), QString(), [&] {
        const QString key = trimBlanks(code);
        const QString *word = g_WordDict.find(key);
        return word ? trimBlanks(*word) : key;
    });
}

QString word(const char *code)
{
    return G_ReturnWords(QLatin1String(code));
}

QString NumberFormat(double value, qint32 decimals)
{
    return trapped(MsgBox::ShowFunctionError, QStringLiteral("NumberFormat"), QString(),
        [&] { return formatFixed(value, decimals); });
}

QString G_CalExpressDP_All(const QString &contractCode)
{
    return trapped(MsgBox::ShowModuleError, QStringLiteral("G_CalExpressDP_All"), QString(), [&] {
        int decimals = 4;
        if (const auto *info = g_ContractDict.find(contractCode)) {
            if (!*info)
                throw RuntimeError(RuntimeError::Kind::InvalidState, QStringLiteral("no contract record"));
            const qint32 places = (*info)->DecimalPlace();
            if (places < std::numeric_limits<qint16>::min() || places > std::numeric_limits<qint16>::max())
                throw RuntimeError(RuntimeError::Kind::Overflow, QStringLiteral("decimal places out of range"));
            decimals = places;
        }
        return pattern(decimals);
    });
}

bool CheckTxtInput(const QString &text)
{
    return trapped(MsgBox::ShowFunctionError, QStringLiteral("CheckTxtInput"), false, [&] {
        const QString trimmed = trimBlanks(text);
        const bool notEmpty = !trimmed.isEmpty();
        const bool notZero = trimmed != QLatin1String("0");
        const bool noTrailingPoint = trimBlanks(text.right(1)) != QLatin1String(".");
        const bool numeric = isPlainNumber(trimmed);
        if (!(notEmpty && notZero && noTrailingPoint && numeric))
            return false;
        bool converts = false;
        const double value = trimmed.toLatin1().toDouble(&converts);
        // A digit string too long for a double is no amount, negative or not.
        return converts && std::isfinite(value) && value != 0.0 && value < 1e9;
    });
}

QDateTime G_CalSystemTime()
{
    return trapped(MsgBox::ShowModuleError, QStringLiteral("G_CalSystemTime"), RecordFields::oleZeroDate(),
        [] { return serverNow(); });
}

QDateTime G_CalSystemDate()
{
    return trapped(MsgBox::ShowModuleError, QStringLiteral("G_CalSystemDate"), RecordFields::oleZeroDate(),
        [] { return NaiveDateTime::of(serverNow().date()); });
}

int G_SearchGrid_All(qint32 number, const FlexGrid &grid)
{
    return trapped(MsgBox::ShowModuleError, QStringLiteral("G_SearchGrid_All"), 0, [&] {
        const int rows = grid.Rows();
        // Row 0 is the heading and the last row is kept empty, so neither is read.
        for (int row = 1; row <= rows - 2; ++row) {
            const qint64 value = wholeNumber(
                grid.TextMatrix(row, 0), std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
            if (value == number)
                return row;
        }
        return 0;
    });
}

void G_CleanRS(const std::shared_ptr<RecordSet> &recordSet)
{
    trapped(MsgBox::ShowModuleError, QStringLiteral("G_CleanRS"), true, [&] {
        RecordSet &rows = existing(recordSet);
        if (rows.RecordCount() == 0)
            return true;
        rows.MoveFirst();
        while (!rows.EOF() && !rows.BOF()) {
            rows.Delete();
            rows.Update();
            rows.MoveNext();
        }
        return true;
    });
}

QString G_ByteFieldToText(QByteArrayView body, int start, int length)
{
    if (start < 0 || length < 0 || qsizetype(start) + length > body.size())
        throw RuntimeError(RuntimeError::Kind::ShortBody, QStringLiteral("field beyond the body"));
    const QString text = AnsiCodec::decode(body.sliced(start, length));
    return text.leftJustified(std::max<qsizetype>(text.size(), length), QChar(u'\0'));
}
