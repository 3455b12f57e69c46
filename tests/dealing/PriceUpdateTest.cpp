/*
 * Feeds price ticks and status changes through CAction and checks what each one changes: the
 * stored rate record, the cells of the board grid, the contract's rate-monitor tile, the deal
 * ticket and the order form. The fixture sets up EURUSD on row 1 and GBPUSD on row 2 of a loaded
 * board, with a tile for each. Results are read back through the fixture's text, cell and grid
 * helpers, and m_boxes holds the texts of reported errors. The last two tests use the bare fixture
 * to check behaviour before the board loads and how rates enter the rate dictionary.
 */
#include "DealingFixture.h"

#include <limits>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPalette>

#include "core/CFxRecord.h"
#include "dealing/BoardPictures.h"
#include "dealing/frmAddOrder.h"
#include "dealing/frmAddTrade.h"
#include "platform/PlainLabel.h"
#include "platform/RecordSetType.h"
#include "portfolio/frmRateMonNewVersion.h"

namespace {

class PriceUpdateTest : public DealingFixture
{
protected:
    // EURUSD on row 1 and GBPUSD on row 2 of a loaded board, each with a rate-monitor tile.
    void SetUp() override
    {
        DealingFixture::SetUp();
        addContract(QStringLiteral("EURUSD"));
        addContract(QStringLiteral("GBPUSD"));
        m_eurusd = addRate(price(QStringLiteral("EURUSD"), 1.1, 1.2));
        m_gbpusd = addRate(price(QStringLiteral("GBPUSD"), 1.3, 1.4));
        // Each tile is registered in g_RateMonFormDict so that tileBid can read what a tick wrote
        // to it; GBPUSD's tile stays empty when only EURUSD ticks.
        for (const QString &code : {QStringLiteral("EURUSD"), QStringLiteral("GBPUSD")})
            g_RateMonFormDict.Add(code, &Forms().get<frmRateMonNewVersion>(code));
        // The board is loaded last, after both rates exist, so each row is painted from its stored
        // record.
        board();
    }

    // The last bid that the contract's rate-monitor window shows.
    static QString tileBid(const QString &code) { return Forms().get<frmRateMonNewVersion>(code).lblBid->text(); }

    // Row layout as the active-tick test checks it: 0 contract, 1 bid, 2 ask, 3 high, 4 low, 5
    // blank, 6 closing, 7 time.
    static QStringList rowTexts(int row)
    {
        QStringList texts;
        for (int col = 0; col < 8; ++col)
            texts.append(text(row, col));
        return texts;
    }

    // The bids streamed into the deal ticket, newest first; none when it is not loaded.
    static QStringList streamedBids()
    {
        QStringList bids;
        // find reads the ticket without loading it, so a helper call cannot make a form appear
        // that the tick itself did not load.
        if (const frmAddTrade *ticket = Forms().find<frmAddTrade>())
            for (int i = 0; i < ticket->listBid->count(); ++i)
                bids.append(ticket->listBid->item(i)->text());
        return bids;
    }

    std::shared_ptr<CFxRecord> m_eurusd;
    std::shared_ptr<CFxRecord> m_gbpusd;
};

// Against a stored 1.10/1.20, any rise wins: 1.09/1.21 is still "U". Only falls or a single fall
// give "D", and an unchanged pair gives "S".
TEST(PriceMoveTest, ARiseOnEitherSideWinsOverAFallOnTheOther)
{
    struct Case
    {
        double bid;
        double ask;
        const char *move;
    };
    const Case cases[] = {
        {1.11, 1.20, "U"},
        {1.10, 1.21, "U"},
        {1.11, 1.19, "U"},
        {1.09, 1.21, "U"},
        {1.09, 1.20, "D"},
        {1.10, 1.19, "D"},
        {1.09, 1.19, "D"},
        {1.10, 1.20, "S"},
    };
    CFxRecord stored;
    stored.setBid(1.10);
    stored.setAsk(1.20);
    for (const Case &c : cases) {
        CFxRecord tick;
        tick.setBid(c.bid);
        tick.setAsk(c.ask);
        EXPECT_EQ(DealingActions::priceMove(stored, tick), QString::fromLatin1(c.move)) << c.bid << " " << c.ask;
    }
}

TEST_F(PriceUpdateTest, AnActiveTickIsStoredPaintedWithTheStoredDecimalsAndRefreshesTheTile)
{
    CFxRecord tick = price(QStringLiteral("EURUSD"), 1.12, 1.22);
    // The board formats with the stored count of 4, so bid 1.12 shows as "1.1200". The tile uses
    // the tick's 2 and shows "1.12".
    tick.setPriceDecimalPlace(2); // the stored count formats the texts
    tick.setHighBid(1.3);
    tick.setLowAsk(1.05);
    // A closing of zero means the stored closing of 1.095 stays and shows as "1.0950".
    tick.setClosing(0); // keeps the stored closing
    tick.setLastUpdated(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)));

    CAction::Act_UpdatePriceRate(tick);

    EXPECT_EQ(m_eurusd->Bid(), 1.12);
    EXPECT_EQ(m_eurusd->Ask(), 1.22);
    EXPECT_DOUBLE_EQ(m_eurusd->Closing(), 1.095);
    EXPECT_EQ(m_eurusd->PriceDecimalPlace(), 4);
    EXPECT_EQ(m_eurusd->PosNum(), 1);
    EXPECT_EQ(rowTexts(1),
        QStringList({QStringLiteral("EURUSD"), QStringLiteral("1.1200"), QStringLiteral("1.2200"),
            QStringLiteral("1.3000"), QStringLiteral("1.0500"), QString(), QStringLiteral("1.0950"),
            QStringLiteral("31/Dec/2024 23:59:58")}));
    // The bid rose from 1.10 to 1.12, so the bid cell is painted green.
    EXPECT_EQ(cell(1, 1).foreColor, QColor(0, 128, 0));
    EXPECT_EQ(tileBid(QStringLiteral("EURUSD")), QStringLiteral("1.12")); // the tick's own decimals
    EXPECT_EQ(tileBid(QStringLiteral("GBPUSD")), QString());
    EXPECT_TRUE(grid().Redraw());
    EXPECT_EQ(m_boxes.count(), 0);
}

TEST_F(PriceUpdateTest, ASuspendedTickRepaintsOnlyBidAskAndTimeAndPassesNothingOn)
{
    // Both forms are set up to take EURUSD prices, so the test proves it is the suspended status
    // that holds them back.
    g_QuoteMode = QStringLiteral("A");
    g_AddTradeOpen = true;
    g_AddOrderOpen = true;
    Forms().get<frmAddTrade>().l_Contract = QStringLiteral("EURUSD");
    Forms().get<frmAddTrade>().l_Request = QStringLiteral("A");
    Forms().get<frmAddOrder>().l_Contract = QStringLiteral("EURUSD");
    Forms().get<frmAddOrder>().l_AllowUpdate = QStringLiteral("A");
    const QStringList before = rowTexts(1);
    const QColor background = cell(1, 0).backColor;

    CAction::Act_UpdatePriceRate(price(QStringLiteral("EURUSD"), 1.09, 1.19, QStringLiteral("S")));

    const QStringList after = rowTexts(1);
    EXPECT_EQ(after[1], QStringLiteral("1.0900"));
    EXPECT_EQ(after[2], QStringLiteral("1.1900"));
    EXPECT_EQ(after[3], before[3]);
    EXPECT_EQ(after[4], before[4]);
    EXPECT_EQ(after[6], before[6]);
    // The suspended tick's bid fell from 1.10 to 1.09 and is painted red. High, low and closing
    // keep their old texts.
    EXPECT_EQ(cell(1, 1).foreColor, QColor(255, 0, 0));
    EXPECT_EQ(cell(1, 0).backColor, background);
    EXPECT_EQ(cell(1, 0).foreColor, QApplication::palette().color(QPalette::Dark));
    EXPECT_TRUE(streamedBids().isEmpty());
    EXPECT_TRUE(Forms().get<frmAddOrder>().lblBid->Caption().isEmpty());
    EXPECT_EQ(m_eurusd->ActiveOrSuspend(), QStringLiteral("S"));
    EXPECT_EQ(tileBid(QStringLiteral("EURUSD")), QStringLiteral("1.0900"));
}

TEST_F(PriceUpdateTest, AnUnknownStatusIsStoredWritesNoPriceCellAndStillRefreshesTheTile)
{
    const QStringList before = rowTexts(1);
    // " " is neither "A" nor "S". The record still stores bid 1.09 and the tile shows it, but no
    // cell text changes. The plate shows the suspended picture.
    CAction::Act_UpdatePriceRate(price(QStringLiteral("EURUSD"), 1.09, 1.19, QStringLiteral(" ")));
    EXPECT_EQ(rowTexts(1), before);
    EXPECT_EQ(m_eurusd->ActiveOrSuspend(), QStringLiteral(" "));
    EXPECT_EQ(m_eurusd->Bid(), 1.09);
    EXPECT_TRUE(samePicture(cell(1, 0).picture, BoardPictures::SuspendedPlate));
    EXPECT_EQ(tileBid(QStringLiteral("EURUSD")), QStringLiteral("1.0900"));
}

TEST_F(PriceUpdateTest, HeldPricesAndUnknownContractsChangeNothing)
{
    const QStringList before = rowTexts(1);
    // While g_PriceUpdateMode is "S", a tick is dropped before it is stored. A contract absent
    // from the rate dictionary adds no row either, so the grid keeps its four rows.
    g_PriceUpdateMode = QStringLiteral("S");
    CAction::Act_UpdatePriceRate(price(QStringLiteral("EURUSD"), 1.5, 1.6));
    g_PriceUpdateMode = QStringLiteral("A");
    CAction::Act_UpdatePriceRate(price(QStringLiteral("USDCHF"), 1.5, 1.6));

    EXPECT_EQ(m_eurusd->Bid(), 1.1);
    EXPECT_EQ(rowTexts(1), before);
    EXPECT_EQ(tileBid(QStringLiteral("EURUSD")), QString());
    EXPECT_EQ(grid().Rows(), 4);
}

TEST_F(PriceUpdateTest, ATickNeverPaintsAnotherContractsRow)
{
    // A rate that arrived after the layout carries its arrival number, here GBPUSD's row.
    auto late = std::make_shared<CFxRecord>(price(QStringLiteral("USDCHF"), 0.9, 0.91));
    // Row 2 belongs to GBPUSD, so USDCHF's position number points at another contract's row.
    late->setPosNum(2);
    g_RateDict.Add(QStringLiteral("USDCHF"), late);
    g_QuoteMode = QStringLiteral("A");
    g_AddTradeOpen = true;
    Forms().get<frmAddTrade>().l_Contract = QStringLiteral("USDCHF");
    Forms().get<frmAddTrade>().l_Request = QStringLiteral("A");
    const QStringList gbpRow = rowTexts(2);
    const QStringList blankRow = rowTexts(3);

    // The first USDCHF tick is suspended, the second is active after the move to the blank row,
    // and the third is a status change. None of them may write to row 2 or row 3.
    CAction::Act_UpdatePriceRate(price(QStringLiteral("USDCHF"), 0.95, 0.96, QStringLiteral("S")));
    late->setPosNum(3); // the blank last row
    CAction::Act_UpdatePriceRate(price(QStringLiteral("USDCHF"), 0.97, 0.98));
    CAction::Act_UpdateContractStatus(price(QStringLiteral("USDCHF"), 0, 0, QStringLiteral("S")));

    EXPECT_EQ(rowTexts(2), gbpRow);
    EXPECT_EQ(rowTexts(3), blankRow);
    EXPECT_TRUE(samePicture(cell(2, 0).picture, BoardPictures::ActivePlate));
    EXPECT_EQ(late->Bid(), 0.97);
    EXPECT_EQ(late->ActiveOrSuspend(), QStringLiteral("S"));
    // Only the active 0.97 tick reaches the deal ticket, formatted to four places.
    EXPECT_EQ(streamedBids(), QStringList {QStringLiteral("0.9700")});
    EXPECT_TRUE(grid().Redraw());
    EXPECT_EQ(m_boxes.count(), 0);
}

// A decimal count that no price pattern fits: the row is left alone and the contract is
// reported once, however many ticks come; the tick is still stored and passed on.
TEST_F(PriceUpdateTest, AContractWithAnAbsurdDecimalCountIsStoredPassedOnAndReportedOnce)
{
    g_QuoteMode = QStringLiteral("A");
    g_AddTradeOpen = true;
    frmAddTrade &ticket = Forms().get<frmAddTrade>();
    ticket.l_Request = QStringLiteral("A");
    ticket.l_Contract = QStringLiteral("EURUSD");
    // With decimals -1 the deal ticket is handed "1." and with the other two counts an empty text.
    // The tile always shows "1.1100" from the tick's own decimals.
    const struct
    {
        qint32 decimals;
        const char *handedBid; // what the deal ticket is given
    } cases[] = {{31, ""}, {-1, "1."}, {std::numeric_limits<qint32>::max(), ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.decimals);
        m_eurusd->setPriceDecimalPlace(c.decimals);
        const QStringList before = rowTexts(1);
        // The tile, its shown state and the ticket's list are cleared so each case is judged only
        // on its own three ticks.
        Forms().get<frmRateMonNewVersion>(QStringLiteral("EURUSD")).lblBid->clear();
        Forms().get<frmRateMonNewVersion>(QStringLiteral("EURUSD")).m_Shown = {};
        ticket.listBid->clear();
        for (const char *status : {"A", "S", "A"})
            CAction::Act_UpdatePriceRate(price(QStringLiteral("EURUSD"), 1.11, 1.21, QString::fromLatin1(status)));

        EXPECT_EQ(rowTexts(1), before);
        EXPECT_EQ(m_eurusd->Bid(), 1.11);
        EXPECT_EQ(tileBid(QStringLiteral("EURUSD")), QStringLiteral("1.1100")); // with the tick's decimals
        // the active ticks
        EXPECT_EQ(streamedBids(), QStringList(2, QString::fromLatin1(c.handedBid)));
        // The stored bid is put back so the next case's 1.11 tick again differs from the stored
        // price.
        m_eurusd->setBid(1.1);
    }
    // A sound contract is still painted normally after the bad ones. Nine bad ticks in all produce
    // a single error box.
    CAction::Act_UpdatePriceRate(price(QStringLiteral("GBPUSD"), 1.31, 1.41));
    EXPECT_EQ(text(2, 1), QStringLiteral("1.3100"));
    ASSERT_EQ(m_boxes.count(), 1);
    EXPECT_TRUE(
        m_boxes.last().startsWith(QStringLiteral("Error Detected: Class = CAction, Sub = Act_UpdatePriceRate()  ")));
}

TEST_F(PriceUpdateTest, TheDealTicketGetsPricesOnlyWhileItsAutomaticQuoteForTheContractRuns)
{
    struct Case
    {
        const char *name;
        const char *quoteMode;
        bool open;
        const char *request;
        const char *contract;
        bool pushed;
    };
    const Case cases[] = {
        {"streaming", "A", true, "A", "EURUSD", true},
        {"padded contract", "A", true, "A", "EURUSD   ", true},
        {"dealer's quote", "M", true, "A", "EURUSD", false},
        {"no quote", "Nothing", true, "A", "EURUSD", false},
        {"request stopped", "A", true, "S", "EURUSD", false},
        {"other contract", "A", true, "A", "GBPUSD", false},
        {"ticket closed", "A", false, "A", "EURUSD", false},
    };
    for (const Case &c : cases) {
        // Unloading and reloading gives each case a fresh ticket with empty lists, so streamedBids
        // counts only this case's push.
        Forms().unload<frmAddTrade>();
        frmAddTrade &ticket = Forms().get<frmAddTrade>();
        g_QuoteMode = QString::fromLatin1(c.quoteMode);
        g_AddTradeOpen = c.open;
        ticket.l_Request = QString::fromLatin1(c.request);
        ticket.l_Contract = QString::fromLatin1(c.contract);
        CFxRecord tick = price(QStringLiteral("EURUSD"), 1.1234, 1.2345);
        // The quote reference carries trailing NULs, and the ticket's l_QuoteRef is expected to
        // hold "Q-77" without them.
        tick.setQuoteRef(QStringLiteral("Q-77") + QString(3, QChar(u'\0')));

        CAction::Act_UpdatePriceRate(tick);

        // Trailing spaces in the ticket's contract still match EURUSD. Every other row changes one
        // condition and stops the push.
        if (c.pushed) {
            EXPECT_EQ(ticket.lblBid->Caption(), QStringLiteral("1.1234")) << c.name;
            EXPECT_EQ(ticket.lblAsk->Caption(), QStringLiteral("1.2345")) << c.name;
            EXPECT_EQ(ticket.listAsk->item(0)->text(), QStringLiteral("1.2345")) << c.name;
            EXPECT_EQ(ticket.l_QuoteRef, QStringLiteral("Q-77")) << c.name;
        }
        EXPECT_EQ(streamedBids().size(), c.pushed ? 1 : 0) << c.name;
    }
}

TEST_F(PriceUpdateTest, ATickLoadsNeitherTheDealTicketNorTheOrderForm)
{
    g_QuoteMode = QStringLiteral("A");
    g_AddTradeOpen = true;
    g_AddOrderOpen = true;
    // The open flags are set but neither form is loaded, and a tick must not load them.
    CAction::Act_UpdatePriceRate(price(QStringLiteral("EURUSD"), 1.11, 1.21));
    EXPECT_FALSE(Forms().isLoaded<frmAddTrade>());
    EXPECT_FALSE(Forms().isLoaded<frmAddOrder>());
}

TEST_F(PriceUpdateTest, TheOrderFormGetsEveryActiveTickOfItsContractWhileItTakesPrices)
{
    g_AddOrderOpen = true;
    frmAddOrder &order = Forms().get<frmAddOrder>();
    order.l_Contract = QStringLiteral("GBPUSD");
    order.l_AllowUpdate = QStringLiteral("A");

    const auto shown = [&order] { return order.lblBid->Caption() + QLatin1Char('/') + order.lblAsk->Caption(); };
    CAction::Act_UpdatePriceRate(price(QStringLiteral("GBPUSD"), 1.31, 1.41));
    EXPECT_EQ(shown(), QStringLiteral("1.3100/1.4100"));
    CAction::Act_UpdatePriceRate(price(QStringLiteral("EURUSD"), 1.11, 1.21));
    EXPECT_EQ(shown(), QStringLiteral("1.3100/1.4100"));
    order.lblBid->setCaption(QString());
    // The caption was cleared, so seeing it filled again shows an unchanged tick is pushed anyway.
    CAction::Act_UpdatePriceRate(price(QStringLiteral("GBPUSD"), 1.31, 1.41)); // unchanged, still pushed
    EXPECT_EQ(shown(), QStringLiteral("1.3100/1.4100"));
    // Once l_AllowUpdate is "S", the 1.32/1.42 tick is not shown.
    order.l_AllowUpdate = QStringLiteral("S");
    CAction::Act_UpdatePriceRate(price(QStringLiteral("GBPUSD"), 1.32, 1.42));
    EXPECT_EQ(shown(), QStringLiteral("1.3100/1.4100"));
    EXPECT_EQ(m_boxes.count(), 0);
}

TEST_F(PriceUpdateTest, ContractStatusChangesTheStoredStatusAndTheContractCellOnly)
{
    const QStringList before = rowTexts(2);
    // The 9/9 prices in a status message are ignored: GBPUSD's bid stays 1.3 and its row text and
    // tile are untouched.
    CAction::Act_UpdateContractStatus(price(QStringLiteral("GBPUSD"), 9, 9, QStringLiteral("S")));

    EXPECT_EQ(m_gbpusd->ActiveOrSuspend(), QStringLiteral("S"));
    EXPECT_EQ(m_gbpusd->Bid(), 1.3);
    EXPECT_EQ(rowTexts(2), before);
    EXPECT_TRUE(samePicture(cell(2, 0).picture, BoardPictures::SuspendedPlate));
    EXPECT_EQ(tileBid(QStringLiteral("GBPUSD")), QString());

    // Repeating the stored status, or naming an unknown contract, changes nothing.
    CAction::Act_DisplaySuspendActive_PriceFeed(grid(), 2, QStringLiteral("A"));
    CAction::Act_UpdateContractStatus(price(QStringLiteral("GBPUSD"), 9, 9, QStringLiteral("S")));
    CAction::Act_UpdateContractStatus(price(QStringLiteral("USDCHF"), 9, 9, QStringLiteral("S")));
    EXPECT_TRUE(samePicture(cell(2, 0).picture, BoardPictures::ActivePlate));
    EXPECT_EQ(m_boxes.count(), 0);
}

TEST_F(DealingFixture, AStatusBeforeTheBoardLoadsIsStoredAndShownByTheLoad)
{
    addContract(QStringLiteral("EURUSD"));
    const auto rate = addRate(price(QStringLiteral("EURUSD"), 1.1, 1.2));
    // No board is loaded and the status change does not load one. The record keeps "S", and the
    // contract cell later shows it with an orange background.
    CAction::Act_UpdateContractStatus(price(QStringLiteral("EURUSD"), 0, 0, QStringLiteral("S")));
    EXPECT_FALSE(Forms().isLoaded<frmPriceFeed>());
    EXPECT_EQ(rate->ActiveOrSuspend(), QStringLiteral("S"));
    EXPECT_EQ(cell(1, 0).backColor, QColor(255, 128, 0));
}

TEST_F(DealingFixture, TheRateDictionaryKeepsTheFirstRecordAndListsEveryOne)
{
    addContract(QStringLiteral("EURUSD"), QStringLiteral("1"), QStringLiteral("1"));
    // The type text "2 " with a trailing space still gives type 2. XAUUSD has no contract and gets
    // type 0.
    addContract(QStringLiteral("USDJPY"), QStringLiteral("2 "), QStringLiteral("1"));
    const auto eurusd = addRate(price(QStringLiteral("EURUSD"), 1.1, 1.2));
    const auto usdjpy = addRate(price(QStringLiteral("USDJPY"), 150.1, 150.2));
    const auto orphan = addRate(price(QStringLiteral("XAUUSD"), 2000, 2001));
    EXPECT_EQ(m_boxes.count(), 0);
    // A second EURUSD record gets type 0 and is left out of the dictionary, which keeps the first.
    // It is still appended to g_PriceRS as its fourth record with position 4.
    const auto second = addRate(price(QStringLiteral("EURUSD"), 1.5, 1.6));

    EXPECT_EQ(eurusd->ContractType(), 1);
    EXPECT_EQ(usdjpy->ContractType(), 2);
    EXPECT_EQ(orphan->ContractType(), 0);
    EXPECT_EQ(second->ContractType(), 0);
    EXPECT_EQ(g_RateDict.Item(QStringLiteral("EURUSD")), eurusd);
    EXPECT_EQ(g_RateDict.Count(), 3);
    EXPECT_EQ(g_PriceRS->RecordCount(), 4);
    g_PriceRS->MoveLast();
    EXPECT_EQ(g_PriceRS->Value(QStringLiteral("Bid")).toDouble(), 1.5);
    EXPECT_EQ(g_PriceRS->Value(QStringLiteral("PosNum")).toInt(), 4);
    EXPECT_EQ(g_RateMonPageDict.Item(QStringLiteral("EURUSD")), QStringLiteral(".H"));
    // The second record's page is registered already: the box of the procedure.
    ASSERT_EQ(m_boxes.count(), 1);
    EXPECT_TRUE(
        m_boxes.last().startsWith(QStringLiteral("Error Detected: Class = CAction, Sub = Act_AddRateDict()  ")));
}

} // namespace
