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
