#include "portfolio/PortfolioActions.h"

#include <cmath>

#include <QLabel>

#include "core/CFxRecord.h"
#include "core/Global.h"
#include "portfolio/frmRateMonNewVersion.h"

namespace {

using Shown = frmRateMonNewVersion::Shown;

// Runs on every tick: a text is made only when its value changed, and a side's text is
// written head and tail together, never half of an old and half of a new price.
void refreshSides(frmRateMonNewVersion &tile, Shown &shown, const CFxRecord &record)
{
    const qint32 decimals = record.PriceDecimalPlace();
    const double bid = record.Bid();
    const double ask = record.Ask();
    if (bid >= 0 && bid != shown.bid) {
        const QString text = frmRateMonNewVersion::priceText(bid, decimals);
        if (!text.isEmpty()) {
            tile.showBidSide(text);
            shown.bid = bid;
        }
    }
    if (ask >= 0 && ask != shown.ask) {
        const QString text = frmRateMonNewVersion::priceText(ask, decimals);
        if (!text.isEmpty()) {
            tile.showAskSide(text);
            shown.ask = ask;
        }
    }
}

// The high or the low: the bid's text, "/", the ask's last two characters.
void refreshRange(QLabel &label, double &shownBid, double &shownAsk, double bid, double ask, qint32 decimals)
{
    if (bid < 0 || ask < 0 || (bid == shownBid && ask == shownAsk))
        return;
    const QString bidText = frmRateMonNewVersion::priceText(bid, decimals);
    const QString askText = frmRateMonNewVersion::priceText(ask, decimals);
    if (bidText.isEmpty() || askText.isEmpty())
        return;
    label.setText(frmRateMonNewVersion::highLowText(bidText, askText));
    shownBid = bid;
    shownAsk = ask;
}

} // namespace

void PortfolioActions::UpdateRateMon(const CFxRecord &myFxRecord)
{
    const QPointer<frmRateMonNewVersion> *found = g_RateMonFormDict.find(cleanKey(myFxRecord.ContractID()));
    if (!found || !*found)
        return;
    frmRateMonNewVersion &tile = **found;
    Shown &shown = tile.m_Shown;
    // The move compares the bid as shown, kept as a number: an unshown bid counts as 0.
    const double lastBid = std::isnan(shown.bid) ? 0.0 : shown.bid;
    tile.showBidMove(lastBid < myFxRecord.Bid());
    if (myFxRecord.PriceDecimalPlace() != shown.decimals) {
        // Other decimals change every text, whatever the values.
        const int move = shown.move;
        shown = Shown();
        shown.decimals = myFxRecord.PriceDecimalPlace();
        shown.move = move;
    }
    refreshSides(tile, shown, myFxRecord);
    const qint32 decimals = myFxRecord.PriceDecimalPlace();
    refreshRange(*tile.lblHigh, shown.highBid, shown.highAsk, myFxRecord.HighBid(), myFxRecord.HighAsk(), decimals);
    refreshRange(*tile.lblLow, shown.lowBid, shown.lowAsk, myFxRecord.LowBid(), myFxRecord.LowAsk(), decimals);
}
