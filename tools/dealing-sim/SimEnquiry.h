#pragma once

#include "SimMessageBuilder.h"

#include <QByteArray>
#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>

struct SimScenario;

// The answer to a client enquiry, from the live book: the day's trades, the open positions at
// the current prices, the closes the server dealt and the balances they moved. The account's
// "enquiry" object of the scenario gives what the book does not hold: the client's details,
// its deposits and withdrawals, the currency balances at the start of the day and the closes
// of the day before the server started (keys client, ccyBalances, dailyLiquidations,
// depositsInOut; a missing list is sent empty). Amounts are in US dollars, the demo account's
// currency.
class SimEnquiry
{
public:
    SimEnquiry(const SimMessageBuilder &builder, const SimScenario &book);

    // Framed units, from ClientEnquiryBegin to ClientEnquiryEnd. The summary carries the
    // user as its client code unless the scenario gives one.
    QList<QByteArray> answer(const QString &user, QDate today) const;

    // What an open position gains or loses when closed at closeRate, in US dollars.
    double profitLoss(const QJsonObject &position, double closeRate) const;
    // The same at the current price.
    double floatingProfitLoss(const QJsonObject &position) const { return profitLoss(position, closingRate(position)); }
    // The price an open position closes at now: the bid for a bought one, the ask for a sold one.
    double closingRate(const QJsonObject &position) const;
    // An amount of a currency in US dollars, at the mid price of the contract that pairs
    // them; unchanged when no contract does.
    double inUsd(double amount, const QString &currency) const;

private:
    QJsonObject account(const QString &user) const;
    bool belongsTo(const QJsonObject &record, const QString &user) const;
    QList<QJsonObject> dayTrades(const QString &user, QDate today) const;
    QList<QJsonObject> outstandingPositions(const QString &user) const;
    QList<QJsonObject> serverLiquidations(const QString &user) const;
    QList<QByteArray> list(const QList<QJsonObject> &rows, int recordId, int endId,
        QByteArray (SimMessageBuilder::*encode)(const QJsonObject &) const) const;

    const SimMessageBuilder &m_builder;
    const SimScenario &m_book;
};
