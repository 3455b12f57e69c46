/*
 * Turns scenario records into message bodies and frames them into units. Each record method reads
 * named keys of a JSON object and writes them through a SimWireWriter bound to the code page, in a
 * fixed order, with a width passed for every text field. unit then puts the id and body length in
 * front. Absent keys are written as empty text, zero or an invalid date, so a sparse scenario
 * record still yields a body.
 */
#include "SimMessageBuilder.h"

#include "SimWireWriter.h"

#include <QtEndian>

namespace {

QString text(const QJsonObject &record, const char *key)
{
    return record.value(QLatin1String(key)).toString();
}

double real(const QJsonObject &record, const char *key)
{
    return record.value(QLatin1String(key)).toDouble();
}

qint32 integer(const QJsonObject &record, const char *key)
{
    // The JSON integer is narrowed to 32 bits to match the int32 fields written below.
    return static_cast<qint32>(record.value(QLatin1String(key)).toInteger());
}

} // namespace

SimMessageBuilder::SimMessageBuilder(const SimCodePage &codePage)
    : m_codePage(codePage)
{ }

QByteArray SimMessageBuilder::unit(int id, const QByteArray &body)
{
    // Four header bytes: the id as a little-endian 16-bit value, then the body length, not
    // counting the header. For example, id 5 with a 3-byte body starts 05 00 03 00, followed by
    // the body.
    QByteArray unit(4, '\0');
    qToLittleEndian<quint16>(static_cast<quint16>(id), unit.data());
    qToLittleEndian<quint16>(static_cast<quint16>(body.size()), unit.data() + 2);
    return unit + body;
}

QDateTime SimMessageBuilder::dateOf(const QJsonObject &record, const QString &key)
{
    // An empty or unparsable value gives an invalid QDateTime, which is handed to the writer as it
    // is.
    return QDateTime::fromString(record.value(key).toString(), Qt::ISODate);
}

QByteArray SimMessageBuilder::contractInfoRecord(const QJsonObject &c) const
{
    SimWireWriter w(m_codePage);
    // The order of these calls and their widths make up the contract record's layout, so moving a
    // call changes what the client reads; ValDt goes out as text, not as a date field.
    w.text(text(c, "ContractFx"), 10)
        .text(text(c, "TradingCCY"), 1)
        .real(real(c, "ContractSize"))
        .text(text(c, "BoContractCode"), 10)
        .text(text(c, "CCY1"), 10)
        .text(text(c, "CCY2"), 10)
        .text(text(c, "RateDisplayNotationCode"), 1)
        .int32(integer(c, "DecimalPlace"))
        .int32(integer(c, "ShortCutKey"))
        .text(text(c, "FloatingPLConversionContract"), 10)
        .text(text(c, "FloatingPLConversionContractQuoteMethod"), 1)
        .int32(integer(c, "MinOrderPips"))
        .int32(integer(c, "MaxOrderPips"))
        .text(text(c, "Ric"), 20)
        .text(text(c, "Ubs"), 20)
        .int32(integer(c, "RawSpread"))
        .real(real(c, "BidSpread"))
        .real(real(c, "AskSpread"))
        .real(real(c, "ConvFactor"))
        .text(text(c, "ValDt"), 10);
    return w.data();
}

QByteArray SimMessageBuilder::priceRecord(const QJsonObject &r) const
{
    SimWireWriter w(m_codePage);
    // LastUpdated is the only date here; QuoteRef takes the widest text field, 130.
    w.text(text(r, "ContractID"), 10)
        .real(real(r, "HighBid"))
        .real(real(r, "LowAsk"))
        .real(real(r, "Bid"))
        .real(real(r, "Ask"))
        .int32(integer(r, "PriceDecimalPlace"))
        .date(dateOf(r, QStringLiteral("LastUpdated")))
        .text(text(r, "ActiveOrSuspend"), 1)
        .real(real(r, "HighAsk"))
        .real(real(r, "LowBid"))
        .real(real(r, "Closing"))
        .text(text(r, "QuoteRef"), 130);
    return w.data();
}

QByteArray SimMessageBuilder::systemInfoRecord(const QString &name, const QString &value) const
{
    // A name of width 30 followed by a value of width 20.
    return SimWireWriter(m_codePage).text(name, 30).text(value, 20).data();
}

QByteArray SimMessageBuilder::systemDayReply(const QDateTime &serverTime) const
{
    // The body is the server time alone.
    return SimWireWriter(m_codePage).date(serverTime).data();
}

QByteArray SimMessageBuilder::packedOrder(const QJsonObject &o) const
{
    SimWireWriter w(m_codePage);
    // Four fields are parsed as dates: OrderDate, ExpiryDate, PriceHitDate and LastModifiedDate.
    // Every other field passes through as read from the record.
    w.int32(integer(o, "OrderNum"))
        .text(text(o, "ClientCode"), 15)
        .text(text(o, "ContractFx"), 10)
        .text(text(o, "BSCode"), 1)
        .real(real(o, "Lots"))
        .real(real(o, "Rate"))
        .real(real(o, "ContractMargin"))
        .date(dateOf(o, QStringLiteral("OrderDate")))
        .text(text(o, "OrderStatus"), 20)
        .text(text(o, "isLockTrade"), 1)
        .text(text(o, "ExpiryMode"), 1)
        .date(dateOf(o, QStringLiteral("ExpiryDate")))
        .text(text(o, "OrderType"), 20)
        .real(real(o, "ClientSpread"))
        .text(text(o, "Remarks"), 100)
        .real(real(o, "ReferenceRate"))
        .real(real(o, "CCY1Amt"))
        .real(real(o, "CCY2Amt"))
        .text(text(o, "AcceptedBy"), 50)
        .date(dateOf(o, QStringLiteral("PriceHitDate")))
        .text(text(o, "Creator"), 50)
        .real(real(o, "ExecutionRate"))
        .text(text(o, "LastModifiedBy"), 20)
        .date(dateOf(o, QStringLiteral("LastModifiedDate")))
        .text(text(o, "ClosingPosition"), 10)
        .int32(integer(o, "OCOOrderNum"))
        .int32(integer(o, "TriggerOrderNum"));
    return w.data();
}

QByteArray SimMessageBuilder::packedTrade(const QJsonObject &t) const
{
    SimWireWriter w(m_codePage);
    // EntryDate, TradeDate and ValueDate are written as dates; RelatedOrderNum ties the trade to
    // the order that produced it.
    w.int32(integer(t, "TradeNum"))
        .text(text(t, "ClientCode"), 15)
        .text(text(t, "ContractFx"), 10)
        .text(text(t, "BSCode"), 1)
        .real(real(t, "Lots"))
        .real(real(t, "ExecutedLots"))
        .real(real(t, "Rate"))
        .real(real(t, "ContractMargin"))
        .date(dateOf(t, QStringLiteral("EntryDate")))
        .text(text(t, "TradeStatus"), 20)
        .text(text(t, "isLockTrade"), 1)
        .text(text(t, "TradeType"), 20)
        .real(real(t, "ClientSpread"))
        .int32(integer(t, "RelatedOrderNum"))
        .date(dateOf(t, QStringLiteral("TradeDate")))
        .date(dateOf(t, QStringLiteral("ValueDate")))
        .text(text(t, "Remarks"), 100)
        .real(real(t, "ReferenceRate"))
        .real(real(t, "CCY1Amt"))
        .real(real(t, "CCY2Amt"))
        .text(text(t, "AcceptedBy"), 50)
        .text(text(t, "OpenSquareIndicator"), 10);
    return w.data();
}

QByteArray SimMessageBuilder::orderStatusUpdate(const QJsonObject &o) const
{
    SimWireWriter w(m_codePage);
    // Holds a subset of packedOrder's fields, with AcceptedBy narrower here (20 instead of 50);
    // Lots and ClosingPosition come last.
    w.int32(integer(o, "OrderNum"))
        .text(text(o, "OrderStatus"), 20)
        .text(text(o, "AcceptedBy"), 20)
        .text(text(o, "LastModifiedBy"), 20)
        .date(dateOf(o, QStringLiteral("LastModifiedDate")))
        .date(dateOf(o, QStringLiteral("PriceHitDate")))
        .real(real(o, "ExecutionRate"))
        .text(text(o, "Remarks"), 100)
        .real(real(o, "ReferenceRate"))
        .real(real(o, "CCY1Amt"))
        .real(real(o, "CCY2Amt"))
        .real(real(o, "Lots"))
        .text(text(o, "ClosingPosition"), 10);
    return w.data();
}

QByteArray SimMessageBuilder::tradeStatusUpdate(const QJsonObject &t) const
{
    SimWireWriter w(m_codePage);
    // Carries only the number, status, executed lots, acceptor and remarks, so any other change to
    // a trade needs the full trade body.
    w.int32(integer(t, "TradeNum"))
        .text(text(t, "TradeStatus"), 20)
        .real(real(t, "ExecutedLots"))
        .text(text(t, "AcceptedBy"), 20)
        .text(text(t, "Remarks"), 100);
    return w.data();
}

QByteArray SimMessageBuilder::openPosition(const QJsonObject &p) const
{
    SimWireWriter w(m_codePage);
    // TradeDate and ValueDate are written as 10-wide text copied from the record as it stands,
    // unlike the trade body, which parses them as dates.
    w.text(text(p, "ReferenceID"), 10)
        .text(text(p, "ClientCode"), 15)
        .text(text(p, "ContractFx"), 10)
        .text(text(p, "BuySellCode"), 1)
        .real(real(p, "Lots"))
        .real(real(p, "Rate"))
        .text(text(p, "TradeDate"), 10)
        .text(text(p, "ValueDate"), 10)
        .real(real(p, "CurrentRate"))
        .real(real(p, "FloatingPL"));
    return w.data();
}

QByteArray SimMessageBuilder::openPositionClosed(const QString &referenceId) const
{
    // A closed position is announced by its reference alone.
    return SimWireWriter(m_codePage).text(referenceId, 10).data();
}

QByteArray SimMessageBuilder::autoQuoteReply(const QString &contract, double lots, const QString &clientCode) const
{
    // The contract and the client code surround the lot size.
    return SimWireWriter(m_codePage).text(contract, 10).real(lots).text(clientCode, 15).data();
}

QByteArray SimMessageBuilder::qmQuoteReply(
    const QString &clientCode, const QString &contract, char action, double bid, double ask) const
{
    // The action goes out as one raw byte between the contract and the two prices.
    return SimWireWriter(m_codePage).text(clientCode, 15).text(contract, 10).byte(action).real(bid).real(ask).data();
}

QByteArray SimMessageBuilder::posChangeReminder(
    const QString &clientCode, const QString &contract, const QString &boReference, qint32 orderNumber) const
{
    return SimWireWriter(m_codePage)
        .text(clientCode, 15)
        .text(contract, 10)
        .text(boReference, 10)
        .int32(orderNumber)
        .data();
}

QByteArray SimMessageBuilder::requestResult(char status, const QString &reason) const
{
    // A status byte followed by a reason of width 50.
    return SimWireWriter(m_codePage).byte(status).text(reason, 50).data();
}

QByteArray SimMessageBuilder::shortAcceptance()
{
    // Static, because it is one fixed byte that needs no code page; the caller decides whether to
    // frame it.
    return QByteArrayLiteral("S");
}

QByteArray SimMessageBuilder::changePasswordResult(char status, const QString &message) const
{
    // Same shape as requestResult, but with a message of width 100.
    return SimWireWriter(m_codePage).byte(status).text(message, 100).data();
}

QByteArray SimMessageBuilder::cancelResult(qint32 refCode, char ticketType, char status, const QString &remark) const
{
    // The reference number comes first, then the ticket type and status bytes, then a remark of
    // width 100.
    return SimWireWriter(m_codePage).int32(refCode).byte(ticketType).byte(status).text(remark, 100).data();
}

QByteArray SimMessageBuilder::clientInfoRecord(const QJsonObject &c) const
{
    SimWireWriter w(m_codePage);
    w.text(text(c, "ClientCode"), 15)
        .text(text(c, "ClientName"), 35)
        .text(text(c, "HKID"), 25)
        .text(text(c, "HomeTel"), 20)
        .text(text(c, "Suspend"), 1)
        .real(real(c, "Balance"))
        .text(text(c, "CCY"), 5);
    // Ten amounts follow the text fields in this order; any key missing from the record goes out
    // as 0.
    for (const char *key : {"ProfitLoss", "Equity", "InitialMargin", "MaintenMargin", "AvailFund", "PrevEquity",
             "FreeMargin", "Exposure", "Collateral", "PostDateAmount"})
        w.real(real(c, key));
    return w.data();
}

QByteArray SimMessageBuilder::dayTradeRecord(const QJsonObject &r) const
{
    // Enquiry records give the contract 7 characters, against 10 in the contract, order and trade
    // bodies.
    return SimWireWriter(m_codePage)
        .text(text(r, "ContractFx"), 7)
        .text(text(r, "BackOfficeRef"), 7)
        .real(real(r, "Lots"))
        .real(real(r, "Rate"))
        .data();
}

QByteArray SimMessageBuilder::dailyLiquidationRecord(const QJsonObject &r) const
{
    // Unlike the outstanding-position record, it has no reference and no date.
    return SimWireWriter(m_codePage)
        .text(text(r, "ContractFx"), 7)
        .real(real(r, "Lots"))
        .real(real(r, "Rate"))
        .real(real(r, "Reveal"))
        .real(real(r, "ProfitLoss"))
        .data();
}

QByteArray SimMessageBuilder::outstandingPositionRecord(const QJsonObject &r) const
{
    return SimWireWriter(m_codePage)
        .text(text(r, "ContractFx"), 7)
        .text(text(r, "Ref"), 7)
        .real(real(r, "Lots"))
        .real(real(r, "Rate"))
        .real(real(r, "Reveal"))
        .real(real(r, "ProfitLoss"))
        .text(text(r, "RecordDate"), 10)
        .data();
}

QByteArray SimMessageBuilder::depositInOutRecord(const QJsonObject &r) const
{
    // Only Amount is numeric; both dates go out as text of width 10.
    return SimWireWriter(m_codePage)
        .text(text(r, "DateInput"), 10)
        .text(text(r, "BORef"), 10)
        .text(text(r, "Cheque"), 10)
        .text(text(r, "CCY"), 5)
        .real(real(r, "Amount"))
        .text(text(r, "ValueDate"), 10)
        .data();
}

QByteArray SimMessageBuilder::ccyBalanceRecord(const QJsonObject &r) const
{
    SimWireWriter w(m_codePage);
    w.text(text(r, "CCY"), 5);
    // The currency is followed by thirteen amounts, and MarginStatus is written as a number as
    // well.
    for (const char *key : {"Opening", "Deposit", "ExchLevy", "Interest", "Comm", "RealizedPL", "Closing", "ForwPL",
             "FltPL", "Equity", "InitMargin", "MainMargin", "MarginStatus"})
        w.real(real(r, key));
    return w.data();
}
