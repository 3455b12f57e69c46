// The server's day high and low of a contract.
#include "SimDealer.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QtEndian>

namespace {

// The six doubles read from one price tick, with fields in the order of their offsets in the
// record.
struct Range
{
    double highBid, lowAsk, bid, ask, highAsk, lowBid;
};

// The price record's doubles: HighBid 10, LowAsk 18, Bid 26, Ask 34, HighAsk 55, LowBid 63.
Range rangeOf(const QByteArray &tickUnit)
{
    // Offsets in the record comment are counted from after the unit's first four bytes, so the
    // body pointer skips them once here.
    const char *body = tickUnit.constData() + 4;
    // qFromLittleEndian reads from an unaligned byte pointer, so each double is decoded in place
    // without copying the record.
    const auto at = [body](int offset) { return qFromLittleEndian<double>(body + offset); };
    return {at(10), at(18), at(26), at(34), at(55), at(63)};
}

TEST(SimDayRangeTest, HighAndLowAreOneRangeOnBothSidesThatOnlyWidens)
{
    SimDealer dealer;
    const QJsonObject rate {{"ContractID", "EURUSD"}, {"Bid", 1.0850}, {"Ask", 1.0852}, {"HighBid", 1.0860},
        {"HighAsk", 1.0862}, {"LowBid", 1.0840}, {"LowAsk", 1.0842}, {"PriceDecimalPlace", 4},
        {"ActiveOrSuspend", "A"}};
    const QJsonArray contracts {QJsonObject {{"ContractFx", "EURUSD"}, {"ContractSize", 100000}}};
    ASSERT_EQ(dealer.loadScenario({{"contracts", contracts}, {"rates", QJsonArray {rate}}}), QString());

    // The loaded rate had HighBid 1.0860 and HighAsk 1.0862, yet the first tick reports 1.0862 on
    // the bid side; likewise the low is 1.0840 from LowBid, not LowAsk 1.0842. The two sides are
    // merged into one range, taking the wider end of each.
    Range previous = rangeOf(dealer.priceTick(QStringLiteral("EURUSD")));
    EXPECT_DOUBLE_EQ(previous.highBid, 1.0862);
    EXPECT_DOUBLE_EQ(previous.lowAsk, 1.0840);
    // Over 400 random ticks, both sides must report the same high and low, the range may only
    // widen, and it must still hold the current ask and bid.
    for (int i = 0; i < 400; ++i) {
        const Range now = rangeOf(dealer.priceTick(QStringLiteral("EURUSD")));
        ASSERT_EQ(now.highBid, now.highAsk);
        ASSERT_EQ(now.lowBid, now.lowAsk);
        ASSERT_GE(now.highBid, previous.highBid) << "tick " << i;
        ASSERT_LE(now.lowAsk, previous.lowAsk) << "tick " << i;
        ASSERT_GE(now.highBid, now.ask);
        ASSERT_LE(now.lowAsk, now.bid);
        previous = now;
    }
    // The rate list of a later logon carries the same range.
    const QJsonObject listed = dealer.scenario().rates.first();
    EXPECT_EQ(listed.value("HighAsk").toDouble(), previous.highBid);
    EXPECT_EQ(listed.value("LowBid").toDouble(), previous.lowAsk);
}

} // namespace
