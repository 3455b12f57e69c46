#include <gtest/gtest.h>

#include "OpenPositionTestSupport.h"
#include "platform/Forms.h"
#include "platform/RecordFilter.h"
#include "platform/RuntimeError.h"
#include "support/MsgBoxRecorder.h"

namespace {

struct PLCase
{
    const char *name;
    const char *tradingCCY;
    const char *notation;
    const char *side;
    double lots;
    double openRate;
    double bid;
    double ask;
    double expectedRate;
    double expectedPL;
};

// Contract size 1000 throughout. The first four are the worked examples of the system; the
// others cover each remaining pairing of quote direction, traded currency and side.
const PLCase kCases[] = {
    {"ccy1_quote1_buy", "1", "1", "B", 2, 1.2000, 1.2050, 1.2053, 1.2050, 10.0},
    {"ccy1_quote1_sell", "1", "1", "S", 1, 1.2000, 1.2050, 1.2053, 1.2053, -5.3},
    {"ccy2_quote1_buy", "2", "1", "B", 1, 7.8000, 7.7900, 7.7950, 7.7950, 0.6410256410},
    {"ccy2_quote2_sell", "2", "2", "S", 1, 0.8000, 0.7950, 0.7960, 0.7960, 5.0251256281},
    {"ccy1_quote2_buy", "1", "2", "B", 1, 1.2000, 1.2050, 1.2053, 1.2053, -3.6643712492},
    {"ccy1_quote2_sell", "1", "2", "S", 1, 1.2000, 1.2050, 1.2053, 1.2050, 3.4578146611},
    {"ccy2_quote1_sell", "2", "1", "S", 1, 7.8000, 7.7900, 7.7950, 7.7900, -1.2820512821},
    {"ccy2_quote2_buy", "2", "2", "B", 1, 0.8000, 0.7950, 0.7960, 0.7950, -6.2893081761},
    {"negative_lots_as_positive", "1", "1", "B", -2, 1.2000, 1.2050, 1.2053, 1.2050, 10.0},
};

class FloatingPLSweep : public ::testing::Test
{
protected:
    ScopedForms forms;
    FreshStore store;
    MsgBoxRecorder boxes;
};

TEST_F(FloatingPLSweep, ChoosesTheClosingRateAndComputesEveryCombination)
{
    int number = 0;
    for (const PLCase &c : kCases) {
        const QString code = QStringLiteral("C%1").arg(++number);
        addContract(code, QString::fromLatin1(c.tradingCCY), QString::fromLatin1(c.notation));
        setRate(code, c.bid, c.ask);
        addPosition(QString::number(number), code, QString::fromLatin1(c.side), c.lots, c.openRate);
    }
    sweepAll();
    number = 0;
    for (const PLCase &c : kCases) {
        SCOPED_TRACE(c.name);
        const HeldValues held = heldValues(QString::number(++number));
        ASSERT_TRUE(held.found);
        EXPECT_DOUBLE_EQ(held.currentRate, c.expectedRate);
        EXPECT_NEAR(held.floatingPL, c.expectedPL, 1e-9);
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(FloatingPLSweep, ChangesAPositionOnlyWhenItsRateMovedAtSixDecimals)
{
    addContract(QStringLiteral("EURUSD"), QStringLiteral("1"), QStringLiteral("1"));
    setRate(QStringLiteral("EURUSD"), 1.20500004, 1.2053);
    addPosition(QStringLiteral("1"), QStringLiteral("EURUSD"), QStringLiteral("B"), 1, 1.2, 1.205, 99.0);
    sweepAll();
    EXPECT_DOUBLE_EQ(heldValues(QStringLiteral("1")).floatingPL, 99.0); // the server's value stays

    setRate(QStringLiteral("EURUSD"), 1.2050004, 1.2053); // rounds to 1.205000 still
    sweepAll();
    EXPECT_DOUBLE_EQ(heldValues(QStringLiteral("1")).currentRate, 1.205);

    setRate(QStringLiteral("EURUSD"), 1.2050006, 1.2053);
    sweepAll();
    EXPECT_DOUBLE_EQ(heldValues(QStringLiteral("1")).currentRate, 1.2050006); // stored unrounded
    EXPECT_NEAR(heldValues(QStringLiteral("1")).floatingPL, 5.0006, 1e-9);

    // Just over two millionths away (decided without formatting), then a move that only the
    // rounding of the seventh decimal tells apart.
    setRate(QStringLiteral("EURUSD"), 1.2050027, 1.2053);
    sweepAll();
    EXPECT_DOUBLE_EQ(heldValues(QStringLiteral("1")).currentRate, 1.2050027);
    setRate(QStringLiteral("EURUSD"), 1.2050025, 1.2053); // 1.205003 both
    sweepAll();
    EXPECT_DOUBLE_EQ(heldValues(QStringLiteral("1")).currentRate, 1.2050027);
    setRate(QStringLiteral("EURUSD"), 1.2050034, 1.2053); // 1.205003 against 1.205003: no move
    sweepAll();
    EXPECT_DOUBLE_EQ(heldValues(QStringLiteral("1")).currentRate, 1.2050027);
    setRate(QStringLiteral("EURUSD"), 1.2050035, 1.2053); // 1.205004
    sweepAll();
    EXPECT_DOUBLE_EQ(heldValues(QStringLiteral("1")).currentRate, 1.2050035);
}

// A closing rate of zero or below is no price: the position keeps the server's values and
// the sweep raises for its caller, but only when the rate differs from the stored one.
TEST_F(FloatingPLSweep, AClosingRateOfZeroOrBelowKeepsThePositionsValuesAndIsRaised)
{
    const struct
    {
        const char *tradingCCY;
        double rate;
        double storedRate;
        bool raised;
    } cases[] = {
        {"2", 0.0, 151.0, true}, // divides by zero when computed
        {"1", 0.0, 151.0, true}, // would show the whole opening value as lost
        {"1", -1.5, 151.0, true}, // nor is a rate below zero a price
        {"2", 0.0, 0.0, false}, // unchanged at six decimals: nothing to compute
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rate);
        G_CleanRS(g_OpenPositionsRS);
        addContract(QStringLiteral("USDJPY"), QString::fromLatin1(c.tradingCCY), QString::fromLatin1(c.tradingCCY));
        addContract(QStringLiteral("EURUSD"), QStringLiteral("1"), QStringLiteral("1"));
        setRate(QStringLiteral("USDJPY"), c.rate, c.rate);
        setRate(QStringLiteral("EURUSD"), 1.2050, 1.2053);
        addPosition(QStringLiteral("1"), QStringLiteral("USDJPY"), QStringLiteral("S"), 1, 150.0, c.storedRate, -6.62);
        addPosition(QStringLiteral("2"), QStringLiteral("EURUSD"), QStringLiteral("B"), 2, 1.2);

        if (c.raised)
            EXPECT_THROW(sweepAll(), RuntimeError);
        else
            EXPECT_NO_THROW(sweepAll());

        EXPECT_DOUBLE_EQ(heldValues(QStringLiteral("1")).currentRate, c.storedRate);
        EXPECT_DOUBLE_EQ(heldValues(QStringLiteral("1")).floatingPL, -6.62);
        EXPECT_NEAR(heldValues(QStringLiteral("2")).floatingPL, 10.0, 1e-9);
    }
    EXPECT_EQ(boxes.count(), 0); // the caller reports, not the sweep
}

// Every position is settled before the first new failure is raised, and a position that
// failed once is not raised again while it keeps failing.
TEST_F(FloatingPLSweep, SettlesEveryOtherPositionAndRaisesEachFailingOneOnce)
{
    addContract(QStringLiteral("EURUSD"), QStringLiteral("1"), QStringLiteral("1"));
    addContract(QStringLiteral("NOCODE"), QStringLiteral(" "), QStringLiteral("1"));
    addContract(QStringLiteral("NORATE"), QStringLiteral("1"), QStringLiteral("1"));
    addContract(QStringLiteral("INVERT"), QStringLiteral("1"), QStringLiteral("2"));
    setRate(QStringLiteral("EURUSD"), 1.2050, 1.2053);
    setRate(QStringLiteral("INVERT"), 1.5, 1.6);
    setRate(QStringLiteral("NOCODE"), 1.5, 1.6);
    setRate(QStringLiteral("NODEF"), 1.5, 1.6);
    // The failing positions first: they must not hold back the good one after them.
    addPosition(QStringLiteral("2"), QStringLiteral("NODEF"), QStringLiteral("B"), 1, 1.4, 1.41, 7.0);
    addPosition(QStringLiteral("3"), QStringLiteral("NOCODE"), QStringLiteral("B"), 1, 1.4, 1.41, 8.0);
    addPosition(QStringLiteral("4"), QStringLiteral("NORATE"), QStringLiteral("B"), 1, 1.4, 1.41, 9.0);
    addPosition(QStringLiteral("5"), QStringLiteral("INVERT"), QStringLiteral("B"), 1, 0.0, 1.41, 6.0); // 1 / 0
    addPosition(QStringLiteral("1"), QStringLiteral("EURUSD"), QStringLiteral("B"), 2, 1.2);

    EXPECT_THROW(sweepAll(), RuntimeError);
    EXPECT_NEAR(heldValues(QStringLiteral("1")).floatingPL, 10.0, 1e-9);
    setRate(QStringLiteral("NOCODE"), 1.55, 1.65);
    setRate(QStringLiteral("EURUSD"), 1.2051, 1.2054);
    setRate(QStringLiteral("INVERT"), 1.51, 1.61);
    EXPECT_NO_THROW(sweepAll());

    EXPECT_NEAR(heldValues(QStringLiteral("1")).floatingPL, 10.2, 1e-9);
    EXPECT_DOUBLE_EQ(heldValues(QStringLiteral("2")).floatingPL, 7.0);
    EXPECT_DOUBLE_EQ(heldValues(QStringLiteral("3")).floatingPL, 8.0);
    EXPECT_DOUBLE_EQ(heldValues(QStringLiteral("4")).floatingPL, 9.0);
    EXPECT_DOUBLE_EQ(heldValues(QStringLiteral("5")).floatingPL, 6.0);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(FloatingPLSweep, MatchesAFullSweepAsPositionsComeAndGo)
{
    addContract(QStringLiteral("EURUSD"), QStringLiteral("1"), QStringLiteral("1"));
    addContract(QStringLiteral("GBPUSD"), QStringLiteral("1"), QStringLiteral("1"));
    setRate(QStringLiteral("EURUSD"), 1.2050, 1.2053);
    setRate(QStringLiteral("GBPUSD"), 1.5000, 1.5003);
    addPosition(QStringLiteral("1"), QStringLiteral("EURUSD"), QStringLiteral("B"), 1, 1.2);
    sweepAll();

    // A position arriving with the server's values is settled at the next tick of any contract.
    CAction::Act_RemoveOpenPos_ViewAllOpenPos(QStringLiteral("1"));
    addPosition(QStringLiteral("2"), QStringLiteral("EURUSD"), QStringLiteral("B"), 1, 1.2, 1.1, 0.0);
    addPosition(QStringLiteral("3"), QStringLiteral("EURUSD\0\0\0\0"), QStringLiteral("S"), 1, 1.2, 1.1, 0.0);
    setRate(QStringLiteral("GBPUSD"), 1.5001, 1.5004);
    sweepAll();

    EXPECT_FALSE(heldValues(QStringLiteral("1")).found);
    EXPECT_NEAR(heldValues(QStringLiteral("2")).floatingPL, 5.0, 1e-9);
    EXPECT_NEAR(heldValues(QStringLiteral("3")).floatingPL, -5.3, 1e-9);
}

// What other code writes into a position counts from the next sweep on, as in a sweep that
// reads every row afresh: a moved current rate or side at once, lots and rate at the next move.
TEST_F(FloatingPLSweep, FollowsWhatOtherCodeWritesIntoAPosition)
{
    const struct
    {
        const char *field;
        QVariant value;
        double plAtOnce; // the next sweep, prices unchanged
        double plAfterMove; // bid 1.2060
    } cases[] = {
        {"Lots", 4.0, 10.0, 24.0},
        {"Rate", 1.19, 10.0, 32.0},
        {"BuySellCode", QStringLiteral("S"), -10.6, -10.6},
        {"CurrentRate", 1.1, 10.0, 12.0},
    };
    addContract(QStringLiteral("EURUSD"), QStringLiteral("1"), QStringLiteral("1"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        G_CleanRS(g_OpenPositionsRS);
        setRate(QStringLiteral("EURUSD"), 1.2050, 1.2053);
        addPosition(QStringLiteral("1"), QStringLiteral("EURUSD"), QStringLiteral("B"), 2, 1.2);
        sweepAll();
        ASSERT_NEAR(heldValues(QStringLiteral("1")).floatingPL, 10.0, 1e-9);

        g_OpenPositionsRS->SetValue(QString::fromLatin1(c.field), c.value);
        sweepAll();
        EXPECT_NEAR(heldValues(QStringLiteral("1")).floatingPL, c.plAtOnce, 1e-9);
        setRate(QStringLiteral("EURUSD"), 1.2060, 1.2053);
        sweepAll();
        EXPECT_NEAR(heldValues(QStringLiteral("1")).floatingPL, c.plAfterMove, 1e-9);
    }
}

TEST_F(FloatingPLSweep, KeepsTheCallersFilterAndComputesNothingForANamedContract)
{
    addContract(QStringLiteral("EURUSD"), QStringLiteral("1"), QStringLiteral("1"));
    setRate(QStringLiteral("EURUSD"), 1.2050, 1.2053);
    addPosition(QStringLiteral("1"), QStringLiteral("EURUSD"), QStringLiteral("B"), 1, 1.2);
    addPosition(QStringLiteral("2"), QStringLiteral("EURUSD"), QStringLiteral("B"), 1, 1.2);

    CMsgHandler().CalculateFloatingPLforOpenPositions(
        g_OpenPositionsRS, g_ContractDict, g_RateDict, QStringLiteral("EURUSD"), nullptr);
    EXPECT_DOUBLE_EQ(heldValues(QStringLiteral("1")).currentRate, 0.0);

    g_OpenPositionsRS->SetFilter(RecordFilter::equals(QStringLiteral("RefNum"), QStringLiteral("1")));
    sweepAll();
    EXPECT_TRUE(g_OpenPositionsRS->HasFilter());
    EXPECT_EQ(g_OpenPositionsRS->RecordCount(), 1);
    g_OpenPositionsRS->ClearFilter();
    EXPECT_NEAR(heldValues(QStringLiteral("2")).floatingPL, 5.0, 1e-9);
}

TEST(FloatingPLFormula, ConvertsAndRefusesADivisionByZero)
{
    const CMsgHandler handler;
    const double base
        = handler.CalculateFloatingPL(1.2, 1.205, 1000, 1, 1, 1, QString(), QStringLiteral("b"), QString(), 0, 0, 0);
    EXPECT_NEAR(base, 5.0, 1e-9); // the side is read without regard to case here
    EXPECT_NEAR(handler.CalculateFloatingPL(1.2, 1.205, 1000, 1, 1, 1, QString(), QStringLiteral("B"),
                    QStringLiteral("USDJPY"), 1, 150.0, 151.0),
        750.0, 1e-6);
    EXPECT_NEAR(handler.CalculateFloatingPL(1.2, 1.195, 1000, 1, 1, 1, QString(), QStringLiteral("B"),
                    QStringLiteral("USDJPY"), 2, 150.0, 151.0),
        -5.0 / 150.0, 1e-9);
    EXPECT_THROW(
        handler.CalculateFloatingPL(0.0, 1.2, 1000, 1, 1, 2, QString(), QStringLiteral("B"), QString(), 0, 0, 0),
        RuntimeError);
    EXPECT_THROW(
        handler.CalculateFloatingPL(1.2, 0.0, 1000, 1, 2, 2, QString(), QStringLiteral("S"), QString(), 0, 0, 0),
        RuntimeError);
}

} // namespace
