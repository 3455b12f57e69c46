/*
 * Drives the deal ticket through quote requests, automatic quotes, dealer replies, time-outs and
 * closing, and checks what it shows, which buttons are live and which requests go to the server.
 * DealTicketTest turns the ticket's fields into a state name and a list of enabled buttons. Its
 * run helper maps short event words onto clicks or simulated server answers, so a table row can
 * replay a path of events from a freshly opened ticket. Other tests cover lot checks, captions and
 * colours, bad contracts, opening from the board and the buy/sell side rule. The tests share
 * global stores such as g_QuoteMode, g_SystemInfoDict and g_RateDict, so the table tests reopen
 * the ticket for each row, and the bad-contract test puts back the entries it broke.
 */
#include "DealTicketFixture.h"

#include <QTest>

#include "core/CContractInfo.h"
#include "core/CFxRecord.h"
#include "dealing/frmPriceFeed.h"
#include "platform/FlexGrid.h"

namespace {

// Adds helpers that put the ticket's state into plain strings, so each table row can be checked
// with simple string comparisons.
class DealTicketTest : public DealTicketFixture
{
protected:
    // The quote state as the user sees it.
    static QString state()
    {
        // The checks run in order. A closed ticket is reported before any of its fields are read.
        // A request flag other than "A" reads Idle whatever g_QuoteMode holds, so an answer
        // arriving after a refusal, cancel or time-out still reads Idle.
        if (!ticketOpen())
            return QStringLiteral("Closed");
        const frmAddTrade &t = ticket();
        if (t.l_Request != QLatin1String("A"))
            return QStringLiteral("Idle");
        if (g_QuoteMode == QLatin1String("A"))
            return QStringLiteral("AutoQuote");
        // In mode "M" the Bid button tells the two cases apart: enabled means the dealer's quote
        // has come, disabled means only the no-quote-manager notice has. Any other mode, as right
        // after Request, reads Waiting.
        if (g_QuoteMode == QLatin1String("M"))
            return t.btnBid->isEnabled() ? QStringLiteral("DealerQuote") : QStringLiteral("NoQuoteManager");
        return QStringLiteral("Waiting");
    }

    // Names come in the fixed order Request, Cancel, Bid, Ask and are joined with single spaces,
    // e.g. "btnCancel btnBid btnAsk". With no button enabled the result is an empty string, which
    // matches an empty buttons column.
    static QString enabledButtons()
    {
        QStringList names;
        const frmAddTrade &t = ticket();
        for (const QPushButton *button : {t.btnRequest, t.btnCancel, t.btnBid, t.btnAsk})
            if (button->isEnabled())
                names.append(button->objectName());
        return names.join(u' ');
    }

    // The "Other" events answer for USDJPY while the table's ticket is on EURUSD, to show that
    // answers for another contract are ignored. TimeOut fires the ticket's timer at once instead
    // of waiting. An unknown word fails the test, so a typo in a table row cannot pass unnoticed.
    void run(const QString &event)
    {
        if (event == QLatin1String("Request"))
            ticket().btnRequest->click();
        else if (event == QLatin1String("Cancel"))
            ticket().btnCancel->click();
        else if (event == QLatin1String("Auto"))
            autoQuote(QStringLiteral("EURUSD"));
        else if (event == QLatin1String("AutoOther"))
            autoQuote(QStringLiteral("USDJPY"));
        else if (event == QLatin1String("NoQM"))
            noQuoteManager();
        else if (event == QLatin1String("Accept"))
            dealerReply(QStringLiteral("EURUSD"), 'A');
        else if (event == QLatin1String("AcceptOther"))
            dealerReply(QStringLiteral("USDJPY"), 'A');
        else if (event == QLatin1String("Refuse"))
            dealerReply(QStringLiteral("EURUSD"), 'R');
        else if (event == QLatin1String("TimeOut"))
            ticket().trmAddTrade->fire();
        else
            FAIL() << event.toStdString();
    }
};

// Each row opens a new EURUSD ticket of 2 lots and runs the path to reach its start state. It then
// runs the single event and compares the state, the buttons, the requests sent and the timer. Each
// row ends by closing the ticket, which must leave no ticket and g_QuoteMode "Nothing", so the
// next row starts clean.
TEST_F(DealTicketTest, QuoteStateMachine)
{
    // A positive time-out makes an automatic quote arm its timer, which is what the timer check
    // below relies on.
    g_SystemInfoDict.Add(QStringLiteral("AutoQuoteTimeOutInterval"), QStringLiteral("2.5"));
    struct Case
    {
        const char *path; // events that lead to the start state
        const char *event;
        const char *state;
        const char *buttons;
        // Names of the requests that the event alone sends, joined with spaces; "" means none.
        const char *sent;
    };
    // Only Request, or Cancel while a dealer request stands, sends anything. Cancel on an
    // automatic quote sends nothing. For example, "Request Auto" then NoQM stays AutoQuote with
    // Bid and Ask live, while "Request NoQM" then Auto stays NoQuoteManager.
    const Case cases[] = {
        {"", "Request", "Waiting", "btnCancel", "QuoteRequest"},
        {"", "Auto", "Idle", "btnRequest", ""}, // an answer nobody asked for
        {"", "NoQM", "Idle", "btnRequest", ""},
        {"", "Accept", "Idle", "btnRequest", ""},
        {"Request", "Auto", "AutoQuote", "btnCancel btnBid btnAsk", ""},
        {"Request", "AutoOther", "Waiting", "btnCancel", ""},
        {"Request", "NoQM", "NoQuoteManager", "btnCancel", ""},
        {"Request", "Accept", "DealerQuote", "btnCancel btnBid btnAsk", ""},
        {"Request", "AcceptOther", "Waiting", "btnCancel", ""},
        {"Request", "Refuse", "Idle", "btnRequest", ""},
        {"Request", "Cancel", "Idle", "btnRequest", "CancelQuoteRequest"},
        {"Request NoQM", "Accept", "DealerQuote", "btnCancel btnBid btnAsk", ""},
        {"Request NoQM", "Auto", "NoQuoteManager", "btnCancel", ""},
        {"Request NoQM", "Cancel", "Idle", "btnRequest", "CancelQuoteRequest"},
        {"Request Accept", "Refuse", "Idle", "btnRequest", ""},
        {"Request Accept", "Cancel", "Idle", "btnRequest", "CancelQuoteRequest"},
        {"Request Auto", "Accept", "AutoQuote", "btnCancel btnBid btnAsk", ""}, // mode stays "A"
        {"Request Auto", "NoQM", "AutoQuote", "btnCancel btnBid btnAsk", ""},
        {"Request Auto", "TimeOut", "Idle", "btnRequest", ""},
        {"Request Auto", "Cancel", "Idle", "btnRequest", ""},
        {"Request Refuse", "Accept", "Idle", "btnRequest", ""}, // a refusal ends the request
        {"Request Refuse", "Auto", "Idle", "btnRequest", ""},
        {"Request Cancel", "Accept", "Idle", "btnRequest", ""},
        {"Request Auto TimeOut", "Auto", "Idle", "btnRequest", ""},
        {"Request Refuse", "Request", "Waiting", "btnCancel", "QuoteRequest"},
    };
    for (const Case &c : cases) {
        // "path | event" names the row in the trace, so a failure shows which row broke, e.g.
        // "Request Auto | TimeOut".
        const QString name = QStringLiteral("%1 | %2").arg(QLatin1String(c.path), QLatin1String(c.event));
        SCOPED_TRACE(name.toStdString());
        openTicket(QStringLiteral("EURUSD"), 2);
        // SkipEmptyParts turns an empty path into no steps, so those rows start from a freshly
        // opened, idle ticket.
        for (const QString &step : QString::fromLatin1(c.path).split(u' ', Qt::SkipEmptyParts))
            run(step);
        // Throws away what the path sent, e.g. its QuoteRequest, so the check below sees only the
        // requests the event sent.
        takeRequests();

        run(QString::fromLatin1(c.event));

        EXPECT_EQ(state(), QLatin1String(c.state));
        EXPECT_EQ(enabledButtons(), QLatin1String(c.buttons));
        EXPECT_EQ(takeRequestNames().join(u' '), QLatin1String(c.sent));
        // The timer must run exactly while an automatic quote stands. Waiting, a dealer quote and
        // Idle all leave it stopped.
        EXPECT_EQ(ticket().trmAddTrade->isActive(), state() == QLatin1String("AutoQuote"));
        ticket().btnClose->click();
        EXPECT_FALSE(ticketOpen());
        EXPECT_EQ(g_QuoteMode, QStringLiteral("Nothing"));
    }
    // No row may raise a message box; if any did, their texts are printed.
    EXPECT_EQ(m_boxes.count(), 0) << m_boxes.texts().join(u'\n').toStdString();
}

// Checks the content of each answer on a USDJPY ticket of 1.5 lots: the fields of the
// QuoteRequest, how an automatic quote fills the labels and follows ticks, what its time-out
// leaves behind, and how a dealer's quote and refusal are shown.
TEST_F(DealTicketTest, WhatEachAnswerShows)
{
    g_SystemInfoDict.Add(QStringLiteral("AutoQuoteTimeOutInterval"), QStringLiteral("2.5"));
    frmAddTrade &t = openTicket(QStringLiteral("USDJPY"), 1.5);
    t.btnRequest->click();
    const QList<SimRequest> quote = takeRequests();
    // ASSERT stops the test here unless exactly one request was sent, because quote[0] is read
    // next.
    ASSERT_EQ(quote.size(), 1);
    EXPECT_EQ(quote[0].text(QStringLiteral("ContractFx")), QStringLiteral("USDJPY"));
    EXPECT_EQ(quote[0].text(QStringLiteral("ClientCode")), QStringLiteral("C001"));
    EXPECT_EQ(quote[0].number(QStringLiteral("ClientLot")), 1.5);

    // An automatic quote shows the stored price at the contract's decimals, then follows ticks.
    autoQuote(QStringLiteral("USDJPY"));
    EXPECT_EQ(t.lblMessage->Caption(), G_ReturnWords(QStringLiteral("A171")));
    EXPECT_EQ(t.lblBid->Caption(), QStringLiteral("149.85"));
    // The 2.5 second setting becomes a 2500 ms timer interval.
    EXPECT_EQ(t.trmAddTrade->interval(), 2500);
    // A tick carrying a quote reference moves the ask label to 149.93 and replaces l_QuoteRef with
    // the tick's reference.
    CFxRecord tick = price(QStringLiteral("USDJPY"), 149.9, 149.93);
    tick.setQuoteRef(QStringLiteral("JPY-1"));
    CAction::Act_UpdatePriceRate(tick);
    EXPECT_EQ(t.lblAsk->Caption(), QStringLiteral("149.93"));
    EXPECT_EQ(t.l_QuoteRef, QStringLiteral("JPY-1"));

    // The time-out withdraws it without a word to the server and leaves a blank history line.
    t.trmAddTrade->fire();
    EXPECT_EQ(t.lblMessage->Caption(), G_ReturnWords(QStringLiteral("A172")));
    EXPECT_EQ(t.lblBid->Caption(), QString());
    // The history list ends with three lines: the blank line from the withdrawal at index 0, and
    // the earlier 149.90 bid below it.
    EXPECT_EQ(t.listBid->count(), 3);
    EXPECT_EQ(t.listBid->item(0)->text(), QString());
    EXPECT_EQ(t.listBid->item(1)->text(), QStringLiteral("149.90"));
    // The time-out must not send anything to the server.
    EXPECT_TRUE(takeRequests().isEmpty());

    // A dealer's quote is shown as sent, not at the contract's decimals, and has no reference.
    t.btnRequest->click();
    // The notice sets only the error label; the request still stands, so the dealer's reply below
    // is taken.
    noQuoteManager();
    EXPECT_EQ(t.lblError->Caption(), QStringLiteral("No Quote Manager available"));
    dealerReply(QStringLiteral("USDJPY"), 'A', 149.8, 150);
    EXPECT_EQ(t.lblBid->Caption(), QStringLiteral("149.8"));
    EXPECT_EQ(t.lblAsk->Caption(), QStringLiteral("150"));
    EXPECT_EQ(t.l_QuoteRef, QString());
    // The refusal clears the bid label and shows the same message code as the time-out did.
    dealerReply(QStringLiteral("USDJPY"), 'R');
    EXPECT_EQ(t.lblMessage->Caption(), G_ReturnWords(QStringLiteral("A172")));
    EXPECT_EQ(t.lblBid->Caption(), QString());
    EXPECT_EQ(m_boxes.count(), 0);
}

// The stored EURUSD rate has a zero bid, and this test adds no time-out setting. The automatic
// quote still reaches AutoQuote but stays undealable, even after a tick brings a real bid.
TEST_F(DealTicketTest, AnAutomaticQuoteWithoutABidOrTimeOutStaysUndealable)
{
    // Zeroing the bid before the ticket opens is what keeps the Bid button disabled below.
    g_RateDict.Item(QStringLiteral("EURUSD"))->setBid(0);
    frmAddTrade &t = openTicket(QStringLiteral("EURUSD"), 1);
    t.btnRequest->click();
    autoQuote(QStringLiteral("EURUSD"));
    EXPECT_EQ(state(), QStringLiteral("AutoQuote"));
    EXPECT_FALSE(t.btnBid->isEnabled());
    // The tick updates the bid label to 1.0852, yet Bid stays disabled.
    CAction::Act_UpdatePriceRate(price(QStringLiteral("EURUSD"), 1.0852, 1.0854));
    EXPECT_EQ(t.lblBid->Caption(), QStringLiteral("1.0852"));
    EXPECT_FALSE(t.btnBid->isEnabled());
    EXPECT_FALSE(t.trmAddTrade->isActive()); // no time-out from the server: it never expires
}

// The time-out never wraps: past the longest timer interval it is capped; zero and below run
// none, so the quote stays open as when the server gives no time-out.
TEST_F(DealTicketTest, TheQuoteTimeOutRunsNoneAtZeroOrBelowAndIsCappedAtTheLongestTimerInterval)
{
    // Pairs a time-out setting in seconds with the expected timer interval in ms. 2147483.647 s is
    // exactly 2147483647 ms, the largest int. 0.0004 s is under a millisecond, so it gives 0 and
    // no timer.
    const struct
    {
        const char *seconds;
        int interval;
    } cases[] = {
        {"2.5", 2500},
        // Up to and past the longest interval, 32 bits of milliseconds: capped, never wrapped.
        {"2147483.647", 2147483647},
        {"2200000", 2147483647},
        {"99999999999999999999", 2147483647},
        // Zero and below: no time-out. A negative interval would stop the quote with an error
        // box, and a large negative one would wrap to about 24 days.
        {"0", 0},
        {"0.0004", 0},
        {"-1", 0},
        {"-2200000", 0},
        {"-99999999999999999999", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.seconds);
        // Set replaces the value on each pass, so one key serves every case.
        g_SystemInfoDict.Set(QStringLiteral("AutoQuoteTimeOutInterval"), QString::fromLatin1(c.seconds));
        frmAddTrade &t = openTicket(QStringLiteral("EURUSD"), 1);
        t.btnRequest->click();
        autoQuote(QStringLiteral("EURUSD"));
        EXPECT_EQ(state(), QStringLiteral("AutoQuote"));
        // The quote is dealable whatever the time-out, including none at all.
        EXPECT_TRUE(t.btnBid->isEnabled());
        EXPECT_EQ(t.trmAddTrade->interval(), c.interval);
        EXPECT_EQ(t.trmAddTrade->isActive(), c.interval > 0);
        // Cancel ends each case, so the next openTicket does not find a quote still standing.
        t.btnCancel->click();
    }
    EXPECT_EQ(m_boxes.count(), 0) << m_boxes.last().toStdString();
}

// Lots are typed into a ticket opened with 0 lots. Values that pass send one QuoteRequest and
// leave no error. Values that fail send nothing and show the M169 text. The table allows spaces
// around the number and one decimal place by value ("1.50" passes, "1.25" fails). It rejects zero,
// negatives, a trailing dot and non-numbers.
TEST_F(DealTicketTest, LotsOutsideTheRulesAreRefusedOnTheTicket)
{
    const struct
    {
        const char *lots;
        bool passes;
    } cases[] = {{"1.2", true}, {"15", true}, {" 3 ", true}, {"1.25", false}, {"1.50", true}, {"1.55", false},
        {"0", false}, {"2.", false}, {"abc", false}, {"", false}, {"-1", false}, {"0.0", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lots);
        // Zero lots opens the ticket with an empty field, so the typed text is the only input.
        frmAddTrade &t = openTicket(QStringLiteral("EURUSD"), 0);
        takeRequests();
        t.txtLots->setText(QString::fromLatin1(c.lots));
        t.btnRequest->click();
        EXPECT_EQ(takeRequestNames(), c.passes ? QStringList {QStringLiteral("QuoteRequest")} : QStringList());
        EXPECT_EQ(t.lblError->Caption(), c.passes ? QString() : G_ReturnWords(QStringLiteral("M169")));
        // A refused value is cleared from the field; a passing value stays as typed.
        EXPECT_EQ(t.txtLots->text().isEmpty(), !c.passes || QByteArray(c.lots).isEmpty());
    }
}

// Closing sends CancelQuoteRequest when lots are typed, even if nothing was asked, and after a
// dealer quote. It sends nothing when the field is empty, when an automatic quote stood, or when
// the link is down.
TEST_F(DealTicketTest, ClosingSendsACancelUnlessAnAutomaticQuoteStoodOrNoNumberIsTyped)
{
    struct Case
    {
        const char *path;
        const char *lots;
        bool linkUp;
        bool cancelSent;
    };
    const Case cases[] = {
        {"", "2", true, true}, // also when nothing was asked
        {"", "", true, false},
        {"Request Accept", "2", true, true},
        {"Request Auto", "2", true, false},
        {"Request Accept", "2", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.path) + " lots " + c.lots);
        // The link is reconnected for every row, because the last row closes it.
        m_socket.simulateConnected();
        frmAddTrade &t = openTicket(QStringLiteral("EURUSD"), 0);
        t.txtLots->setText(QString::fromLatin1(c.lots));
        // Only Request and Accept are named here; any other step word runs an automatic quote.
        for (const QString &step : QString::fromLatin1(c.path).split(u' ', Qt::SkipEmptyParts)) {
            if (step == QLatin1String("Request"))
                t.btnRequest->click();
            else if (step == QLatin1String("Accept"))
                dealerReply(QStringLiteral("EURUSD"), 'A');
            else
                autoQuote(QStringLiteral("EURUSD"));
        }
        takeRequests();
        // The peer closes before Close is clicked, so the cancel has no link to go out on.
        if (!c.linkUp)
            m_socket.simulatePeerClosed();
        t.btnClose->click();
        EXPECT_EQ(
            takeRequestNames(), c.cancelSent ? QStringList {QStringLiteral("CancelQuoteRequest")} : QStringList());
        EXPECT_FALSE(g_AddTradeOpen);
        EXPECT_EQ(g_QuoteMode, QStringLiteral("Nothing"));
    }
}

// The first ticket is left waiting for a dealer after the no-quote-manager notice. Opening a
// USDJPY ticket must send exactly one cancel, and that cancel names EURUSD, not the new contract.
// The new ticket must be idle with an empty lots field.
TEST_F(DealTicketTest, OpeningANewTicketCancelsTheOneWaitingForADealer)
{
    openTicket(QStringLiteral("EURUSD"), 2).btnRequest->click();
    noQuoteManager();
    takeRequests();

    frmAddTrade &fresh = openTicket(QStringLiteral("USDJPY"), 0);

    const QList<SimRequest> sent = takeRequests();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].name, QStringLiteral("CancelQuoteRequest"));
    EXPECT_EQ(sent[0].text(QStringLiteral("ContractFx")), QStringLiteral("EURUSD"));
    EXPECT_EQ(fresh.l_Contract, QStringLiteral("USDJPY"));
    EXPECT_EQ(state(), QStringLiteral("Idle"));
    EXPECT_TRUE(fresh.txtLots->text().isEmpty());
}

// Captions are built by putting the C087 and C086 words in place of "Sell" and "Buy" in the table
// strings. Notation "2" swaps the currency order against "1". The bid colour follows the table,
// and the ask always takes the other of the two colours.
TEST_F(DealTicketTest, CaptionsAndColoursFollowTheQuoteDirectionAndTheContractType)
{
    struct Case
    {
        const char *contract;
        const char *notation;
        const char *bid;
        const char *ask;
        QColor bidColour;
    };
    const QColor orange(255, 128, 0);
    const QColor lightBlue(128, 128, 255);
    const Case cases[] = {
        {"EURUSD", "1", "Sell EUR: BuyUSD", "Buy EUR: SellUSD", orange},
        {"EURUSD", "2", "Sell USD: BuyEUR", "Buy USD: SellEUR", orange},
        {"USDJPY", "1", "Sell USD: BuyJPY", "Buy USD: SellJPY", lightBlue},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.contract);
        // The notation is set before the ticket opens, because the captions are checked straight
        // after opening.
        g_ContractDict.Item(QString::fromLatin1(c.contract))
            ->setRateDisplayNotationCode(QString::fromLatin1(c.notation));
        const frmAddTrade &t = openTicket(QString::fromLatin1(c.contract), 0);
        const QString sell = G_ReturnWords(QStringLiteral("C087"));
        const QString buy = G_ReturnWords(QStringLiteral("C086"));
        EXPECT_EQ(t.btnBid->text(),
            QString::fromLatin1(c.bid).replace(QStringLiteral("Sell"), sell).replace(QStringLiteral("Buy"), buy));
        EXPECT_EQ(t.btnAsk->text(),
            QString::fromLatin1(c.ask).replace(QStringLiteral("Sell"), sell).replace(QStringLiteral("Buy"), buy));
        EXPECT_EQ(t.btnBid->palette().color(QPalette::Button), c.bidColour);
        EXPECT_EQ(t.btnAsk->palette().color(QPalette::Button), c.bidColour == orange ? lightBlue : orange);
        EXPECT_EQ(t.lblContract->Caption(), QString::fromLatin1(c.contract));
        EXPECT_EQ(t.lblClientNo->Caption(), QStringLiteral("C001"));
        // l_BoContract is the first two letters of the code plus "BO", e.g. "EURUSD" gives "EUBO".
        EXPECT_EQ(t.l_BoContract, QString::fromLatin1(c.contract).left(2) + QStringLiteral("BO"));
        EXPECT_EQ(t.Width(), 8520);
        EXPECT_EQ(t.Height(), 4620);
        EXPECT_EQ(t.Caption(), G_ReturnWords(QStringLiteral("G112")));
        EXPECT_TRUE(t.chkLock->isEnabled());
        EXPECT_FALSE(t.txtKg->isVisibleTo(&ticket()));
        EXPECT_FALSE(t.btnBuySellLiquidation->isVisibleTo(&ticket()));
    }
}

// Each case opens a USDJPY ticket, breaks EURUSD in one way, then clicks EURUSD on the price feed.
// The open ticket must close and no new one open. Only a contract missing from the list or a
// notation that is not a whole number raise an error box.
TEST_F(DealTicketTest, ABadContractClosesTheOpenTicketAndOpensNone)
{
    const std::shared_ptr<CFxRecord> rate = g_RateDict.Item(QStringLiteral("EURUSD"));
    const std::shared_ptr<CContractInfo> contract = g_ContractDict.Item(QStringLiteral("EURUSD"));
    struct Case
    {
        const char *name;
        std::function<void()> breakIt;
        bool box;
    };
    const Case cases[] = {
        {"suspended", [&] { rate->setActiveOrSuspend(QStringLiteral("S")); }, false},
        {"no rate", [] { g_RateDict.Remove(QStringLiteral("EURUSD")); }, false},
        {"not in the contract list", [] { g_ContractDict.Remove(QStringLiteral("EURUSD")); }, true},
        {"quote direction not a whole number", [&] { contract->setRateDisplayNotationCode(QStringLiteral("1.5")); },
            true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        openTicket(QStringLiteral("USDJPY"), 0);
        c.breakIt();

        CAction::Act_Click_PriceFeed(QStringLiteral("N"), QStringLiteral("EURUSD"), 1, QString(), QString(), false);

        EXPECT_FALSE(ticketOpen());
        EXPECT_FALSE(g_AddTradeOpen);
        ASSERT_EQ(m_boxes.count(), c.box ? 1 : 0);
        if (c.box) {
            EXPECT_EQ(m_boxes.last(),
                QStringLiteral("Error Detected: Class = CAction, Sub = Act_Click_PriceFeed()  10:15:30"));
        }
        // The shared_ptrs taken at the start keep both records alive after Remove, so they can be
        // reset and added back for the next case.
        rate->setActiveOrSuspend(QStringLiteral("A"));
        contract->setRateDisplayNotationCode(QStringLiteral("1"));
        if (!g_RateDict.Exists(QStringLiteral("EURUSD")))
            g_RateDict.Add(QStringLiteral("EURUSD"), rate);
        if (!g_ContractDict.Exists(QStringLiteral("EURUSD")))
            g_ContractDict.Add(QStringLiteral("EURUSD"), contract);
    }
}

TEST_F(DealTicketTest, TheBoardOpensTheTicketOnTheRowDoubleClicked)
{
    board().Show();
    board().resize(800, 300);
    FlexGrid &g = grid();
    // Grid row n is found at model row n-1. Click, press, double-click and release are sent in the
    // order a real double-click produces them.
    const auto doubleClick = [&g](int row) {
        const QPoint pos = g.visualRect(g.model()->index(row - 1, 0)).center();
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, pos);
        QTest::mousePress(g.viewport(), Qt::LeftButton, {}, pos);
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, pos);
        QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, pos);
    };
    doubleClick(2);
    ASSERT_TRUE(ticketOpen());
    EXPECT_EQ(ticket().l_Contract, QStringLiteral("USDJPY"));
    EXPECT_EQ(ticket().l_IsOpenPos, QStringLiteral("N"));
    EXPECT_TRUE(ticket().txtLots->text().isEmpty());

    // The blank last row has no contract, so the ticket closes without raising a box.
    doubleClick(3); // the blank last row closes the ticket and opens none
    EXPECT_FALSE(ticketOpen());
    EXPECT_EQ(m_boxes.count(), 0);
}

// A tile's lots fill the field as typed, e.g. 2.5 shows "2.5"; zero lots leaves the field empty.
TEST_F(DealTicketTest, ARateMonitorTileOpensTheTicketWithItsLots)
{
    EXPECT_EQ(openTicket(QStringLiteral("EURUSD"), 2.5).txtLots->text(), QStringLiteral("2.5"));
    EXPECT_TRUE(openTicket(QStringLiteral("EURUSD"), 0).txtLots->text().isEmpty());
}

// The table gives the side Act_CheckBuySell_AddTrade sets for each contract and button. EURUSD
// with B gives "S" and with A gives "B"; USDJPY is the other way round. An unknown button ("X") or
// a contract like GBPUSD leaves the field as it was. Each pass resets the field to "unchanged"
// first, so an unchanged value can be seen.
TEST_F(DealTicketTest, TheSideOfATradeFollowsTheContractType)
{
    const struct
    {
        const char *contract;
        const char *button;
        const char *side;
    } cases[] = {{"EURUSD", "B", "S"}, {"EURUSD", "A", "B"}, {"USDJPY", "B", "B"}, {"USDJPY", "A", "S"},
        {"USDJPY", "X", "unchanged"}, {"GBPUSD", "B", "unchanged"}};
    openTicket(QStringLiteral("EURUSD"), 1);
    for (const auto &c : cases) {
        ticket().l_TradeBuySell = QStringLiteral("unchanged");
        CAction::Act_CheckBuySell_AddTrade(QString::fromLatin1(c.contract), QString::fromLatin1(c.button));
        EXPECT_EQ(ticket().l_TradeBuySell, QLatin1String(c.side)) << c.contract << " " << c.button;
    }
}

} // namespace
