/*
 * Turns one press of the deal ticket into a list of new-trade requests, then sends them. The three
 * builders only read positions and compute legs; send then hands each leg to CMsgSender in order,
 * so a missing position throws before any request leaves. Lot differences pass through a decimal
 * text round trip, so chained subtractions keep clean values.
 */
#include "dealing/TradeLegs.h"

#include <cmath>

#include "blotters/OpenPositionLookup.h"
#include "connection/CMsgSender.h"
#include "core/DecimalFormat.h"
#include "core/Global.h"
#include "platform/RecordSet.h"
#include "platform/RuntimeError.h"

namespace {

const QString Locked = QStringLiteral("Y");
const QString Unlocked = QStringLiteral("N");

double decimalText(double value)
{
    return DecimalFormat::plainValue(value);
}

} // namespace

double TradeLegs::lotsDifference(double from, double take)
{
    // Rounding the result matters in newTrade: a remainder such as 1e-16 would otherwise stay
    // above zero and add a spurious locked leg.
    return decimalText(decimalText(from) - decimalText(take));
}

QList<TradeLeg> TradeLegs::newTrade(RecordSet &positions, const QString &contract, const QString &side, double lots,
    double rate, const QString &isLockTrade)
{
    QList<TradeLeg> legs;
    // Zero, negative or NaN lots give no legs at all.
    if (!(lots > 0))
        return legs;
    double remaining = lots;
    if (isLockTrade == Unlocked) {
        positions.SetSort(QStringLiteral("RefNum"));
        const int contractField = positions.FieldIndex(QStringLiteral("ContractFx"));
        const int sideField = positions.FieldIndex(QStringLiteral("BuySellCode"));
        const int lotsField = positions.FieldIndex(QStringLiteral("Lots"));
        // The loop stops once the lots are used up. It skips positions of another contract or of
        // the same side, and each opposite position takes at most what remains.
        for (positions.MoveFirst(); !positions.EOF() && remaining > 0; positions.MoveNext()) {
            if (cleanKey(positions.TextValue(contractField)) != contract
                || cleanKey(positions.TextValue(sideField)) == side)
                continue;
            const double held = std::fabs(positions.DoubleValue(lotsField));
            // Example: 5 lots against opposite positions of 2 and 4 give unlocked legs of 2 and 3
            // and no locked leg.
            const double part = held <= remaining ? held : remaining;
            legs.append({contract, side, part, rate, Unlocked, QString()});
            remaining = lotsDifference(remaining, part);
        }
    }
    if (remaining > 0)
        legs.append({contract, side, remaining, rate, Locked, QString()});
    return legs;
}

QList<TradeLeg> TradeLegs::onePosition(const QString &contract, const QString &side, double lots, double rate,
    const QString &isLockTrade, const QString &refNum, double refLots)
{
    // Example: 7 lots on a position of 5 give a leg of 5 with the ticket's lock flag and
    // reference, then a locked new trade of 2.
    if (lots <= refLots)
        return {{contract, side, lots, rate, isLockTrade, refNum}};
    return {{contract, side, refLots, rate, isLockTrade, refNum},
        {contract, side, lotsDifference(lots, refLots), rate, Locked, QString()}};
}

QList<TradeLeg> TradeLegs::listedPositions(
    const RecordSet &positions, const QStringList &refNums, const QString &side, double rate)
{
    // A copy of its own, so the shared set's cursor, filter and order stay as they are.
    const std::shared_ptr<RecordSet> copy = positions.Clone();
    QList<TradeLeg> legs;
    for (const QString &refNum : refNums) {
        if (!OpenPositionLookup::moveTo(*copy, refNum))
            throw RuntimeError(RuntimeError::Kind::MissingKey, QStringLiteral("no open position ") + refNum);
        legs.append({cleanKey(copy->Value(QStringLiteral("ContractFx")).toString()), side,
            std::fabs(copy->Value(QStringLiteral("Lots")).toDouble()), rate, Unlocked,
            cleanKey(copy->Value(QStringLiteral("RefNum")).toString())});
    }
    return legs;
}

bool TradeLegs::send(const QList<TradeLeg> &legs, const QString &boContract, const QString &quoteRef)
{
    const CMsgSender sender;
    // The loop stops at the first false; legs already sent stay sent.
    for (const TradeLeg &leg : legs) {
        if (!sender.SendAddNewTradeRequest(g_ClientCode, leg.ContractFx, leg.BuySellCode, leg.Lots, leg.Rate,
                boContract, leg.isLockTrade, leg.RefNum, quoteRef))
            return false;
    }
    return true;
}
