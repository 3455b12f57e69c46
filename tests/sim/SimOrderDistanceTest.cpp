// The desk refuses a pending order whose rate lies nearer the market than the least distance.
#include "SimDealer.h"
#include "SimMessageId.h"
#include "SimOrderDistance.h"
#include "SimRequestDecoder.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QtEndian>

namespace {

// EURUSD quoted in its traded currency (bid 1.08512, ask 1.08532, 5 decimals, minimum 20
// pips) and USDJPY quoted the other way (bid 150.10, ask 150.14, 2 decimals).
SimScenario scenario(const char *systemInfo)
{
    // The system-info text is spliced in as raw JSON, so each caller must pass a complete object;
    // an empty object leaves every server parameter unset.
    const QByteArray json = QByteArray(R"({
        "accounts": [ { "user": "demo", "password": "demo123" } ],
        "contracts": [
            { "ContractFx": "EURUSD", "TradingCCY": "1", "RateDisplayNotationCode": "1", "DecimalPlace": 5,
              "MinOrderPips": 20, "ContractSize": 100000 },
            { "ContractFx": "USDJPY", "TradingCCY": "1", "RateDisplayNotationCode": "2", "DecimalPlace": 2,
              "MinOrderPips": 20, "ContractSize": 100000 } ],
        "rates": [
            { "ContractID": "EURUSD", "Bid": 1.08512, "Ask": 1.08532, "ActiveOrSuspend": "A" },
            { "ContractID": "USDJPY", "Bid": 150.10, "Ask": 150.14, "ActiveOrSuspend": "A" } ],
        "systemInfo": )")
        + systemInfo + "}";
    SimScenario loaded;
    // EXPECT rather than ASSERT, so a load error is reported but the scenario is still returned
    // and the calling test carries on with it.
    EXPECT_EQ(loaded.load(QJsonDocument::fromJson(json).object()), QString());
    return loaded;
}

TEST(SimOrderDistanceTest, LeastDistanceFollowsTheServerParameters)
{
    // A pip here is one unit of the contract's last decimal, so with no parameters EURUSD is
    // expected at thirty units of 0.00001.
    EXPECT_DOUBLE_EQ(SimOrderDistance::leastDistance(scenario("{}"), QStringLiteral("EURUSD")), 0.0003);
    // With the per-contract setting the contract's own MinOrderPips applies: 20 × 0.00001 =
    // 0.0002.
    EXPECT_DOUBLE_EQ(
        SimOrderDistance::leastDistance(scenario(R"({"LimitOrderSettingByContract": "T"})"), QStringLiteral("EURUSD")),
        0.0002);
    // With the setting off, the server-wide 50 pips apply, and USDJPY quotes 2 decimals: 50 × 0.01
    // = 0.5.
    EXPECT_DOUBLE_EQ(SimOrderDistance::leastDistance(
                         scenario(R"({"LimitOrderSettingByContract": "F", "LeastLimitOrderRatePipsDiff": "50"})"),
                         QStringLiteral("USDJPY")),
        0.5);
    // A contract missing from the scenario gives exactly zero, so a plain equality check is
    // enough.
    EXPECT_EQ(SimOrderDistance::leastDistance(scenario("{}"), QStringLiteral("GBPUSD")), 0.0);
}

TEST(SimOrderDistanceTest, RatesNearerTheMarketThanTheDistanceAreRefused)
{
    // The distance is therefore 0.0002 on EURUSD and 0.20 on USDJPY.
    const SimScenario book = scenario(R"({"LimitOrderSettingByContract": "T"})"); // 20 pips
    struct Case
    {
        const char *contract;
        const char *side;
        const char *type;
        double rate;
        double stop;
        const char *reason;
    };
    // The sell stop at 1.08500 lies only 0.00012 from the bid 1.08512, inside 0.0002. For the 'O'
    // orders the stop rate is checked too: the ask 1.08532 plus 0.0002 gives 1.08552, the edge, so
    // 1.08540 is refused. On USDJPY 150.30 is exactly 0.20 from the bid 150.10, while 150.20 is
    // only 0.10 from it.
    const Case cases[] = {
        {"EURUSD", "B", "L", 1.08512, 0, ""}, // the ask less 20 pips: at the edge
        {"EURUSD", "B", "L", 1.08513, 0, "Rate too near the market"},
        {"EURUSD", "S", "L", 1.08532, 0, ""}, // the bid plus 20 pips
        {"EURUSD", "S", "S", 1.08500, 0, "Rate too near the market"},
        {"EURUSD", "B", "O", 1.08500, 1.08552, ""},
        {"EURUSD", "B", "O", 1.08500, 1.08540, "Stop rate too near the market"},
        {"USDJPY", "B", "L", 150.30, 0, ""}, // quoted the other way: a buy is measured from the bid
        {"USDJPY", "B", "L", 150.20, 0, "Rate too near the market"},
    };
    for (const Case &c : cases) {
        // Every case runs through the same assertion, so the trace names the row that failed.
        SCOPED_TRACE(testing::Message() << c.contract << c.side << c.type << ' ' << c.rate);
        // An empty reason means the order is let through.
        EXPECT_EQ(SimOrderDistance::refusal(
                      book, QLatin1String(c.contract), QLatin1String(c.side), QLatin1String(c.type), c.rate, c.stop),
            QLatin1String(c.reason));
    }
}

TEST(SimOrderDistanceTest, TheDeskAnswersARefusalWithItsReasonAndPlacesNothing)
{
    SimDealer dealer;
    QJsonObject root = QJsonDocument::fromJson(R"({
        "accounts": [ { "user": "demo", "password": "demo123" } ],
        "contracts": [ { "ContractFx": "EURUSD", "TradingCCY": "1", "RateDisplayNotationCode": "1",
                         "DecimalPlace": 5, "ContractSize": 100000 } ],
        "rates": [ { "ContractID": "EURUSD", "Bid": 1.08512, "Ask": 1.08532, "ActiveOrSuspend": "A" } ] })")
                           .object();
    ASSERT_EQ(dealer.loadScenario(root), QString());
    SimLinkState link {QStringLiteral("demo"), true};
    SimRequest request;
    request.id = SimMessageId::AddNewOrderRequest;
    // The body is only NUL bytes of the layout's length; the order itself is described by the
    // fields set below.
    request.body = QByteArray(SimRequestDecoder::bodyLength(request.id), '\0');
    // The buy limit at 1.0852 lies only 0.00012 under the ask 1.08532, so the desk is expected to
    // refuse it.
    request.fields = {{QStringLiteral("ContractFx"), QStringLiteral("EURUSD")},
        {QStringLiteral("OrderTypeCode"), QStringLiteral("L")}, {QStringLiteral("BuySellCode"), QStringLiteral("B")},
        {QStringLiteral("Lots"), 1.0}, {QStringLiteral("Rate"), 1.0852}};

    const QList<QByteArray> answer = dealer.answer(request, link);
    ASSERT_EQ(answer.size(), 1);
    // Each answer unit starts with a 4-byte header whose first two bytes are the little-endian
    // message id, so the result letter sits at byte 4 and the reason text starts at byte 5.
    EXPECT_EQ(qFromLittleEndian<quint16>(answer.first().constData()), SimMessageId::AddNewOrderResult);
    EXPECT_EQ(answer.first().at(4), 'F');
    EXPECT_TRUE(answer.first().mid(5).startsWith("Rate too near the market"));
    // A refused order must leave the working list untouched.
    EXPECT_TRUE(dealer.scenario().orders.isEmpty());
}

} // namespace
