/*
 * Table-driven checks of three pieces of order entry: the OrderAdvice rule lookup by side, order
 * type and quote direction; the least limit-order distance drawn from server parameters and the
 * contract; and OrderEntryCheck's parsing of lots and rates and its comparison against advice.
 * LeastDistanceTest resets the global store around each test and each case, because the parameters
 * and contracts live there.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/CContractInfo.h"
#include "core/Global.h"
#include "dealing/OrderAdvice.h"
#include "dealing/OrderEntryCheck.h"
#include "support/MsgBoxRecorder.h"
#include "support/StoreReset.h"

namespace {

// Only contract type 1 keeps its own row; every other type flips both the sign and the rate side.
// For example, type 1 with B and L needs a rate "<" the ask, while type 2 needs ">" the bid. Only
// order type "O" sets an OCO sign, and it is the opposite of the main sign.
TEST(OrderAdviceTest, RuleTableBySideOrderTypeAndQuoteDirection)
{
    struct Row
    {
        int contractType;
        const char *side;
        const char *orderType;
        const char *action;
        const char *rate;
        const char *ocoAction; // "" leaves the stop leg's sign as it was
    };
    const Row rows[] = {
        {1, "B", "L", "<", "A", ""},
        {1, "S", "L", ">", "B", ""},
        {1, "B", "S", ">", "A", ""},
        {1, "S", "S", "<", "B", ""},
        {1, "B", "O", "<", "A", ">"},
        {1, "S", "O", ">", "B", "<"},
        {2, "B", "L", ">", "B", ""},
        {2, "S", "L", "<", "A", ""},
        {2, "B", "S", "<", "B", ""},
        {2, "S", "S", ">", "A", ""},
        {2, "B", "O", ">", "B", "<"},
        {2, "S", "O", "<", "A", ">"},
        // Any type other than 1 reads as quoted the other way, 0 (no contract) included.
        {0, "B", "L", ">", "B", ""},
        {7, "S", "O", "<", "A", ">"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.contractType << row.side << row.orderType);
        const auto rule = OrderAdvice::rule(row.contractType, QLatin1String(row.side), QLatin1String(row.orderType));
        ASSERT_TRUE(rule.has_value());
        EXPECT_EQ(rule->comparisonAction, QLatin1String(row.action));
        EXPECT_EQ(rule->comparisonRate, QLatin1String(row.rate));
        EXPECT_EQ(rule->comparisonOCOAction, QLatin1String(row.ocoAction));
    }
    // An empty or lower-case side, or an empty or unknown order type, gives no rule at all.
    for (const auto &[side, type] : {std::pair {"", "L"}, {"B", ""}, {"b", "L"}, {"S", "X"}})
        EXPECT_FALSE(OrderAdvice::rule(1, QLatin1String(side), QLatin1String(type))) << side << type;
}

// Resetting the store in both SetUp and TearDown keeps contracts and parameters from leaking
// between tests.
class LeastDistanceTest : public ::testing::Test
{
protected:
    void SetUp() override { resetStoreForTests(); }
    void TearDown() override { resetStoreForTests(); }

    static void addContract(const QString &code, int decimals, int minOrderPips)
    {
        auto contract = std::make_shared<CContractInfo>();
        contract->setContractFx(code);
        contract->setDecimalPlace(decimals);
        contract->setMinOrderPips(minOrderPips);
        g_ContractDict.Add(code, contract);
    }
    static void setParameter(const char *name, const char *value)
    {
        g_SystemInfoDict.Set(QLatin1String(name), QLatin1String(value));
    }
};

// The distance is pips times 10^-decimals. With "F" and 50 it is 50 × 0.0001 = 0.0050. With "F"
// and no usable number, or with no parameter, it falls back to 30 pips, 0.0030. With any other
// setting the contract's own minimum applies, 20 giving 0.0020, or 30 pips when that minimum is 0.
TEST_F(LeastDistanceTest, ServerParametersAndTheContractsMinimum)
{
    struct Case
    {
        const char *name;
        const char *setting; // nullptr: the parameter is missing
        const char *leastPips; // nullptr: missing
        int minOrderPips;
        double expected; // with 4 price decimals
    };
    const Case cases[] = {
        {"F with a number: one distance for every contract", "F", "50", 20, 0.0050},
        {"F with fractions of a pip", "F", "2.5", 20, 0.00025},
        {"F with a value that is no number", "F", "fifty", 20, 0.0030},
        {"F without the distance", "F", nullptr, 20, 0.0030},
        {"another value takes the contract's own", "T", "50", 20, 0.0020},
        {"another value, contract without a minimum", "T", "50", 0, 0.0030},
        {"F only when exactly F", "f", "50", 20, 0.0020},
        {"no parameter: 30 pips whatever the contract", nullptr, "50", 20, 0.0030},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A parameter is only written when the row gives one, so each case starts from an empty
        // store.
        resetStoreForTests();
        addContract(QStringLiteral("EURUSD"), 4, c.minOrderPips);
        if (c.setting)
            setParameter("LimitOrderSettingByContract", c.setting);
        if (c.leastPips)
            setParameter("LeastLimitOrderRatePipsDiff", c.leastPips);
        EXPECT_DOUBLE_EQ(OrderAdvice::leastDistance(QStringLiteral("EURUSD")), c.expected);
    }
}

// A contract missing from the list gives 0.0. Spaces around the code are ignored, and USDJPY's 25
// pips at 2 decimals give 0.25.
TEST_F(LeastDistanceTest, ContractMissingFromTheListHasNoDistanceAndPipsFollowTheDecimals)
{
    addContract(QStringLiteral("USDJPY"), 2, 25);
    setParameter("LimitOrderSettingByContract", "T");
    EXPECT_EQ(OrderAdvice::leastDistance(QStringLiteral("EURUSD")), 0.0);
    EXPECT_DOUBLE_EQ(OrderAdvice::leastDistance(QStringLiteral(" USDJPY ")), 0.25);
}

// A rate may have no more decimals than the price allows and must fit a signed 32-bit integer once
// scaled. 214748.3647 × 10^4 is 2147483647, while one unit more fails. Lots must be positive with
// one decimal place by value.
TEST(OrderEntryCheckTest, LotsAndRatesTheFormAccepts)
{
    // Records message boxes, so the check at the end can show that none was raised.
    const MsgBoxRecorder boxes;
    struct Case
    {
        const char *text;
        bool lotsPass;
        bool ratePass; // with 4 price decimals
    };
    const Case cases[] = {
        {"1.5", true, true},
        {" 2 ", true, true},
        {"1.25", false, true},
        {"1.50", true, true}, // one decimal place by value
        {"1.55", false, true},
        {"1.2345", false, true},
        {"1.23456", false, false},
        {"0", false, false},
        {"0.0", false, false},
        {"-1", false, false}, // the input check lets a minus through; the form does not
        {"-1.2345", false, false},
        {"1.", false, false},
        {"", false, false},
        {"abc", false, false},
        {"1e2", false, false},
        {"250000", true, false}, // 2,500,000,000 in price units is past the 32-bit range
        {"214748.3647", false, true}, // the largest rate that fits
        {"214748.3648", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(OrderEntryCheck::lots(QLatin1String(c.text)).has_value(), c.lotsPass);
        EXPECT_EQ(OrderEntryCheck::rate(QLatin1String(c.text), 4).has_value(), c.ratePass);
    }
    // The decimal count comes from the caller: two decimals pass at 4, and with 0 decimals "150"
    // passes while "150.5" fails.
    EXPECT_TRUE(OrderEntryCheck::rate(QStringLiteral("1.23"), 4).has_value());
    EXPECT_TRUE(OrderEntryCheck::rate(QStringLiteral("150"), 0).has_value());
    EXPECT_FALSE(OrderEntryCheck::rate(QStringLiteral("150.5"), 0).has_value());
    EXPECT_EQ(boxes.count(), 0);
}

TEST(OrderEntryCheckTest, RateAgainstTheAdviceEqualityPasses)
{
    // Both comparisons include equality; one price unit past the advised rate fails.
    EXPECT_TRUE(OrderEntryCheck::followsAdvice(1.2315, QStringLiteral("<"), 1.2315));
    EXPECT_FALSE(OrderEntryCheck::followsAdvice(1.2316, QStringLiteral("<"), 1.2315));
    EXPECT_TRUE(OrderEntryCheck::followsAdvice(1.2375, QStringLiteral(">"), 1.2375));
    EXPECT_FALSE(OrderEntryCheck::followsAdvice(1.2374, QStringLiteral(">"), 1.2375));
    EXPECT_TRUE(OrderEntryCheck::followsAdvice(1.0, QString(), 1.5)); // no sign yet: at most
}

} // namespace
