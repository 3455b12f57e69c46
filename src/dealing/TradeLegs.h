#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class RecordSet;

// One new-trade request of a press on the deal ticket.
struct TradeLeg
{
    QString ContractFx;
    QString BuySellCode;
    double Lots = 0;
    double Rate = 0;
    QString isLockTrade; // "Y" or "N"
    QString RefNum; // the position the request closes, or empty

    bool operator==(const TradeLeg &) const = default;
};

// What a press on the deal ticket sends, worked out before anything goes out, so that a
// position that is gone stops the whole press instead of half of it.
class TradeLegs
{
public:
    // A new trade: unless locked, matched first against the open positions of the other side
    // in the contract, oldest reference (compared as text) first; each matched part unlocked,
    // the rest locked. Leaves `positions` sorted by RefNum, as later readers expect.
    static QList<TradeLeg> newTrade(RecordSet &positions, const QString &contract, const QString &side, double lots,
        double rate, const QString &isLockTrade);
    // The liquidation of one position; lots beyond the position go out as a locked new trade.
    static QList<TradeLeg> onePosition(const QString &contract, const QString &side, double lots, double rate,
        const QString &isLockTrade, const QString &refNum, double refLots);
    // One unlocked closing per listed position, each with its own contract and lots. A listed
    // reference that `positions` no longer holds throws RuntimeError(MissingKey).
    static QList<TradeLeg> listedPositions(
        const RecordSet &positions, const QStringList &refNums, const QString &side, double rate);

    // Sends the legs in order with the ticket's back-office code and quote reference; stops at
    // the first that does not go out (its builder has shown its box). True when all went out.
    static bool send(const QList<TradeLeg> &legs, const QString &boContract, const QString &quoteRef);

    // A difference of lots as its decimal text of at most 15 significant digits reads back,
    // so 5.1 - 3 is 2.1 and not 2.0999999999999996.
    static double lotsDifference(double from, double take);
};
