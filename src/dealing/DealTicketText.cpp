#include "dealing/DealTicketText.h"

#include <cmath>

#include "core/Global.h"
#include "platform/RuntimeError.h"

namespace {

bool plainNumber(const QString &text)
{
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    bool digit = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9')
            digit = true;
        else if (c == u'.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

} // namespace

std::optional<double> DealTicketText::number(const QString &text)
{
    const QString trimmed = trimBlanks(text);
    if (!plainNumber(trimmed))
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double DealTicketText::numberOrThrow(const QString &text)
{
    const std::optional<double> value = number(text);
    if (!value)
        throw RuntimeError(RuntimeError::Kind::NotNumeric, QStringLiteral("not a number: ") + text);
    return *value;
}

std::optional<double> DealTicketText::positiveLots(const QString &text)
{
    const std::optional<double> value = number(text);
    if (!value || !(*value > 0))
        return std::nullopt;
    return value;
}

bool DealTicketText::quotableLots(const QString &text)
{
    if (!CheckTxtInput(text))
        return false;
    const QString trimmed = trimBlanks(text);
    const qsizetype point = trimmed.indexOf(u'.');
    if (point >= 0 && trimmed.size() - point - 1 > 1)
        return false;
    return positiveLots(trimmed).has_value();
}
