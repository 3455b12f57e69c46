/*
 * Builds the framed answer to a client enquiry by joining the account's "enquiry" object from the
 * scenario with figures worked out from the live book. answer collects the user's open positions
 * and the closes the server dealt, and prices each position at the current bid or ask through
 * closingRate, profitLoss and inUsd. It folds the totals into the client summary and the
 * account-currency balance row, then frames every list through the builder. The class holds only
 * references, so the builder and scenario must outlive it, and each call sees the book as it
 * stands at that moment.
 */
#include "SimEnquiry.h"

#include "SimMessageId.h"
#include "SimScenario.h"

#include <QDateTime>
#include <QJsonArray>

#include <cmath>

namespace {

QString str(const QJsonObject &record, const char *key)
{
    // The value is trimmed, so padded text still matches "B", "USD" or a user name; a missing key
    // gives an empty string.
    return record.value(QLatin1String(key)).toString().trimmed();
}

double num(const QJsonObject &record, const char *key)
{
    // A missing or non-numeric value reads as 0, so an absent amount adds nothing to a sum.
    return record.value(QLatin1String(key)).toDouble();
}

double cents(double value)
{
    // Rounds to two decimals: 12.346 becomes 1234.6, rounds to 1235, and comes back as 12.35.
    return std::round(value * 100.0) / 100.0;
}

QList<QJsonObject> objectsOf(const QJsonObject &enquiry, const char *key)
{
    QList<QJsonObject> rows;
    for (const QJsonValue &row : enquiry.value(QLatin1String(key)).toArray())
        rows << row.toObject();
    return rows;
}

double total(const QList<QJsonObject> &rows, const char *key)
{
    double sum = 0.0;
    for (const QJsonObject &row : rows)
        sum += num(row, key);
    return sum;
}

void add(QJsonObject &record, const char *key, double amount)
{
    // A missing key starts from 0, and the stored sum is rounded to cents.
    record.insert(QLatin1String(key), cents(num(record, key) + amount));
}

} // namespace

SimEnquiry::SimEnquiry(const SimMessageBuilder &builder, const SimScenario &book)
    : m_builder(builder)
    , m_book(book)
{ }

QList<QByteArray> SimEnquiry::answer(const QString &user, QDate today) const
{
    using namespace SimMessageId;
    const QJsonObject enquiry = account(user);
    const QList<QJsonObject> positions = outstandingPositions(user);
    const QList<QJsonObject> closedByServer = serverLiquidations(user);
    // Each position's P/L is already rounded per row; the sum is rounded again so the summary
    // agrees with the rows.
    const double floating = cents(total(positions, "ProfitLoss"));
    const double realized = cents(total(closedByServer, "ProfitLoss"));

    QJsonObject client = enquiry.value(QLatin1String("client")).toObject();
    if (!client.contains(QLatin1String("ClientCode")))
        client.insert(QLatin1String("ClientCode"), user);
    // The realized P/L of server closes goes onto the scenario's opening balance. For example,
    // Balance 10000 with closes of -50 and floating 120.5 gives equity 10070.5; with InitialMargin
    // 2000, AvailFund and FreeMargin both become 8070.5.
    add(client, "Balance", realized);
    client.insert(QLatin1String("ProfitLoss"), floating);
    const double equity = cents(num(client, "Balance") + floating);
    client.insert(QLatin1String("Equity"), equity);
    client.insert(QLatin1String("AvailFund"), cents(equity - num(client, "InitialMargin")));
    client.insert(QLatin1String("FreeMargin"), cents(equity - num(client, "InitialMargin")));

    QList<QJsonObject> balances = objectsOf(enquiry, "ccyBalances");
    // Only the row in the account currency takes the day's P/L, with USD used when the client
    // gives no currency; rows in other currencies go out as the scenario wrote them.
    const QString accountCurrency = str(client, "CCY").isEmpty() ? QStringLiteral("USD") : str(client, "CCY");
    for (QJsonObject &balance : balances) {
        if (str(balance, "CCY") != accountCurrency)
            continue;
        add(balance, "RealizedPL", realized);
        add(balance, "Closing", realized);
        balance.insert(QLatin1String("FltPL"), floating);
        balance.insert(QLatin1String("Equity"), cents(num(balance, "Closing") + floating));
    }

    // The order is fixed: begin, client summary, five lists each closed by its own end unit even
    // when empty, then the final end unit.
    QList<QByteArray> units {SimMessageBuilder::unit(ClientEnquiryBegin, QByteArray()),
        SimMessageBuilder::unit(ClientInfoRecord, m_builder.clientInfoRecord(client))};
    units << list(dayTrades(user, today), DayTradeRecord, DayTradeListEnd, &SimMessageBuilder::dayTradeRecord);
    // Closes from the scenario come first, followed by the closes the server dealt.
    units << list(objectsOf(enquiry, "dailyLiquidations") + closedByServer, DailyLiquidationRecord,
        DailyLiquidationListEnd, &SimMessageBuilder::dailyLiquidationRecord);
    units << list(positions, OutstandingPositionRecord, OutstandingPositionListEnd,
        &SimMessageBuilder::outstandingPositionRecord);
    units << list(objectsOf(enquiry, "depositsInOut"), DepositInOutRecord, DepositInOutListEnd,
        &SimMessageBuilder::depositInOutRecord);
    units << list(balances, CCYBalanceRecord, CCYBalanceListEnd, &SimMessageBuilder::ccyBalanceRecord);
    units << SimMessageBuilder::unit(ClientEnquiryEnd, QByteArray());
    return units;
}

double SimEnquiry::closingRate(const QJsonObject &position) const
{
    const int rateIndex = m_book.indexOfRate(str(position, "ContractFx"));
    // With no price for the contract, the position closes at its own entry rate, so its P/L comes
    // out as zero.
    if (rateIndex < 0)
        return num(position, "Rate");
    const QJsonObject &rate = m_book.rates.at(rateIndex);
    // Any code other than "B" counts as a sale and closes at the ask.
    return str(position, "BuySellCode") == QLatin1String("B") ? num(rate, "Bid") : num(rate, "Ask");
}

double SimEnquiry::profitLoss(const QJsonObject &position, double closeRate) const
{
    const int contractIndex = m_book.indexOfContract(str(position, "ContractFx"));
    // An unknown contract yields 0. Example: 2 lots bought at 1.1000 and closed at 1.1050 with
    // ContractSize 100000 gain 0.005 × 2 × 100000 = 1000 in CCY2, which is then converted.
    if (contractIndex < 0)
        return 0.0;
    const QJsonObject &contract = m_book.contracts.at(contractIndex);
    const double sign = str(position, "BuySellCode") == QLatin1String("B") ? 1.0 : -1.0;
    const double inQuoted
        = (closeRate - num(position, "Rate")) * num(position, "Lots") * num(contract, "ContractSize") * sign;
    return inUsd(inQuoted, str(contract, "CCY2"));
}

double SimEnquiry::inUsd(double amount, const QString &currency) const
{
    const QString usd = QStringLiteral("USD");
    if (currency == usd)
        return amount;
    // The first contract pairing USD with the currency that has a rate with a positive mid
    // decides. With USD first the amount is divided (15000 at mid 150 gives 100); with USD second
    // it is multiplied (100 at 1.25 gives 125).
    for (const QJsonObject &contract : m_book.contracts) {
        const bool usdFirst = str(contract, "CCY1") == usd && str(contract, "CCY2") == currency;
        const bool usdSecond = str(contract, "CCY1") == currency && str(contract, "CCY2") == usd;
        const int rateIndex = m_book.indexOfRate(str(contract, "ContractFx"));
        if ((!usdFirst && !usdSecond) || rateIndex < 0)
            continue;
        const QJsonObject &rate = m_book.rates.at(rateIndex);
        const double mid = (num(rate, "Bid") + num(rate, "Ask")) / 2.0;
        if (mid > 0.0)
            return usdFirst ? amount / mid : amount * mid;
    }
    return amount;
}

QJsonObject SimEnquiry::account(const QString &user) const
{
    const int index = m_book.indexOfAccount(user);
    // An unknown user gets an empty object, so the summary starts from zero amounts and every
    // scenario list is sent empty.
    return index >= 0 ? m_book.accounts.at(index).value(QLatin1String("enquiry")).toObject() : QJsonObject();
}

bool SimEnquiry::belongsTo(const QJsonObject &record, const QString &user) const
{
    const QString owner = str(record, "ClientCode");
    // A record without a ClientCode counts as every user's record.
    return owner.isEmpty() || owner == user;
}

QList<QJsonObject> SimEnquiry::dayTrades(const QString &user, QDate today) const
{
    QList<QJsonObject> rows;
    for (const QJsonObject &trade : m_book.trades) {
        const QDate day = QDateTime::fromString(str(trade, "TradeDate"), Qt::ISODate).date();
        // Only executed trades dated today pass, and an unparsable TradeDate never matches. Sold
        // lots are sent negative, and the reference is "T" followed by the trade number.
        if (!belongsTo(trade, user) || day != today || str(trade, "TradeStatus") != QLatin1String("Executed"))
            continue;
        const double sign = str(trade, "BSCode") == QLatin1String("B") ? 1.0 : -1.0;
        rows << QJsonObject {{"ContractFx", str(trade, "ContractFx")},
            {"BackOfficeRef", QStringLiteral("T%1").arg(trade.value(QLatin1String("TradeNum")).toInt())},
            {"Lots", sign * num(trade, "Lots")}, {"Rate", num(trade, "Rate")}};
    }
    return rows;
}

QList<QJsonObject> SimEnquiry::outstandingPositions(const QString &user) const
{
    QList<QJsonObject> rows;
    for (const QJsonObject &position : m_book.openPositions) {
        if (!belongsTo(position, user))
            continue;
        // Lots are signed the same way as day trades, and Reveal carries the rate the position
        // would close at now.
        const double sign = str(position, "BuySellCode") == QLatin1String("B") ? 1.0 : -1.0;
        rows << QJsonObject {{"ContractFx", str(position, "ContractFx")}, {"Ref", str(position, "ReferenceID")},
            {"Lots", sign * num(position, "Lots")}, {"Rate", num(position, "Rate")}, {"Reveal", closingRate(position)},
            {"ProfitLoss", cents(floatingProfitLoss(position))}, {"RecordDate", str(position, "TradeDate")}};
    }
    return rows;
}

QList<QJsonObject> SimEnquiry::serverLiquidations(const QString &user) const
{
    QList<QJsonObject> rows;
    for (const QJsonObject &closed : m_book.liquidations) {
        if (belongsTo(closed, user))
            rows << closed;
    }
    return rows;
}

QList<QByteArray> SimEnquiry::list(const QList<QJsonObject> &rows, int recordId, int endId,
    QByteArray (SimMessageBuilder::*encode)(const QJsonObject &) const) const
{
    QList<QByteArray> units;
    for (const QJsonObject &row : rows)
        units << SimMessageBuilder::unit(recordId, (m_builder.*encode)(row));
    units << SimMessageBuilder::unit(endId, QByteArray());
    return units;
}
