#pragma once

#include <QByteArray>
#include <QtEndian>

#include "connection/MessageId.h"
#include "core/CoreTestSupport.h"
#include "support/ServerFeed.h"

// Bodies of the price and open-position messages, laid out byte by byte as the server sends them.

inline QByteArray priceBody(const QByteArray &contract, double bid, double ask, const QByteArray &status = "A",
    const QByteArray &quoteRef = QByteArray())
{
    return PackedBody(209)
        .bytes(0, contract)
        .real(26, bid)
        .real(34, ask)
        .int32(42, 4)
        .real(46, 45366.5)
        .bytes(54, status)
        .bytes(79, quoteRef)
        .data();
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
