#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Encoded inbound units as the server sends them, written by the test server's own encoder
// so that the client's decoders read bytes they did not write themselves.
class BenchUnits
{
public:
    static QString contractCode(int index);
    // Prices of a contract: its opening bid, and the bid of its tick number `step`.
    static double openingBid(int contract);
    static double tickBid(int contract, int step);

    // The start-up download as the chain of requests draws it from the server, from the
    // logon's acceptance on: contracts, rates, parameters, trades, orders, open positions
    // (spread over the contracts), the order-approval list and the system day. Every list
    // ends with its end unit.
    struct Download
    {
        int contracts = 0;
        int positions = 0;
        int trades = 0;
        int orders = 0;
        bool operator==(const Download &other) const = default;
    };
    static QByteArray download(const Download &sizes);
    static QByteArray heartBeatReply();

    // `count` price ticks that visit the contracts in turn; each tick of a contract moves
    // its price from the one before, also when the list is replayed from its start, so long
    // as `count` is a multiple of ticksPerCycle(contracts).
    static int ticksPerCycle(int contracts);
    static QList<QByteArray> priceTicks(int contracts, int count);
};
