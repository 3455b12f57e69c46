#pragma once

#include <QByteArray>
#include <QtEndian>

#include "connection/MessageId.h"
#include "core/CoreTestSupport.h"
#include "support/ServerFeed.h"

// Bodies of the price and open-position messages, laid out byte by byte as the server sends them.

// Every field of a price record, in the order the server lays them out.
struct PriceFields
{
    QByteArray contract;
    double highBid = 0;
    double lowAsk = 0;
    double bid = 0;
    double ask = 0;
    qint32 decimals = 4;
    double lastUpdated = 45366.5; // an OLE date
    QByteArray status = "A";
    double highAsk = 0;
    double lowBid = 0;
    double closing = 0;
    QByteArray quoteRef;
};

inline QByteArray priceBody(const PriceFields &fields)
{
    return PackedBody(209)
        .bytes(0, fields.contract)
        .real(10, fields.highBid)
        .real(18, fields.lowAsk)
        .real(26, fields.bid)
        .real(34, fields.ask)
        .int32(42, fields.decimals)
        .real(46, fields.lastUpdated)
        .bytes(54, fields.status)
        .real(55, fields.highAsk)
        .real(63, fields.lowBid)
        .real(71, fields.closing)
        .bytes(79, fields.quoteRef)
        .data();
}

// The prices and the status alone: the day's range and the close stay zero.
inline QByteArray priceBody(const QByteArray &contract, double bid, double ask, const QByteArray &status = "A",
    const QByteArray &quoteRef = QByteArray())
{
    return priceBody({.contract = contract, .bid = bid, .ask = ask, .status = status, .quoteRef = quoteRef});
}

inline QByteArray positionBody(const QByteArray &ref, const QByteArray &contract, const QByteArray &side, double lots,
    double rate, double currentRate = 0, double floatingPL = 0, const QByteArray &tradeDate = "20240304xx")
{
    return PackedBody(88)
        .bytes(0, ref)
        .bytes(10, "C001")
        .bytes(25, contract)
        .bytes(35, side)
        .real(36, lots)
        .real(44, rate)
        .bytes(52, tradeDate)
        .bytes(62, "20240306  ")
        .real(72, currentRate)
        .real(80, floatingPL)
        .data();
}

// The reference of a closed position: ten bytes as received.
inline QByteArray closedBody(const QByteArray &ref)
{
    return PackedBody(10).bytes(0, ref).data();
}

// Through a reader of its own; a unit the reader refuses fails the test.
inline void deliver(MessageId id, const QByteArray &body = QByteArray())
{
    throughReader(int(id), body);
}
