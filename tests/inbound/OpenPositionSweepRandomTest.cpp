// The floating P&L sweep and the blotter refresh keep caches of what they read and wrote, so
// that a tick costs only the positions it moved. Here they run against the plain rule (every
// position read afresh from its row at every tick, its texts made from its values) over
// random ticks, other writers and positions that come and go, with a fixed seed.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "OpenPositionTestSupport.h"
#include "blotters/frmViewAllOpenPos.h"
#include "core/DecimalFormat.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"

namespace {

struct Contract
{
    const char *code;
    const char *tradingCCY;
    const char *notation;
    double size;
    double opening;
};

// Every pairing of traded currency and quote direction, with contract sizes of their own.
const Contract kContracts[] = {
    {"EURUSD", "1", "1", 100000, 1.0850},
    {"USDJPY", "2", "1", 50000, 151.20},
    {"GBPUSD", "1", "2", 10000, 1.2700},
    {"AUDUSD", "2", "2", 1000, 0.6600},
};

// The closing rate takes only "B" for a buy, the P&L formula either case.
const char *const kSides[] = {"B", "S", "b", "s"};

// A position as the plain rule sees it: its row's fields.
struct Shadow
{
    QString ref;
    int contract = 0;
    QString side;
    double lots = 0;
    double rate = 0;
    double currentRate = 0;
    double floatingPL = 0;
};

QString sixDecimals(double value)
{
    return DecimalFormat::fixed(value, 6);
}

class OpenPositionSweepRandomTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const Contract &c : kContracts) {
            addContract(QString::fromLatin1(c.code), QString::fromLatin1(c.tradingCCY), QString::fromLatin1(c.notation),
                c.size);
            bids.push_back(c.opening);
            setRate(QString::fromLatin1(c.code), c.opening, c.opening + spread(c));
        }
        for (int i = 0; i < 60; ++i)
            addShadow();
        g_InitialDataLoaded = true;
        blotter(); // lists every position
    }

    static double spread(const Contract &c) { return c.opening * 0.0002; }
    frmViewAllOpenPos &blotter() { return forms.registry().get<frmViewAllOpenPos>(); }
    FlexGrid &grid() { return *blotter().gridViewAllOpenPos; }

    template<typename T> T pick(std::initializer_list<T> choices)
    {
        return *(choices.begin() + std::uniform_int_distribution<int>(0, int(choices.size()) - 1)(random));
    }
    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random); }

    // A new position, also in the blotter when it is loaded, as a new trade brings one.
    void addShadow()
    {
        Shadow s;
        s.ref = QString::number(nextRef++);
        s.contract = below(std::size(kContracts));
        s.side = QString::fromLatin1(kSides[below(std::size(kSides))]);
        s.lots = 1 + below(9);
        s.rate = kContracts[s.contract].opening * (1 + (below(200) - 100) * 1e-4);
        // Some arrive with the server's values, which stand until the price moves them.
        if (below(3) == 0) {
            s.currentRate = s.rate;
            s.floatingPL = below(1000) - 500;
        }
        QString code = QString::fromLatin1(kContracts[s.contract].code);
        if (below(4) == 0)
            code += QString(2, QChar(u'\0')); // padded as the server may store it
        const COpenPosition position = openPosition(s.ref, code, s.side, s.lots, s.rate, s.currentRate, s.floatingPL);
        CAction::Act_Add_ViewAllOpenPosToRS(position);
        if (forms.registry().isLoaded<frmViewAllOpenPos>())
            CAction::Act_AddOneOpenPosToGrid_ViewAllOpenPos(blotter(), position);
        shadows.push_back(s);
    }

    void removeShadow()
    {
        const int at = below(int(shadows.size()));
        CAction::Act_RemoveOpenPos_ViewAllOpenPos(shadows[at].ref);
        shadows.erase(shadows.begin() + at);
    }

    // Another writer changes a field that the sweep reads.
    void writeField()
    {
        Shadow &s = shadows[below(int(shadows.size()))];
        frmViewAllOpenPos::flushPendingRefreshIfLoaded();
        ASSERT_TRUE(OpenPositionLookup::moveTo(*g_OpenPositionsRS, s.ref));
        switch (below(3)) {
        case 0:
            s.lots = 1 + below(9);
            g_OpenPositionsRS->SetValue(QStringLiteral("Lots"), s.lots);
            break;
        case 1:
            s.rate *= 1.0001;
            g_OpenPositionsRS->SetValue(QStringLiteral("Rate"), s.rate);
            break;
        default:
            s.currentRate = 0;
            g_OpenPositionsRS->SetValue(QStringLiteral("CurrentRate"), 0.0);
            break;
        }
    }

    // A price for one contract: unchanged, moved below the sixth decimal, moved by pips, or
    // back to the opening price.
    void tick()
    {
        const int c = below(std::size(kContracts));
        const double pip = kContracts[c].opening * 1e-4;
        switch (below(4)) {
        case 0:
            break;
        case 1:
            bids[c] += pick({-3e-7, 2e-7, 4e-7});
            break;
        case 2:
            bids[c] += (below(21) - 10) * pip;
            break;
        default:
            bids[c] = kContracts[c].opening;
            break;
        }
        setRate(QString::fromLatin1(kContracts[c].code), bids[c], bids[c] + spread(kContracts[c]));
        sweepAll();
        blotter().requestRefresh();
        plainSweep();
    }

    // Every position, read whole, as the system's own description of the sweep has it.
    void plainSweep()
    {
        for (Shadow &s : shadows) {
            const Contract &c = kContracts[s.contract];
            const bool sameDirection = QString::fromLatin1(c.tradingCCY) == QString::fromLatin1(c.notation);
            const bool sideB = cleanKey(s.side) == QLatin1String("B");
            const double bid = bids[s.contract];
            const double rate = sameDirection == sideB ? bid : bid + spread(c);
            if (!(rate > 0) || sixDecimals(rate) == sixDecimals(s.currentRate))
                continue;
            s.floatingPL = CMsgHandler().CalculateFloatingPL(s.rate, rate, c.size, s.lots,
                qint16(QString::fromLatin1(c.tradingCCY).toInt()), qint16(QString::fromLatin1(c.notation).toInt()),
                QString::fromLatin1(c.code), s.side, QString(), 0, 0.0, 0.0);
            s.currentRate = rate;
        }
    }

    void expectSameRecords()
    {
        for (const Shadow &s : shadows) {
            const HeldValues held = heldValues(s.ref);
            ASSERT_TRUE(held.found) << s.ref.toStdString();
            ASSERT_EQ(held.currentRate, s.currentRate) << s.ref.toStdString();
            ASSERT_EQ(held.floatingPL, s.floatingPL) << s.ref.toStdString();
        }
    }

    // As the next refresh leaves them: the plain one writes every row's values.
    void expectSameCells()
    {
        blotter().requestRefresh();
        blotter().flushPendingRefresh();
        const int currentRate = blotter().m_FieldColumn.Item(G_ReturnWords(QStringLiteral("E037")));
        const int floatingPL = blotter().m_FieldColumn.Item(G_ReturnWords(QStringLiteral("E038")));
        ASSERT_EQ(grid().Rows(), int(shadows.size()) + 2);
        for (const Shadow &s : shadows) {
            int row = 1;
            while (row <= int(shadows.size())
                && cleanKey(grid().TextMatrix(row, frmViewAllOpenPos::ReferenceColumn)) != s.ref)
                ++row;
            ASSERT_LE(row, int(shadows.size())) << s.ref.toStdString();
            ASSERT_EQ(grid().TextMatrix(row, currentRate), sixDecimals(s.currentRate)) << s.ref.toStdString();
            ASSERT_EQ(grid().TextMatrix(row, floatingPL),
                DecimalFormat::fixed(s.floatingPL, 2, DecimalFormat::Grouping::Thousands))
                << s.ref.toStdString();
        }
    }

    ScopedForms forms;
    FreshStore store;
    MsgBoxRecorder boxes;
    std::mt19937 random {20261212};
    std::vector<double> bids;
    std::vector<Shadow> shadows;
    int nextRef = 1000;
};

TEST_F(OpenPositionSweepRandomTest, MatchesThePlainSweepOverRandomTicks)
{
    // The first tick of each contract settles the positions that came without values.
    for (int i = 0; i < 20; ++i)
        tick();
    for (int step = 0; step < 2000; ++step) {
        SCOPED_TRACE(step);
        const int event = below(100);
        if (event < 2)
            addShadow();
        else if (event < 4 && shadows.size() > 10)
            removeShadow();
        else if (event < 7)
            writeField();
        else
            tick();
        expectSameRecords();
        if (step % 7 == 0)
            expectSameCells();
        if (HasFatalFailure())
            return;
    }
    expectSameCells();
    EXPECT_EQ(boxes.count(), 0);
}

} // namespace
