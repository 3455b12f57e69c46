#include "dealing/OrderEntryCheck.h"

#include <cmath>
#include <limits>

#include "core/DecimalFormat.h"
#include "core/Global.h"

namespace {

// A number that the input check accepts and that is above zero: a negative lots or rate
// would otherwise pass the check and reach the server.
std::optional<double> positiveInput(const QString &text)
{
    if (!CheckTxtInput(text))
        return std::nullopt;
    const std::optional<double> value = plainNumberValue(text);
    if (!value || !(*value > 0))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> OrderEntryCheck::lots(const QString &text)
{
    const std::optional<double> value = positiveInput(text);
    if (!value || std::nearbyint(*value * 10) / 10 != *value)
        return std::nullopt;
    return value;
}

std::optional<double> OrderEntryCheck::rate(const QString &text, int priceDecimals)
{
    const std::optional<double> value = positiveInput(text);
    if (!value)
        return std::nullopt;
    const double scaled = *value * std::pow(10.0, priceDecimals);
    const double whole = std::nearbyint(scaled);
    // Out of the 32-bit range the rate is refused like any other unfit rate, not as an error.
    if (!(whole >= std::numeric_limits<qint32>::min() && whole <= std::numeric_limits<qint32>::max()))
        return std::nullopt;
    if (DecimalFormat::plain(scaled) != DecimalFormat::plain(whole))
        return std::nullopt;
    return value;
}

bool OrderEntryCheck::followsAdvice(double rate, const QString &comparisonAction, double advisedRate)
{
    return comparisonAction == QLatin1String(">") ? rate >= advisedRate : rate <= advisedRate;
}
