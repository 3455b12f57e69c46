// The rate-monitor procedures of CMsgHandler: registering each contract's page as the rate
// list arrives, and building each contract's window when the page list loads.
#include "inbound/CMsgHandler.h"

#include <cmath>
#include <limits>

#include <QGroupBox>
#include <QLabel>

#include "connection/SmallWindowStyle.h"
#include "core/CContractInfo.h"
#include "core/CFxRecord.h"
#include "core/Global.h"
#include "core/clsIniFile.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/PlainLabel.h"
#include "platform/RuntimeError.h"
#include "portfolio/frmRateMonNewVersion.h"

namespace {

using Kind = RuntimeError::Kind;

// Read as text so the same value is both the fallback for an unreadable RateMonitor.ini entry and,
// through toInt, the place 200 itself.
const QString DefaultPlace = QStringLiteral("200");
const QColor LightCyan(192, 255, 255);
const QColor LightRed(255, 192, 192);
const QColor SuspendedGrey(150, 150, 150);

// The contract's own section of RateMonitor.ini, under the program's ini location.
clsIniFile rateMonitorIni(const QString &contract)
{
    return programIniSection(QStringLiteral("RateMonitor.ini"), contract);
}

// A place in twips; one that is not a number, or too large to be a place, stands at the default.
int placeOf(const clsIniFile &ini, const QString &key)
{
    bool ok = false;
    const double value = ini.GetString(key, DefaultPlace).trimmed().toDouble(&ok);
    // Half of int's maximum keeps the rounded value well inside int; for example " 350.6 " trims
    // to 350.6 and gives 351, while "abc" or "1e12" gives 200.
    const double limit = std::numeric_limits<int>::max() / 2.0;
    if (!ok || !std::isfinite(value) || std::abs(value) > limit)
        return DefaultPlace.toInt();
    return int(std::lround(value));
}

int tradingCurrencyOf(const CContractInfo &contract)
{
    bool ok = false;
    // The trading currency code must parse as an integer after cleanKey; anything else fails the
    // whole window build.
    const int value = cleanKey(contract.TradingCCY()).toInt(&ok);
    if (!ok)
        throw RuntimeError(Kind::NotNumeric, QStringLiteral("traded currency is not a number"));
    return value;
}

void fillPrices(frmRateMonNewVersion &tile, const CFxRecord &record)
{
    const qint32 decimals = record.PriceDecimalPlace();
    const auto text = [decimals](double value) { return frmRateMonNewVersion::priceText(value, decimals); };
    tile.showBidSide(text(record.Bid()));
    tile.showAskSide(text(record.Ask()));
    tile.lblHigh->setText(frmRateMonNewVersion::highLowText(text(record.HighBid()), text(record.HighAsk())));
    tile.lblLow->setText(frmRateMonNewVersion::highLowText(text(record.LowBid()), text(record.LowAsk())));
    // Records exactly what was just displayed (six prices, the decimals and a trailing 0)
    // alongside the labels.
    tile.m_Shown = {
        record.Bid(), record.Ask(), record.HighBid(), record.HighAsk(), record.LowBid(), record.LowAsk(), decimals, 0};
}

// "Buy" always stands on the light cyan panel and "Sell" on the light red one; which side is
// which follows the contract's quote direction.
void fillSides(frmRateMonNewVersion &tile, const CContractInfo &contract)
{
    const int tradingCcy = tradingCurrencyOf(contract);
    const bool sameSide = cleanKey(contract.RateDisplayNotationCode()) == cleanKey(contract.TradingCCY());
    // Only codes 1 and 2 name a currency for the labels; any other code leaves both label texts
    // untouched, though the panel colours below are still set.
    if (tradingCcy == 1 || tradingCcy == 2) {
        const QString currency = QStringLiteral("  ") + cleanKey(tradingCcy == 1 ? contract.CCY1() : contract.CCY2());
        const QString buy = G_ReturnWords(QStringLiteral("T221")) + currency;
        const QString sell = G_ReturnWords(QStringLiteral("T222")) + currency;
        // When the notation code equals the trading currency, lblBuy reads "Buy" on the cyan
        // frameBuy; otherwise lblBuy reads "Sell" and frameBuy turns red, keeping each word on its
        // colour.
        tile.lblBuy->setText(sameSide ? buy : sell);
        tile.lblSell->setText(sameSide ? sell : buy);
    }
    SmallWindowStyle::setBackColor(*tile.frameBuy, sameSide ? LightCyan : LightRed);
    SmallWindowStyle::setBackColor(*tile.frameSell, sameSide ? LightRed : LightCyan);
}

void unloadQuietly(frmRateMonNewVersion &tile)
{
    // Errors from unloading are swallowed so they never replace the error that led to the cleanup.
    try {
        tile.Unload();
    } catch (...) { }
}

} // namespace

void CMsgHandler::InitializeDictionary(OrderedDict<QString, QString> &myDictionary) const
{
    myDictionary.RemoveAll();
}

void CMsgHandler::AddRateMon(const CFxRecord &myFxRecord) const
{
    const QString contract = cleanKey(myFxRecord.ContractID());
    const clsIniFile ini = rateMonitorIni(contract);
    // A contract without a VirtualPage entry is registered under ".H".
    g_RateMonPageDict.Add(contract, ini.GetString(QStringLiteral("VirtualPage"), QStringLiteral(".H")));
}

void CMsgHandler::CreateRateMonInstance(const CFxRecord &myFxRecord) const
{
    const QString contract = cleanKey(myFxRecord.ContractID());
    // Checked before building, so a second call never unloads or replaces the window already
    // filed.
    if (g_RateMonFormDict.Exists(contract))
        throw RuntimeError(Kind::InvalidArgument, QStringLiteral("rate monitor already built: ") + contract);
    const clsIniFile ini = rateMonitorIni(contract);
    frmRateMonNewVersion &tile = BuildRateMonForm(myFxRecord);
    // Filed before the status is applied, because ChangeContractStatus finds the window only
    // through g_RateMonFormDict.
    g_RateMonFormDict.Add(contract, &tile);
    tile.setTop(placeOf(ini, QStringLiteral("Top")));
    tile.setLeft(placeOf(ini, QStringLiteral("Left")));
    ChangeContractStatus(contract, myFxRecord.ActiveOrSuspend());
}

frmRateMonNewVersion &CMsgHandler::BuildRateMonForm(const CFxRecord &myFxRecord) const
{
    const QString contract = cleanKey(myFxRecord.ContractID());
    // Always a new window: one left over under this contract's key goes first.
    if (frmRateMonNewVersion *old = Forms().find<frmRateMonNewVersion>(contract))
        unloadQuietly(*old);
    // Creates the window under the contract key, since any earlier one was unloaded just above.
    frmRateMonNewVersion &tile = Forms().get<frmRateMonNewVersion>(contract);
    try {
        tile.setCaption(contract);
        tile.lblContract->setCaption(contract);
        fillPrices(tile, myFxRecord);
        // Terms are looked up after the prices are filled; a missing or null entry still fails and
        // unloads the window.
        const std::shared_ptr<CContractInfo> *info = g_ContractDict.find(contract);
        if (!info || !*info)
            throw RuntimeError(Kind::MissingKey, QStringLiteral("no contract ") + contract);
        fillSides(tile, **info);
    } catch (...) {
        // Half a window is neither filed nor kept.
        unloadQuietly(tile);
        throw;
    }
    return tile;
}

void CMsgHandler::ChangeContractStatus(const QString &myContract, const QString &myStatus) const
{
    const QPointer<frmRateMonNewVersion> *found = g_RateMonFormDict.find(cleanKey(myContract));
    // A QPointer goes null once its window is destroyed, so a closed window counts as none.
    if (!found || !*found)
        return;
    frmRateMonNewVersion &tile = **found;
    const QString status = cleanKey(myStatus);
    // Unknown statuses return before touching the window, leaving its current look as it was.
    if (status != QLatin1String("A") && status != QLatin1String("S"))
        return;
    const bool active = status == QLatin1String("A");
    SmallWindowStyle::setForeColor(*tile.lblContract, active ? QColor(Qt::black) : SuspendedGrey);
    tile.frameBuy->setEnabled(active);
    tile.frameSell->setEnabled(active);
}
