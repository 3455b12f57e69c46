// The floating P&L sweep and the blotter refresh keep caches between ticks; whatever else
// writes the positions or the blotter's rows, each tick must leave what a plain sweep that
// reads every position afresh, and a plain refresh that rewrites every row, would leave.
// A long random run with a fixed seed compares the two after every step.
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <vector>

#include <QJsonObject>

#include "SimCodePage.h"
#include "SimMessageBuilder.h"
#include "blotters/frmViewAllOpenPos.h"
#include "connection/MessageId.h"
#include "core/CContractInfo.h"
#include "core/CFxRecord.h"
#include "core/DecimalFormat.h"
#include "dealing/DealingFixture.h"
#include "dealing/TradeLegs.h"
#include "inbound/CMsgHandler.h"
#include "support/FixedClock.h"
#include "support/ServerFeed.h"
#include "platform/RecordSet.h"

namespace {

struct Position
{
    QString ref;
    QString contract;
    QString side;
    double lots = 0;
    double rate = 0;
    double currentRate = 0;
    double floatingPL = 0;
};

// The cells of one grid row that the refresh reads or writes.
struct RowCells
{
    QString ref;
    QString currentRate;
    QString floatingPL;
    bool operator==(const RowCells &) const = default;
};

void PrintTo(const RowCells &cells, std::ostream *out)
{
    *out << '[' << cells.ref.toStdString() << " | " << cells.currentRate.toStdString() << " | "
         << cells.floatingPL.toStdString() << ']';
}

constexpr int RefCol = frmViewAllOpenPos::ReferenceColumn;
constexpr int CurrentRateCol = 7;
constexpr int FloatingPLCol = 9;

QString sixDecimals(double value)
{
    return DecimalFormat::fixed(value, 6);
}

QString twoGrouped(double value)
{
    return DecimalFormat::fixed(value, 2, DecimalFormat::Grouping::Thousands);
}

// Every position afresh: its closing rate from the live price and, when that moved at six
// decimals, the formula. A position that cannot be computed is passed over.
void plainSweep(std::vector<Position> &positions)
{
    const CMsgHandler handler;
    for (Position &p : positions) {
        const QString key = cleanKey(p.contract);
        const auto *contract = g_ContractDict.find(key);
        const auto *price = g_RateDict.find(key);
        if (!contract || !price)
            continue;
        const qint16 tradingCCY = qint16((*contract)->TradingCCY().trimmed().toInt());
        const qint16 quoteMethod = qint16((*contract)->RateDisplayNotationCode().trimmed().toInt());
        const bool buy = cleanKey(p.side) == QLatin1String("B");
        const double closing = (quoteMethod == tradingCCY) == buy ? (*price)->Bid() : (*price)->Ask();
        if (!(closing > 0) || sixDecimals(closing) == sixDecimals(p.currentRate))
            continue;
        try {
            p.floatingPL = handler.CalculateFloatingPL(p.rate, closing, (*contract)->ContractSize(), p.lots, tradingCCY,
                quoteMethod, key, cleanKey(p.side), QString(), 0, 0, 0);
            p.currentRate = closing;
        } catch (const RuntimeError &) { }
    }
}

QString reformatted(const QString &text, QString (*pattern)(double))
{
    QString digits = text;
    digits.remove(QLatin1Char(','));
    bool ok = false;
    const double value = digits.trimmed().toDouble(&ok);
    return ok && !pattern(value).isEmpty() ? pattern(value) : text;
}

// Every row rewritten: the values of the last position of its whole reference, or its own
// texts in the refresh's formats; one row per position and the blank row last.
void plainRefresh(std::vector<RowCells> &rows, const std::vector<Position> &positions)
{
    if (positions.empty())
        return;
    const int count = int(positions.size());
    rows.resize(count + 1); // row 0 is the heading
    for (int row = 1; row <= count; ++row) {
        const Position *match = nullptr;
        for (const Position &p : positions)
            if (cleanKey(p.ref) == cleanKey(rows[row].ref))
                match = &p;
        if (match) {
            rows[row].currentRate = sixDecimals(match->currentRate);
            rows[row].floatingPL = twoGrouped(match->floatingPL);
        } else {
            rows[row].currentRate = reformatted(rows[row].currentRate, sixDecimals);
            rows[row].floatingPL = reformatted(rows[row].floatingPL, twoGrouped);
        }
    }
    rows.push_back({}); // the blank last row
}

class OpenPositionSweepRandomTest : public DealingFixture
{
protected:
    void SetUp() override
    {
        DealingFixture::SetUp();
        g_InitialDataLoaded = true;
        g_PriceUpdateMode = QStringLiteral("A");
        addSizedContract("EURUSD", "1", "1", 4);
        addSizedContract("USDJPY", "2", "1", 2);
        addSizedContract("USDCHF", "1", "2", 4); // quoted the other way: rates are inverted
        addSizedContract("XAUUSD", "1", "1", 2); // never priced: its positions are passed over
        m_prices = {{"EURUSD", 1.0850}, {"USDJPY", 149.50}, {"USDCHF", 0.8800}};
        for (const auto &[code, mid] : m_prices)
            addRate(price(QString::fromLatin1(code), mid, mid + spread(code)));
    }

    static void addSizedContract(const char *code, const char *tradingCcy, const char *notation, int places)
    {
        auto contract = std::make_shared<CContractInfo>();
        contract->setContractFx(QString::fromLatin1(code));
        contract->setTradingCCY(QString::fromLatin1(tradingCcy));
        contract->setRateDisplayNotationCode(QString::fromLatin1(notation));
        contract->setContractSize(100000);
        contract->setDecimalPlace(places);
        contract->setCCY2(QStringLiteral("USD"));
        g_ContractDict.Add(QString::fromLatin1(code), contract);
    }
    static double spread(const char *code) { return QByteArray(code) == "USDJPY" ? 0.03 : 0.0003; }

    frmViewAllOpenPos &blotter() { return Forms().get<frmViewAllOpenPos>(); }
    FlexGrid &positionGrid() { return *blotter().gridViewAllOpenPos; }

    std::vector<Position> heldPositions()
    {
        std::vector<Position> positions;
        RecordSet &rs = *g_OpenPositionsRS;
        const auto text = [&](const char *field) { return rs.Value(QLatin1String(field)).toString(); };
        const auto number = [&](const char *field) { return rs.Value(QLatin1String(field)).toDouble(); };
        for (rs.MoveFirst(); !rs.EOF(); rs.MoveNext()) {
            positions.push_back({text("RefNum"), text("ContractFx"), text("BuySellCode"), number("Lots"),
                number("Rate"), number("CurrentRate"), number("FloatingPL")});
        }
        return positions;
    }

    std::vector<RowCells> shownRows()
    {
        FlexGrid &grid = positionGrid();
        std::vector<RowCells> rows;
        for (int row = 0; row < grid.Rows(); ++row) {
            rows.push_back({grid.TextMatrix(row, RefCol), grid.TextMatrix(row, CurrentRateCol),
                grid.TextMatrix(row, FloatingPLCol)});
        }
        return rows;
    }

    void deliver(MessageId id, const QByteArray &body) { throughReader(int(id), body); }

    void tick(const char *code, double bid, double ask)
    {
        deliver(MessageId::PriceTick,
            m_builder.priceRecord(QJsonObject {{"ContractID", code}, {"Bid", bid}, {"Ask", ask}, {"HighBid", bid},
                {"LowAsk", ask}, {"HighAsk", ask}, {"LowBid", bid}, {"PriceDecimalPlace", 4}, {"ActiveOrSuspend", "A"},
                {"LastUpdated", "2024-03-05T14:03:09"}}));
    }

    QByteArray positionBody(const QString &ref)
    {
        static const char *contracts[] = {"EURUSD", "USDJPY", "USDCHF", "XAUUSD", "EURUSD"};
        const char *contract = contracts[pick(0, 4)];
        const double base = QByteArray(contract) == "USDJPY" ? 149.5 : QByteArray(contract) == "XAUUSD" ? 2000 : 1.0;
        return m_builder.openPosition(QJsonObject {{"ReferenceID", ref}, {"ClientCode", "demo"},
            {"ContractFx", contract}, {"BuySellCode", pick(0, 1) ? "B" : "S"}, {"Lots", pick(-3, 5) * 0.5},
            {"Rate", base * (1 + pick(-50, 50) / 10000.0)},
            {"CurrentRate", pick(0, 2) == 0 ? 0.0 : base * (1 + pick(-50, 50) / 10000.0)},
            {"FloatingPL", pick(-100000, 100000) / 100.0}, {"TradeDate", "20240304"}, {"ValueDate", "20240306"}});
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    QString anyRef() { return QStringLiteral("P%1").arg(pick(1, 25)); }

    std::mt19937 m_random {20261212};
    SimMessageBuilder m_builder {SimCodePage()};
    FixedClock m_clock {QDateTime(QDate(2024, 3, 6), QTime(10, 15, 30))};
    std::vector<std::pair<const char *, double>> m_prices;
};

TEST_F(OpenPositionSweepRandomTest, EveryTickShowsWhatThePlainSweepWould)
{
    for (int i = 0; i < 12; ++i)
        deliver(MessageId::OpenPositionRecord, positionBody(anyRef()));
    blotter().Show();
    std::vector<RowCells> expectedRows = shownRows();

    // A check point: the blotter's pending refresh is run, then both must agree. Every step
    // that writes the positions or the rows starts so, as the blotter asks of its writers.
    const auto compareRows = [&](int step) {
        blotter().flushPendingRefresh();
        ASSERT_EQ(shownRows(), expectedRows) << "step " << step;
    };
    // After a step that writes the blotter's rows itself, its rows are the new reference; they
    // list the positions held, one row each.
    const auto takeRows = [&] {
        expectedRows = shownRows();
        QStringList shown;
        for (std::size_t row = 1; row + 1 < expectedRows.size(); ++row)
            shown << cleanKey(expectedRows[row].ref);
        QStringList held;
        for (const Position &p : heldPositions())
            held << cleanKey(p.ref);
        shown.sort();
        held.sort();
        EXPECT_EQ(shown, held);
    };

    constexpr int Steps = 4000;
    for (int step = 0; step < Steps && !HasFatalFailure(); ++step) {
        const int op = pick(0, 99);
        if (op < 55) {
            // A tick: often a move, sometimes one that stays the same at six decimals.
            auto &[code, mid] = m_prices[pick(0, int(m_prices.size()) - 1)];
            const int kind = pick(0, 9);
            if (kind < 6)
                mid *= 1 + pick(-30, 30) / 100000.0;
            else if (kind < 8)
                mid += pick(-4, 4) * 1e-8;
            const double bid = kind == 9 ? 0.0 : mid;
            std::vector<Position> expected = heldPositions();
            tick(code, bid, mid + spread(code));
            plainSweep(expected); // over the positions as they were, at the new price
            const std::vector<Position> held = heldPositions();
            ASSERT_EQ(held.size(), expected.size()) << "step " << step;
            for (std::size_t p = 0; p < held.size(); ++p) {
                EXPECT_EQ(held[p].currentRate, expected[p].currentRate)
                    << "step " << step << " ref " << held[p].ref.toStdString();
                EXPECT_EQ(held[p].floatingPL, expected[p].floatingPL)
                    << "step " << step << " ref " << held[p].ref.toStdString();
            }
            plainRefresh(expectedRows, held);
            if (pick(0, 3) == 0)
                compareRows(step);
        } else if (op < 65) {
            compareRows(step);
            deliver(MessageId::NewOpenPosition, positionBody(anyRef())); // a reference held is dropped
            takeRows();
        } else if (op < 75) {
            compareRows(step);
            const QString ref = anyRef();
            deliver(MessageId::OpenPositionClosed, m_builder.openPositionClosed(ref));
            takeRows();
        } else if (op < 80) {
            // The deal ticket matches a new trade against the positions and leaves them sorted.
            compareRows(step);
            TradeLegs::newTrade(*g_OpenPositionsRS, QStringLiteral("EURUSD"),
                QString::fromLatin1(pick(0, 1) ? "B" : "S"), 1, 1.08, QStringLiteral("N"));
        } else if (op < 88) {
            // Another writer sets a position's current rate or floating P&L; like every writer
            // of the positions it lets a pending refresh run first.
            compareRows(step);
            RecordSet &rs = *g_OpenPositionsRS;
            if (rs.RecordCount() > 0) {
                rs.MoveFirst();
                for (int skip = pick(0, rs.RecordCount() - 1); skip > 0; --skip)
                    rs.MoveNext();
                const bool rate = pick(0, 1);
                rs.SetValue(QLatin1String(rate ? "CurrentRate" : "FloatingPL"),
                    rate ? double(pick(0, 200)) / 100.0 : pick(-5000, 5000) / 10.0);
                rs.Update();
            }
        } else if (op < 92) {
            // The blotter's own cells of a row written from outside the refresh.
            compareRows(step);
            FlexGrid &grid = positionGrid();
            if (grid.Rows() > 2) {
                const int row = pick(1, grid.Rows() - 2);
                grid.setTextMatrix(row, pick(0, 1) ? CurrentRateCol : FloatingPLCol, QStringLiteral("1.5"));
            }
            takeRows();
        } else if (op < 96) {
            // A reload after a lost link: the download refills the positions, ticks may come
            // meanwhile, and the blotter is rebuilt at its end.
            compareRows(step);
            G_CleanRS(g_OpenPositionsRS);
            for (int count = pick(0, 10); count > 0; --count) {
                deliver(MessageId::OpenPositionRecord, positionBody(anyRef()));
                if (pick(0, 2) == 0) {
                    auto &[code, mid] = m_prices[pick(0, int(m_prices.size()) - 1)];
                    mid *= 1 + pick(-30, 30) / 100000.0;
                    tick(code, mid, mid + spread(code));
                }
            }
            blotter().flushPendingRefresh();
            CAction::Act_ClearGrid_All(positionGrid());
            CAction::Act_LoadAllOpenPosToGrid_ViewAllOpenPos(blotter());
            takeRows();
        } else {
            compareRows(step);
        }
    }
    compareRows(Steps);
    // Only the dispatcher's report of the positions the sweep cannot compute (no price for
    // their contract), raised by the price tick.
    for (const QString &box : m_boxes.texts())
        EXPECT_TRUE(box.startsWith(QStringLiteral("Error Detected: Modules = Global, Sub = AnalyzeData()  "))
            && box.endsWith(QStringLiteral("Case ID =50")))
            << box.toStdString();
}

} // namespace
