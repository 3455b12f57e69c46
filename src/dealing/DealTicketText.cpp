#include "dealing/DealTicketText.h"

#include "core/Global.h"
#include "platform/RuntimeError.h"

std::optional<double> DealTicketText::number(const QString &text)
{
    return plainNumberValue(text);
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
