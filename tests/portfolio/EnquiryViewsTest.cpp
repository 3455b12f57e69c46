// What the client enquiry's list grids show, worked out without a screen.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "core/CContractInfo.h"
#include "core/Global.h"
#include "support/MsgBoxRecorder.h"
#include "support/StoreReset.h"
#include "portfolio/EnquiryViews.h"

namespace {

using Row = EnquiryViews::ListRow;
using Cells = EnquiryViews::Cells;

// Each test starts and ends with an empty store, so contracts added through g_ContractDict never
// carry into another test. Message boxes raised by the code under test are recorded, not shown.
class EnquiryViewsTest : public ::testing::Test
{
protected:
    EnquiryViewsTest() { resetStoreForTests(); }
    ~EnquiryViewsTest() override { resetStoreForTests(); }

    // The notation is stored as text, as the contract keeps it, and the decimals set how that
    // contract's rates print. For example, EURUSD with 4 gives 1.2367 and USDINV with 2 gives
    // 126.50.
    static void addContract(const QString &code, const QString &notation, int decimals)
    {
        auto contract = std::make_shared<CContractInfo>();
        contract->setContractFx(code);
        contract->setRateDisplayNotationCode(notation);
        contract->setDecimalPlace(decimals);
        g_ContractDict.Set(code, contract);
    }

    // Fields follow ListRow's order: contract padded to seven characters, reference, lots, rate,
    // reveal, P&L, and a ten-character date field that dateCell shows as 05/Mar/2024. Negative
    // lots make a short position.
    static Row position(const QString &contract, double lots, double rate, double reveal = 0, double pl = 0)
    {
        return {
            contract.leftJustified(7), QStringLiteral("R1     "), lots, rate, reveal, pl, QStringLiteral("20240305  ")};
    }

    MsgBoxRecorder boxes;
};

TEST_F(EnquiryViewsTest, OutstandingAveragesFollowTheQuoteDirection)
{
    // NaN marks the cases where rateKnown must be false. NaN never compares equal, so the loop
    // tests it with std::isnan.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        const char *name;
        int notation;
        QList<Row> positions;
        double longLots;
        double shortLots;
        double rate; // NaN: no rate can be worked out
    } cases[] = {
        {"arithmetic, both sides", 1, {position("A", 1, 1.2), position("A", 3, 1.24), position("A", -2, 1.25)}, 4, -2,
            (2 * 1.25 + 4 * 1.23) / 6},
        {"harmonic", 2, {position("A", 1, 100), position("A", 1, 125)}, 2, 0, 2 / (1 / 100.0 + 1 / 125.0)},
        {"harmonic short side", 2, {position("A", -1, 100), position("A", -3, 125)}, 0, -4,
            4 / (1 / 100.0 + 3 / 125.0)},
        {"harmonic with a rate of zero", 2, {position("A", 1, 100), position("A", 1, 0)}, 2, 0, nan},
        {"harmonic whose reciprocals cancel", 2, {position("A", 1, 2), position("A", 1, -2)}, 2, 0, nan},
        {"zero lots take no side", 2, {position("A", 0, 0), position("A", 2, 110)}, 2, 0, 110},
        {"only zero lots", 1, {position("A", 0, 1.3)}, 0, 0, 0},
    };
    for (const auto &c : cases) {
        const EnquiryViews::OutstandingSummary sum = EnquiryViews::summarise(c.positions, c.notation);
        EXPECT_DOUBLE_EQ(sum.longLots, c.longLots) << c.name;
        EXPECT_DOUBLE_EQ(sum.shortLots, c.shortLots) << c.name;
        if (std::isnan(c.rate)) {
            EXPECT_FALSE(sum.rateKnown) << c.name;
        } else {
            EXPECT_TRUE(sum.rateKnown) << c.name;
            EXPECT_NEAR(sum.rate, c.rate, 1e-12) << c.name;
        }
    }
}

// notationOf reads the notation code as a number and falls back to 1, arithmetic, when the code is
// not numeric or the contract is absent.
TEST_F(EnquiryViewsTest, TheNotationOfAContractDefaultsToArithmetic)
{
    addContract(QStringLiteral("INV"), QStringLiteral("2"), 2);
    addContract(QStringLiteral("ODD"), QStringLiteral("X"), 2);
    EXPECT_EQ(EnquiryViews::notationOf(QStringLiteral("INV")), 2);
    EXPECT_EQ(EnquiryViews::notationOf(QStringLiteral("ODD")), 1) << "not a number";
    EXPECT_EQ(EnquiryViews::notationOf(QStringLiteral("GONE")), 1) << "missing from the contract list";
}

// Rows come out in the order of the contract list, and a listed contract with no positions, like
// NONE, gives none. For EURUSD, P&L 50-50+0 = 0 shows empty, and the reveal is the last row's,
// 1.26. USDINV's zero rate blanks only its rate. GONE is not in the contract list, its only lots
// are 0, and its rate of 0 shows empty.
TEST_F(EnquiryViewsTest, OutstandingSummaryRowsLeaveZerosAndUnknownRatesEmpty)
{
    addContract(QStringLiteral("EURUSD"), QStringLiteral("1"), 4);
    addContract(QStringLiteral("USDINV"), QStringLiteral("2"), 2);
    const QList<Row> rows {position("USDINV", 1, 0, 0, 10), position("EURUSD", 1, 1.2, 1.25, 50),
        position("EURUSD", 3, 1.24, 1.26, -50), position("EURUSD", -2, 1.25, 1.26), position("GONE", 0, 1.1, 0, 5),
        position("USDINV", 1, 125, 126.5, 0)};
    const QList<Cells> shown = EnquiryViews::outstandingSummary(
        rows, {QStringLiteral("EURUSD"), QStringLiteral("USDINV"), QStringLiteral("NONE"), QStringLiteral("GONE")});
    ASSERT_EQ(shown.size(), 3) << "a contract without rows gives none";
    EXPECT_EQ(shown.at(0), (Cells {"EURUSD", "", "4.0", "-2.0", "1.2367", "1.2600", "", ""}))
        << "the P&L summing to 0 and the last reveal";
    EXPECT_EQ(shown.at(1), (Cells {"USDINV", "", "2.0", "", "", "126.50", "10.00", ""}))
        << "a rate of 0 leaves the combined rate empty and the row goes on";
    EXPECT_EQ(shown.at(2), (Cells {"GONE", "", "", "", "", "", "5.00", ""}));
    // The joined box texts are printed only when the test fails, to show what was raised.
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

// contractsOf lists each trimmed contract once, in the order it first appears. The detail groups
// rows under it, so the second EURUSD row moves ahead of GOLD. Unlike the summary, a detail row
// shows zero lots as 0.0 and keeps the padded contract code.
TEST_F(EnquiryViewsTest, DetailRowsGroupByContractInListOrder)
{
    addContract(QStringLiteral("EURUSD"), QStringLiteral("1"), 4);
    const QList<Row> rows {position("EURUSD", 0, 1.2), position("GOLD", -3, 2028.45), position("EURUSD", 2, 1.21)};
    const QStringList contracts = EnquiryViews::contractsOf(rows);
    EXPECT_EQ(contracts, (QStringList {"EURUSD", "GOLD"}));
    const QList<Cells> detail = EnquiryViews::outstandingDetail(rows, contracts);
    ASSERT_EQ(detail.size(), 3);
    EXPECT_EQ(detail.at(0), (Cells {"EURUSD ", "R1     ", "0.0", "", "1.2000", "0.0000", "0.00", "05/Mar/2024"}));
    EXPECT_EQ(detail.at(1).at(0), QStringLiteral("EURUSD "));
    EXPECT_EQ(detail.at(2), (Cells {"GOLD   ", "R1     ", "", "-3.0", "2028.4500", "0.0000", "0.00", "05/Mar/2024"}))
        << "a contract missing from the contract list shows four decimals";
}

// Each contract gives a long row and then a short row, even when one side is empty, which shows
// 0.0 lots and a zero rate. The rate is the unweighted mean, (1.3+1.31)/2 = 1.3050 and not the
// weighted 1.3075. USDJPY is not in the contract list, so (150+151)/2 prints with four decimals.
TEST_F(EnquiryViewsTest, DayTradeSummaryUsesPlainMeansAndAlwaysBothSides)
{
    addContract(QStringLiteral("EURUSD"), QStringLiteral("1"), 4);
    const QList<Row> rows {position("EURUSD", 1, 1.3), position("EURUSD", 3, 1.31), position("USDJPY", -1, 150),
        position("USDJPY", -2, 151)};
    const QList<Cells> shown
        = EnquiryViews::dayTradeSummary(rows, {QStringLiteral("EURUSD"), QStringLiteral("USDJPY")});
    EXPECT_EQ(shown,
        (QList<Cells> {{"EURUSD", "", "4.0", "", "1.3050"}, {"EURUSD", "", "", "0.0", "0.0000"},
            {"USDJPY", "", "0.0", "", "0.0000"}, {"USDJPY", "", "", "-3.0", "150.5000"}}));
}

// Lots net to 5-2 = 3.0. Rate (1.2+1.3)/2 and reveal (1.22+1.24)/2 are plain means. The P&L sum,
// 1000.5-12000, prints with grouping commas.
TEST_F(EnquiryViewsTest, LiquidationSummaryNetsLotsAndAveragesRates)
{
    addContract(QStringLiteral("EURUSD"), QStringLiteral("1"), 4);
    const QList<Row> rows {position("EURUSD", 5, 1.2, 1.22, 1000.5), position("EURUSD", -2, 1.3, 1.24, -12000)};
    EXPECT_EQ(EnquiryViews::liquidationSummary(rows, {QStringLiteral("EURUSD")}),
        (QList<Cells> {{"EURUSD", "3.0", "1.2500", "1.2300", "-10,999.50"}}));
    EXPECT_EQ(EnquiryViews::liquidationDetail(rows, {QStringLiteral("EURUSD")}).at(1),
        (Cells {"EURUSD ", "-2.0", "1.3000", "1.2400", "-12,000.00"}));
}

// The list comes out reversed. A valid yyyymmdd date prints as dd/Mon/yyyy. Otherwise the first
// eight characters are kept as they are: month 13 in "2024130x", and the NUL-filled field.
TEST_F(EnquiryViewsTest, DepositsShowTheLastOnTopAndDatesAsReceivedWhenTheyAreNone)
{
    const QList<EnquiryViews::DepositRow> rows {
        {"20240301  ", "D1        ", "CHQ 1     ", "USD  ", 100000, "20240301  "},
        {"2024130x  ", "W2        ", "          ", "HKD  ", -12000.5, QString(10, QChar(u'\0'))}};
    EXPECT_EQ(EnquiryViews::depositList(rows),
        (QList<Cells> {{"2024130x", "W2        ", "          ", "HKD  ", "-12,000.50", QString(8, QChar(u'\0'))},
            {"01/Mar/2024", "D1        ", "CHQ 1     ", "USD  ", "100,000.00", "01/Mar/2024"}}));
}

// Only the first eight characters are read, as yyyymmdd. A real date is shown as dd/Mon/yyyy.
// Anything else, such as 30 February, spaces, or a field shorter than eight, shows as its first
// eight characters, or the whole field when shorter.
TEST_F(EnquiryViewsTest, DateCells)
{
    const struct
    {
        QString field;
        QString shown;
    } cases[] = {
        {"20240305xx", "05/Mar/2024"},
        {"20241231  ", "31/Dec/2024"},
        {"20240230  ", "20240230"}, // no such day
        {"2024 3 5  ", "2024 3 5"},
        {"2024", "2024"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EnquiryViews::dateCell(c.field), c.shown) << c.field.toStdString();
}

} // namespace
