#include <gtest/gtest.h>

#include <functional>

#include <QCoreApplication>
#include <QLabel>

#include "InboundBodies.h"
#include "OpenPositionTestSupport.h"
#include "blotters/frmViewAllOpenPos.h"
#include "connection/frmWarning.h"
#include "core/CPosChange.h"
#include "core/CQMQuoteReply.h"
#include "core/DecimalFormat.h"
#include "core/Global.h"
#include "dealing/frmAddTrade.h"
#include "dealing/frmPriceFeed.h"
#include "inbound/FieldReader.h"
#include "inbound/PriceMessages.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/OleDate.h"
#include "platform/PlainLabel.h"
#include "portfolio/frmRateMonList.h"
#include "portfolio/frmRateMonNewVersion.h"
#include "support/FixedClock.h"
#include "support/MsgBoxRecorder.h"
#include "support/TestWorldFixture.h"

namespace {

const QDateTime kNow(QDate(2024, 3, 15), QTime(9, 41, 7));

class PriceMessagesTest : public ::testing::Test
{
protected:
    PriceMessagesTest()
    {
        g_PriceUpdateMode = QStringLiteral("A");
        g_NextPosNum = 1;
    }

    static QString dispatcherBox(int id)
    {
        return QStringLiteral("Error Detected: Modules = Global, Sub = AnalyzeData()  09:41:07  Case ID =%1").arg(id);
    }

    FixedClock clock {kNow};
    ScopedForms forms;
    FreshStore store;
    MsgBoxRecorder boxes;
};

TEST_F(PriceMessagesTest, RateRecordsTakeTheirArrivalNumberAndKeepTheirQuoteReference)
{
    deliver(MessageId::FxRateRecord, priceBody("EURUSD", 1.2050, 1.2053, "A", QByteArray(130, '\0')));
    deliver(MessageId::FxRateRecord, priceBody("EURUSD", 1.3, 1.4)); // already held: the counter still moves
    deliver(MessageId::FxRateRecord, priceBody("USDJPY", 150.1, 150.2));

    EXPECT_EQ(g_NextPosNum, 4);
    EXPECT_EQ(g_RateDict.Keys(), (QStringList {"EURUSD", "USDJPY"}));
    EXPECT_EQ(g_RateDict.Item(QStringLiteral("EURUSD"))->PosNum(), 1);
    EXPECT_EQ(g_RateDict.Item(QStringLiteral("USDJPY"))->PosNum(), 3);
    EXPECT_EQ(g_RateDict.Item(QStringLiteral("EURUSD"))->QuoteRef(), QString(130, QChar(u'\0')));
    EXPECT_DOUBLE_EQ(g_RateDict.Item(QStringLiteral("EURUSD"))->Bid(), 1.2050);

    // The reload of a finished download only updates the prices.
    g_InitialDataLoaded = true;
    g_Reconnecting = true;
    deliver(MessageId::FxRateRecord, priceBody("EURUSD", 1.2060, 1.2063));
    deliver(MessageId::FxRateRecord, priceBody("GBPUSD", 1.5, 1.6));
    EXPECT_EQ(g_NextPosNum, 4);
    EXPECT_EQ(g_RateDict.Count(), 2);
    EXPECT_DOUBLE_EQ(g_RateDict.Item(QStringLiteral("EURUSD"))->Bid(), 1.2060);
}

// The board's row counter is 32-bit: a rate list numbers on past 32767.
TEST_F(PriceMessagesTest, TheRowCounterGoesOnPast32767)
{
    g_NextPosNum = 32767;
    deliver(MessageId::FxRateRecord, priceBody("EURUSD", 1.2050, 1.2053));
    deliver(MessageId::FxRateRecord, priceBody("USDJPY", 150.1, 150.2));

    EXPECT_EQ(g_RateDict.Item(QStringLiteral("EURUSD"))->PosNum(), 32767);
    EXPECT_EQ(g_RateDict.Item(QStringLiteral("USDJPY"))->PosNum(), 32768);
    EXPECT_EQ(g_NextPosNum, 32769);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(PriceMessagesTest, ATickCleansItsQuoteReferenceAndAShortOneChangesNothing)
{
    deliver(MessageId::FxRateRecord, priceBody("EURUSD", 1.2050, 1.2053));
    deliver(MessageId::PriceTick, priceBody("EURUSD", 1.2051, 1.2054, "A", QByteArray(130, '\0')));
    EXPECT_EQ(g_RateDict.Item(QStringLiteral("EURUSD"))->QuoteRef(), QString(130, QLatin1Char(' ')));

    // A byte short: the reader breaks the link and no handler sees it.
    const QByteArray cut = priceBody("EURUSD", 9.0, 9.0).left(208);
    EXPECT_TRUE(breaksTheLink(int(MessageId::PriceTick), cut));
    EXPECT_TRUE(breaksTheLink(int(MessageId::FxRateRecord), cut));
    EXPECT_DOUBLE_EQ(g_RateDict.Item(QStringLiteral("EURUSD"))->Bid(), 1.2051);
    EXPECT_EQ(g_NextPosNum, 2);
    EXPECT_EQ(boxes.count(), 0);
}

// The board and the rate monitor as the user sees them, fed records whose every field has a
// value of its own: a field read from another's place shows in some cell.
class PriceRecordShownTest : public TestWorldFixture
{
protected:
    PriceRecordShownTest()
        : TestWorldFixture(Folder::Empty, QSize(1600, 1000))
    { }

    static double at(QTime time) { return OleDate::fromDateTime(QDateTime(QDate(2024, 3, 15), time)); }

    static QStringList boardRow(int row)
    {
        const FlexGrid &grid = *Forms().get<frmPriceFeed>().gridPriceFeed;
        QStringList texts;
        for (int col = 0; col < grid.Cols(); ++col)
            texts << grid.TextMatrix(row, col);
        return texts;
    }

    // Bid, ask, high and low as the contract's window shows them.
    static QStringList tileTexts(const QString &contract)
    {
        const QPointer<frmRateMonNewVersion> *tile = g_RateMonFormDict.find(contract);
        if (!tile || !*tile)
            return {};
        return {(*tile)->lblBid->text(), (*tile)->lblAsk->text(), (*tile)->lblHigh->text(), (*tile)->lblLow->text()};
    }
};

TEST_F(PriceRecordShownTest, EveryFieldOfTheRateRecordAndOfATickShowsInItsCell)
{
    addContract(QStringLiteral("EURUSD"), QStringLiteral("1"), QStringLiteral("1"));
    deliver(MessageId::FxRateRecord,
        priceBody({.contract = "EURUSD",
            .highBid = 1.20634,
            .lowAsk = 1.20127,
            .bid = 1.20512,
            .ask = 1.20529,
            .decimals = 5,
            .lastUpdated = at(QTime(9, 41, 7)),
            .highAsk = 1.20658,
            .lowBid = 1.20105,
            .closing = 1.20381,
            .quoteRef = "Q1"}));
    Forms().get<frmPriceFeed>();
    Forms().get<frmRateMonList>(); // builds a window per contract

    // The board's load shows the high ask and the low bid, and the close in its hidden column;
    // the window shows the high and the low each as its bid and the last two digits of its ask.
    EXPECT_EQ(boardRow(1),
        (QStringList {"EURUSD", "1.20512", "1.20529", "1.20658", "1.20105", "", "1.20381", "15/Mar/2024 09:41:07"}));
    EXPECT_EQ(tileTexts(QStringLiteral("EURUSD")), (QStringList {"1.20512", "1.20529", "1.20634/58", "1.20105/27"}));

    deliver(MessageId::PriceTick,
        priceBody({.contract = "EURUSD",
            .highBid = 1.20745,
            .lowAsk = 1.20088,
            .bid = 1.20703,
            .ask = 1.20716,
            .decimals = 5,
            .lastUpdated = at(QTime(9, 42, 15)),
            .highAsk = 1.20762,
            .lowBid = 1.20071,
            .closing = 1.20394,
            .quoteRef = "Q2"}));

    // A tick shows the high bid and the low ask on the board.
    EXPECT_EQ(boardRow(1),
        (QStringList {"EURUSD", "1.20703", "1.20716", "1.20745", "1.20088", "", "1.20394", "15/Mar/2024 09:42:15"}));
    EXPECT_EQ(tileTexts(QStringLiteral("EURUSD")), (QStringList {"1.20703", "1.20716", "1.20745/62", "1.20071/88"}));
    EXPECT_EQ(m_boxes.count(), 0);
}

TEST_F(PriceMessagesTest, ATickUpdatesTheBoardThenTheFloatingPLThenTheBlotterOnceTheDownloadHasEnded)
{
    addContract(QStringLiteral("EURUSD"), QStringLiteral("1"), QStringLiteral("1"));
    deliver(MessageId::FxRateRecord, priceBody("EURUSD", 1.2000, 1.2003));
    deliver(MessageId::OpenPositionRecord, positionBody("7", "EURUSD", "B", 2, 1.2, 1.2, 0.0));

    deliver(MessageId::PriceTick, priceBody("EURUSD", 1.2050, 1.2053));
    EXPECT_DOUBLE_EQ(g_RateDict.Item(QStringLiteral("EURUSD"))->Bid(), 1.2050);
    EXPECT_DOUBLE_EQ(heldValues(QStringLiteral("7")).floatingPL, 0.0); // download still running
    EXPECT_FALSE(forms.registry().isLoaded<frmViewAllOpenPos>());

    g_InitialDataLoaded = true;
    deliver(MessageId::PriceTick, priceBody("EURUSD", 1.2060, 1.2063));
    // The sweep saw the price the board had just stored, and the blotter shows what it wrote
    // once its refresh, held for the next frame, has run.
    EXPECT_DOUBLE_EQ(heldValues(QStringLiteral("7")).currentRate, 1.2060);
    EXPECT_NEAR(heldValues(QStringLiteral("7")).floatingPL, 12.0, 1e-9);
    frmViewAllOpenPos &blotter = forms.registry().get<frmViewAllOpenPos>();
    blotter.flushPendingRefresh();
    const FlexGrid &grid = *blotter.gridViewAllOpenPos;
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(1, 7), QStringLiteral("1.206000"));
    EXPECT_EQ(grid.TextMatrix(1, 9), QStringLiteral("12.00"));

    // Held prices leave the stored rate alone, so nothing moves; the refresh still runs.
    g_PriceUpdateMode = QStringLiteral("N");
    deliver(MessageId::PriceTick, priceBody("EURUSD", 1.3, 1.3));
    EXPECT_DOUBLE_EQ(heldValues(QStringLiteral("7")).currentRate, 1.2060);
    EXPECT_EQ(boxes.count(), 0);
}

// A position that cannot be computed reaches the dispatcher's box once, while the positions
// after it and the blotter still follow every tick.
TEST_F(PriceMessagesTest, APositionThatCannotBeComputedIsReportedOnceAndHoldsBackNoOther)
{
    addContract(QStringLiteral("USDJPY"), QStringLiteral("2"), QStringLiteral("2"));
    addContract(QStringLiteral("EURUSD"), QStringLiteral("1"), QStringLiteral("1"));
    deliver(MessageId::FxRateRecord, priceBody("USDJPY", 150.0, 150.1));
    deliver(MessageId::FxRateRecord, priceBody("EURUSD", 1.2000, 1.2003));
    deliver(MessageId::OpenPositionRecord, positionBody("8", "USDJPY", "S", 1, 150.0, 151.0, -6.62));
    deliver(MessageId::OpenPositionRecord, positionBody("7", "EURUSD", "B", 2, 1.2, 1.2, 0.0));
    g_InitialDataLoaded = true;

    deliver(MessageId::PriceTick, priceBody("USDJPY", 0.0, 0.0));
    deliver(MessageId::PriceTick, priceBody("EURUSD", 1.2060, 1.2063));
    deliver(MessageId::PriceTick, priceBody("USDJPY", 0.0, 0.0));

    EXPECT_EQ(boxes.texts(), QStringList {dispatcherBox(50)});
    EXPECT_DOUBLE_EQ(heldValues(QStringLiteral("8")).currentRate, 151.0);
    EXPECT_NEAR(heldValues(QStringLiteral("7")).floatingPL, 12.0, 1e-9);
    frmViewAllOpenPos &blotter = forms.registry().get<frmViewAllOpenPos>();
    blotter.flushPendingRefresh();
    const FlexGrid &grid = *blotter.gridViewAllOpenPos;
    ASSERT_EQ(grid.Rows(), 4);
    for (int row = 1; row <= 2; ++row) {
        const bool good = grid.TextMatrix(row, frmViewAllOpenPos::ReferenceColumn).contains(QStringLiteral("7"));
        EXPECT_EQ(grid.TextMatrix(row, 9), good ? QStringLiteral("12.00") : QStringLiteral("-6.62")) << row;
    }
}

// The blotter's refresh waits for the next frame: a burst of ticks refreshes it once, and
// whatever reads its cells or changes its rows or positions first runs what is pending, so
// it always finds the grid that a refresh after every tick would have left.
TEST_F(PriceMessagesTest, TicksRefreshTheBlotterOnceBeforeAnythingNextReadsOrChangesIt)
{
    addContract(QStringLiteral("EURUSD"), QStringLiteral("1"), QStringLiteral("1"));
    deliver(MessageId::FxRateRecord, priceBody("EURUSD", 1.2000, 1.2003));
    deliver(MessageId::OpenPositionRecord, positionBody("7", "EURUSD", "B", 2, 1.2, 1.2, 0.0));
    deliver(MessageId::OpenPositionRecord, positionBody("8", "EURUSD", "S", 1, 1.2, 1.2, 0.0));
    g_InitialDataLoaded = true;
    const auto tick = [](double bid) { deliver(MessageId::PriceTick, priceBody("EURUSD", bid, bid + 0.0003)); };
    const auto cell = [this](int row, int col) {
        return forms.registry().get<frmViewAllOpenPos>().gridViewAllOpenPos->TextMatrix(row, col);
    };
    struct Reader
    {
        const char *name;
        std::function<void(frmViewAllOpenPos &)> read;
    };
    const Reader readers[] = {
        {"flush", [](frmViewAllOpenPos &blotter) { blotter.flushPendingRefresh(); }},
        {"click", [](frmViewAllOpenPos &blotter) { emit blotter.gridViewAllOpenPos->Click(); }},
        {"double_click", [](frmViewAllOpenPos &blotter) { emit blotter.gridViewAllOpenPos->DblClick(); }},
        {"event_loop", [](frmViewAllOpenPos &) { QCoreApplication::processEvents(); }},
    };
    double bid = 1.2010;
    for (const Reader &reader : readers) {
        SCOPED_TRACE(reader.name);
        tick(bid);
        const QString before = cell(2, 7); // the rows: 8, 7 from the top
        tick(bid + 0.0010);
        tick(bid + 0.0020);
        EXPECT_EQ(cell(2, 7), before) << "nothing shown before the frame";
        reader.read(forms.registry().get<frmViewAllOpenPos>());
        EXPECT_EQ(cell(2, 7), DecimalFormat::fixed(bid + 0.0020, 6));
        EXPECT_EQ(cell(2, 9), DecimalFormat::fixed(2 * (bid + 0.0020 - 1.2) * 1000, 2));
        bid += 0.0100;
    }

    // A position that arrives after ticks joins a refreshed grid and keeps its own texts
    // until the next tick; a closed one leaves the others as they were refreshed.
    tick(1.2500);
    deliver(MessageId::NewOpenPosition, positionBody("9", "EURUSD", "B", 1, 1.2, 1.2503, 3.25));
    forms.registry().get<frmViewAllOpenPos>().flushPendingRefresh();
    EXPECT_EQ(cell(1, 7), QStringLiteral("1.2503"));
    EXPECT_EQ(cell(1, 9), QStringLiteral("3.25"));
    EXPECT_EQ(cell(3, 7), QStringLiteral("1.250000"));
    tick(1.2600);
    deliver(MessageId::OpenPositionClosed, closedBody("8"));
    forms.registry().get<frmViewAllOpenPos>().flushPendingRefresh();
    EXPECT_EQ(forms.registry().get<frmViewAllOpenPos>().gridViewAllOpenPos->Rows(), 4);
    EXPECT_EQ(cell(1, 2).trimmed(), QStringLiteral("9"));
    EXPECT_EQ(cell(1, 7), QStringLiteral("1.260000"));
    EXPECT_EQ(cell(2, 2).trimmed(), QStringLiteral("7"));
    EXPECT_EQ(cell(2, 9), QStringLiteral("120.00"));
    EXPECT_EQ(boxes.count(), 0);

    // A refresh that fails is reported as its ticks' failure, once.
    forms.registry().get<frmViewAllOpenPos>().m_FieldColumn.RemoveAll();
    tick(1.2700);
    tick(1.2800);
    forms.registry().get<frmViewAllOpenPos>().flushPendingRefresh();
    EXPECT_EQ(boxes.texts(), QStringList {dispatcherBox(50)});
}

TEST_F(PriceMessagesTest, AContractStatusGoesToTheBoardBeforeAndAfterTheDownload)
{
    deliver(MessageId::FxRateRecord, priceBody("EURUSD", 1.2050, 1.2053, "A"));
    deliver(MessageId::ContractStatusUpdate, priceBody("EURUSD", 0, 0, "S"));
    EXPECT_EQ(g_RateDict.Item(QStringLiteral("EURUSD"))->ActiveOrSuspend(), QStringLiteral("S"));
    g_InitialDataLoaded = true;
    deliver(MessageId::ContractStatusUpdate, priceBody("EURUSD", 0, 0, "A"));
    EXPECT_EQ(g_RateDict.Item(QStringLiteral("EURUSD"))->ActiveOrSuspend(), QStringLiteral("A"));
}

struct QuoteCase
{
    const char *name;
    bool ticketOpen;
    const char *request;
    const char *ticketContract;
    bool reachesTicket; // the answers that name the ticket's contract (12 and 801)
};

const QuoteCase kQuoteCases[] = {
    {"no_ticket", false, "A", "EURUSD", false},
    {"ticket_not_asking", true, "S", "EURUSD", false},
    {"ticket_on_another_contract", true, "A", "USDJPY", false},
    {"ticket_asking_for_it", true, "A", "EURUSD", true},
};

// An answer reaches only an open ticket that waits for it, and a stray one leaves the quote
// mode alone; no answer ever opens a ticket.
TEST_F(PriceMessagesTest, QuoteAnswersReachOnlyAnOpenTicketWaitingOnTheirContract)
{
    const QByteArray dealerReply = PackedBody(42).bytes(0, "C001").bytes(15, "EURUSD").bytes(25, "R").data();
    const QByteArray autoReply = PackedBody(33).bytes(0, "EURUSD").real(10, 1.0).data();
    for (const QuoteCase &c : kQuoteCases) {
        SCOPED_TRACE(c.name);
        forms.registry().unload<frmAddTrade>();
        if (c.ticketOpen) {
            frmAddTrade &ticket = forms.registry().get<frmAddTrade>();
            ticket.l_Request = QString::fromLatin1(c.request);
            ticket.l_Contract = QString::fromLatin1(c.ticketContract);
        }
        g_QuoteMode = QStringLiteral("Nothing");
        deliver(MessageId::AutoQuoteReply, autoReply);
        EXPECT_EQ(g_QuoteMode, QLatin1String(c.reachesTicket ? "A" : "Nothing"));
        g_QuoteMode = QStringLiteral("Nothing");
        deliver(MessageId::QMQuoteReply, dealerReply); // a refusal puts the mode back to "Nothing"
        EXPECT_EQ(g_QuoteMode, QStringLiteral("Nothing"));
        if (c.ticketOpen) {
            EXPECT_EQ(forms.registry().get<frmAddTrade>().l_Request, QLatin1String(c.reachesTicket ? "S" : c.request));
        }
        if (c.reachesTicket)
            forms.registry().get<frmAddTrade>().l_Request = QStringLiteral("A");
        deliver(MessageId::NoQuoteManager);
        EXPECT_EQ(g_QuoteMode, QLatin1String(c.ticketOpen && QByteArray(c.request) == "A" ? "M" : "Nothing"));
        EXPECT_EQ(forms.registry().isLoaded<frmAddTrade>(), c.ticketOpen);
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(PriceMessagesTest, TheReminderCarriesItsOrderNumberWhole)
{
    for (const qint32 orderNumber : {40000, -1}) {
        deliver(MessageId::PosChangeReminder,
            PackedBody(39).bytes(0, "C001").bytes(15, "EURUSD").bytes(25, "BO1").int32(35, orderNumber).data());
        EXPECT_EQ(forms.registry().get<frmWarning>().lblWaring->Caption(),
            G_ReturnWords(QStringLiteral("M178")) + QString::number(orderNumber) + QLatin1Char(' ')
                + G_ReturnWords(QStringLiteral("M179")));
    }

    const QByteArray body = PackedBody(39).bytes(0, " C001\0").bytes(15, "EURUSD").bytes(25, "BO1").data();
    const CPosChange change = PriceMessages::decodePosChange(FieldReader(body));
    EXPECT_EQ(change.ClientCode(), QStringLiteral("C001").leftJustified(15));
    EXPECT_EQ(change.BOReference(), QStringLiteral("BO1").leftJustified(10));
}

} // namespace
