/*
 * Tests how a deal ticket turns one trade into AddNewTradeRequest messages: a new trade is split
 * over opposite open positions, and a closing ticket sends one request per named position.
 * TradeLegs::newTrade is also checked directly on the open-position set. The local helpers turn
 * each sent request or TradeLeg into one "side lots lock ref" line, so expected legs compare as
 * string lists. A dealing test opens a ticket, requests a quote, feeds the dealer's reply and
 * drains the quote request before it presses a deal button and reads what was sent.
 */
#include "DealTicketFixture.h"

#include "core/CFxRecord.h"
#include "dealing/TradeLegs.h"

namespace {

// Lots as sent; a value that is not what its 15-digit text reads back as is marked.
QString lotsText(double lots)
{
    // Lots are printed with 15 significant digits. A value such as 0.39999999999999997 prints as
    // "0.4" but does not read back as itself, so it shows as "0.4~" and stops matching the
    // expected "0.4".
    const QString text = QString::number(lots, 'g', 15);
    return text.toDouble() == lots ? text : text + u'~';
}

// One request as the server reads it: side, lots, lock flag and position named.
QString leg(const SimRequest &request)
{
    // trimmed() drops the trailing space and any blank fill when RefNum is empty, so a new-trade
    // leg reads "B 2 N" and a closing leg reads "S 1 N 401".
    return QStringLiteral("%1 %2 %3 %4")
        .arg(request.text(QStringLiteral("BuySellCode")))
        .arg(lotsText(request.number(QStringLiteral("Lots"))))
        .arg(request.text(QStringLiteral("isLockTrade")))
        .arg(request.text(QStringLiteral("RefNum")))
        .trimmed();
}

// Builds the same line from a TradeLeg computed directly, so the pure split and the sent requests
// are checked against the same expected strings.
QString legText(const TradeLeg &l)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(l.BuySellCode, lotsText(l.Lots))
        .arg(l.isLockTrade)
        .arg(l.RefNum)
        .trimmed();
}

class DealTicketDealingTest : public DealTicketFixture
{
protected:
    // Drains the whole send log and keeps only trade requests, so a quote cancel sent on close is
    // dropped; a later takeRequests() sees nothing from before this call.
    QStringList sentLegs()
    {
        QStringList legs;
        for (const SimRequest &request : takeRequests())
            if (request.name == QLatin1String("AddNewTradeRequest"))
                legs.append(leg(request));
        return legs;
    }

    // A ticket with a dealer's quote standing: bid 1.0849, ask 1.0855.
    frmAddTrade &quotedTicket(const QString &contract, double lots)
    {
        frmAddTrade &t = openTicket(contract, lots);
        t.btnRequest->click();
        dealerReply(contract, 'A');
        // The click sent a quote request and the reply stands at the defaults, bid 1.0849 and ask
        // 1.0855; that request is discarded so only what the deal press sends is read afterwards.
        takeRequests();
        return t;
    }

    // A liquidation ticket for several positions, as the open-position blotter opens it.
    frmAddTrade &listedTicket(const QStringList &buys, const QStringList &sells, const QString &contract = "EURUSD")
    {
        bool liquidationMode = true;
        // The blotter passes the side and reference of one of the ticked positions.
        const QString side = buys.isEmpty() ? QStringLiteral("S") : QStringLiteral("B");
        CAction::Act_Click_PriceFeed(
            QStringLiteral("Y"), contract, 1, side, (buys + sells).first(), liquidationMode, buys, sells);
        frmAddTrade &t = ticket();
        t.btnRequest->click();
        dealerReply(contract, 'A');
        takeRequests();
        return t;
    }
};

TEST_F(DealTicketDealingTest, ANewTradeIsSplitOverTheOppositePositionsOldestReferenceFirst)
{
    struct Position
    {
        const char *ref;
        const char *contract;
        const char *side;
        double lots;
    };
    struct Case
    {
        const char *name;
        QList<Position> positions;
        double lots;
        const char *lock;
        QStringList legs;
    };
    // Trace of the first case: buying 5 closes sell 101 with 2 and sell 102 with 1.5 (its stored
    // -1.5 counts by size), and 5 - 2 - 1.5 = 1.5 goes out locked. A trade marked locked is never
    // split, and same-side or other-contract positions are never matched. Zero lots gives no legs.
    const Case cases[] = {
        {"two smaller opposites", {{"101", "EURUSD", "S", 2}, {"102", "EURUSD", "S", -1.5}}, 5, "N",
            {"B 2 N", "B 1.5 N", "B 1.5 Y"}},
        {"one larger opposite", {{"101", "EURUSD", "S", 8}}, 5, "N", {"B 5 N"}},
        {"no opposite", {}, 5, "N", {"B 5 Y"}},
        {"locked", {{"101", "EURUSD", "S", 2}}, 5, "Y", {"B 5 Y"}},
        {"same side and other contract", {{"101", "EURUSD", "B", 2}, {"102", "USDJPY", "S", 2}}, 5, "N", {"B 5 Y"}},
        {"references compared as text", {{"99", "EURUSD", "S", 1}, {"100", "EURUSD", "S", 3}}, 2, "N", {"B 2 N"}},
        {"remainders read back as their text", {{"101", "EURUSD", "S", 0.1}, {"102", "EURUSD", "S", 0.2}}, 0.7, "N",
            {"B 0.1 N", "B 0.2 N", "B 0.4 Y"}},
        {"no lots", {{"101", "EURUSD", "S", 2}}, 0, "N", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The set is emptied for each case so one case's positions never reach the next.
        G_CleanRS(g_OpenPositionsRS);
        for (const Position &p : c.positions)
            addPosition(
                QString::fromLatin1(p.ref), QString::fromLatin1(p.contract), QString::fromLatin1(p.side), p.lots);
        QStringList legs;
        // Every case buys EURUSD at the ask, 1.0855; only the positions, lots and lock flag vary.
        for (const TradeLeg &l : TradeLegs::newTrade(*g_OpenPositionsRS, QStringLiteral("EURUSD"), QStringLiteral("B"),
                 c.lots, 1.0855, QString::fromLatin1(c.lock)))
            legs.append(legText(l));
        EXPECT_EQ(legs, c.legs);
    }
    // "100" sorts before "99": the larger position took the whole trade above, and the set
    // stays in reference order for later readers.
    G_CleanRS(g_OpenPositionsRS);
    addPosition(QStringLiteral("99"), QStringLiteral("EURUSD"), QStringLiteral("S"), 1);
    addPosition(QStringLiteral("100"), QStringLiteral("EURUSD"), QStringLiteral("S"), 1);
    TradeLegs::newTrade(*g_OpenPositionsRS, QStringLiteral("EURUSD"), QStringLiteral("B"), 1, 1.0855, "N");
    g_OpenPositionsRS->MoveFirst();
    EXPECT_EQ(cleanKey(g_OpenPositionsRS->Value(QStringLiteral("RefNum")).toString()), QStringLiteral("100"));
    // newTrade only computes legs: it must leave no filter on the set and take no record out of
    // it.
    EXPECT_FALSE(g_OpenPositionsRS->HasFilter());
    EXPECT_EQ(g_OpenPositionsRS->RecordCount(), 2);
}

TEST_F(DealTicketDealingTest, BidAndAskDealTheSplitTradeAtTheQuoteThenCloseTheTicket)
{
    addPosition(QStringLiteral("101"), QStringLiteral("EURUSD"), QStringLiteral("S"), 2);
    frmAddTrade &t = quotedTicket(QStringLiteral("EURUSD"), 5);

    t.btnAsk->click(); // a type 1 contract: the ask buys

    const QList<SimRequest> sent = takeRequests();
    ASSERT_EQ(sent.size(), 3); // two trades, then the dealer's quote is cancelled by the close
    EXPECT_EQ(leg(sent[0]), QStringLiteral("B 2 N"));
    // The 2-lot sell is closed first and the remaining 5 - 2 = 3 go out locked.
    EXPECT_EQ(leg(sent[1]), QStringLiteral("B 3 Y"));
    for (const SimRequest &trade : sent.mid(0, 2)) {
        EXPECT_EQ(trade.text(QStringLiteral("ClientCode")), QStringLiteral("C001"));
        EXPECT_EQ(trade.text(QStringLiteral("ContractFx")), QStringLiteral("EURUSD"));
        // The rate is the dealer's ask from the reply, not the 1.0853 the fixture put on the
        // board.
        EXPECT_EQ(trade.number(QStringLiteral("Rate")), 1.0855);
        EXPECT_EQ(trade.text(QStringLiteral("BoContractCode")), QStringLiteral("EUBO"));
        EXPECT_EQ(trade.text(QStringLiteral("QuoteRef")), QString()); // a dealer's quote has none
    }
    EXPECT_EQ(sent[2].name, QStringLiteral("CancelQuoteRequest"));
    EXPECT_FALSE(ticketOpen());

    // An automatic quote sends its reference back; the type 2 contract's bid buys.
    frmAddTrade &yen = openTicket(QStringLiteral("USDJPY"), 1);
    yen.btnRequest->click();
    g_RateDict.Item(QStringLiteral("USDJPY"))->setQuoteRef(QStringLiteral("JPY-7"));
    autoQuote(QStringLiteral("USDJPY"));
    takeRequests();
    // Even with lock unticked, no USDJPY position stands, so the whole lot goes out locked, as in
    // the "no opposite" case.
    yen.chkLock->setChecked(false);
    yen.btnBid->click();
    const QList<SimRequest> yenSent = takeRequests();
    ASSERT_EQ(yenSent.size(), 1);
    EXPECT_EQ(leg(yenSent[0]), QStringLiteral("B 1 Y"));
    // This equals the USDJPY bid the fixture put on the board.
    EXPECT_EQ(yenSent[0].number(QStringLiteral("Rate")), 149.85);
    // The stored reference goes back as the record keeps it, blank-filled to its width.
    EXPECT_EQ(yenSent[0].text(QStringLiteral("QuoteRef")).trimmed(), QStringLiteral("JPY-7"));
    EXPECT_FALSE(ticketOpen());
    EXPECT_EQ(m_boxes.count(), 0);
}

TEST_F(DealTicketDealingTest, ADealThatCannotBeSentKeepsTheTicketOpen)
{
    frmAddTrade &t = quotedTicket(QStringLiteral("EURUSD"), 1);
    m_socket.setState(SocketControl::ErrorState);

    // Sending fails on the errored socket, so the ticket must not close. The one error box carries
    // the fixed clock's 10:15:30.
    t.btnBid->click();

    EXPECT_TRUE(ticketOpen());
    ASSERT_EQ(m_boxes.count(), 1);
    EXPECT_EQ(
        m_boxes.last(), QStringLiteral("Error Detected: Class = CMsgSender, Sub = SendAddNewTradeRequest()  10:15:30"));
}

TEST_F(DealTicketDealingTest, OnePositionIsClosedByNameAndLotsBeyondItGoOutLocked)
{
    const struct
    {
        double lots;
        QStringList legs;
    } cases[] = {{2, {"S 2 N 301"}}, {3, {"S 3 N 301"}}, {5.1, {"S 3 N 301", "S 2.1 Y"}}};
    // The position is named as 3 lots with a blank-filled reference. Up to 3 lots close it by
    // name. For 5.1, the 2.1 left over must be exactly 2.1, since a plain 5.1 - 3 in doubles lands
    // just below it and lotsText would mark it "2.1~".
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lots);
        bool liquidationMode = false;
        CAction::Act_Click_PriceFeed(QStringLiteral("Y"), QStringLiteral("EURUSD"), 3, QStringLiteral("B"),
            QStringLiteral("301 "), liquidationMode);
        frmAddTrade &t = ticket();
        EXPECT_EQ(t.lblTitle->Caption(),
            G_ReturnWords(QStringLiteral("G186")) + QStringLiteral(" (") + G_ReturnWords(QStringLiteral("G187"))
                + QStringLiteral(": 301 )"));
        // A closing ticket does not let the lock be ticked.
        EXPECT_FALSE(t.chkLock->isEnabled());
        EXPECT_EQ(t.txtLots->text(), QStringLiteral("3"));
        // A buy of a type 1 contract closes at the bid: the ask side is hidden.
        EXPECT_FALSE(t.btnAsk->isVisibleTo(&t));
        EXPECT_TRUE(t.btnBid->isVisibleTo(&t));
        t.txtLots->setText(QString::number(c.lots));
        t.btnRequest->click();
        dealerReply(QStringLiteral("EURUSD"), 'A');
        takeRequests();

        t.btnBid->click();

        EXPECT_EQ(sentLegs(), c.legs);
        EXPECT_FALSE(ticketOpen());
    }
}

TEST_F(DealTicketDealingTest, SeveralListedPositionsAreClosedOneRequestEach)
{
    addPosition(QStringLiteral("401"), QStringLiteral("EURUSD"), QStringLiteral("B"), 1);
    addPosition(QStringLiteral("402"), QStringLiteral("EURUSD"), QStringLiteral("B"), -2.5);
    addPosition(QStringLiteral("403"), QStringLiteral("EURUSD"), QStringLiteral("S"), 1.5);
    {
        frmAddTrade &t = listedTicket({QStringLiteral("401"), QStringLiteral("402")}, {});
        EXPECT_EQ(t.Height(), 4620 + 1935);
        // 1 + 2.5 = 3.5: position 402 is stored at -2.5 but adds by size.
        EXPECT_EQ(t.txtLots->text(), QStringLiteral("3.5")); // the total was asked for
        EXPECT_FALSE(t.txtLots->isVisibleTo(&t));
        EXPECT_EQ(t.lblTitle->Caption(),
            G_ReturnWords(QStringLiteral("G186")) + QStringLiteral(" (") + G_ReturnWords(QStringLiteral("G188"))
                + u')');
        t.btnBid->click(); // a type 1 contract's bid sells: it closes the buys
        // Each listed buy gets its own unlocked sell leg with that position's lots and reference.
        EXPECT_EQ(sentLegs(), (QStringList {"S 1 N 401", "S 2.5 N 402"}));
        EXPECT_FALSE(ticketOpen());
    }
    {
        // With both buys and sells listed, the single bid is hidden and one combined liquidation
        // button deals both sides.
        frmAddTrade &t = listedTicket({QStringLiteral("401")}, {QStringLiteral("403")});
        EXPECT_FALSE(t.btnBid->isVisibleTo(&t));
        EXPECT_TRUE(t.btnBuySellLiquidation->isVisibleTo(&t));
        EXPECT_EQ(t.btnBuySellLiquidation->text(), G_ReturnWords(QStringLiteral("C185")));
        EXPECT_EQ(t.lstOpenPositionSell->item(0)->text(), QStringLiteral("403"));
        t.btnBuySellLiquidation->click();
        // Sells bought back at the ask, buys sold at the bid.
        const QList<SimRequest> sent = takeRequests();
        // The two trades are followed by one more request, which sentLegs-style filtering would
        // drop.
        ASSERT_EQ(sent.size(), 3);
        EXPECT_EQ(leg(sent[0]), QStringLiteral("B 1.5 N 403"));
        EXPECT_EQ(sent[0].number(QStringLiteral("Rate")), 1.0855);
        EXPECT_EQ(leg(sent[1]), QStringLiteral("S 1 N 401"));
        EXPECT_EQ(sent[1].number(QStringLiteral("Rate")), 1.0849);
        EXPECT_FALSE(ticketOpen());
    }
    {
        // On a type 2 contract the bid buys: it closes the listed sells, at the bid.
        addPosition(QStringLiteral("501"), QStringLiteral("USDJPY"), QStringLiteral("S"), 1);
        addPosition(QStringLiteral("502"), QStringLiteral("USDJPY"), QStringLiteral("S"), 2);
        frmAddTrade &t = listedTicket({}, {QStringLiteral("501"), QStringLiteral("502")}, QStringLiteral("USDJPY"));
        t.btnBid->click();
        const QList<SimRequest> sent = takeRequests();
        ASSERT_EQ(sent.size(), 3);
        EXPECT_EQ(leg(sent[0]), QStringLiteral("B 1 N 501"));
        EXPECT_EQ(leg(sent[1]), QStringLiteral("B 2 N 502"));
        EXPECT_EQ(sent[1].text(QStringLiteral("ContractFx")), QStringLiteral("USDJPY"));
        // The listed USDJPY sells are dealt at the dealer's default bid from listedTicket, not at
        // the yen board price.
        EXPECT_EQ(sent[1].number(QStringLiteral("Rate")), 1.0849);
    }
    EXPECT_EQ(m_boxes.count(), 0);
}

TEST_F(DealTicketDealingTest, AListedPositionThatIsGoneStopsThePressBeforeAnythingIsSent)
{
    addPosition(QStringLiteral("401"), QStringLiteral("EURUSD"), QStringLiteral("B"), 1);
    addPosition(QStringLiteral("402"), QStringLiteral("EURUSD"), QStringLiteral("B"), 2);
    addPosition(QStringLiteral("403"), QStringLiteral("EURUSD"), QStringLiteral("S"), 1);
    const struct
    {
        const char *button;
        const char *box;
    } cases[] = {{"btnBid", "btnBid_Click"}, {"btnBuySellLiquidation", "btnBuySellLiquidation_Click"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        m_boxes.clear();
        frmAddTrade &t = listedTicket({QStringLiteral("401"), QStringLiteral("402")}, {QStringLiteral("403")});
        // Position 402 disappears after the ticket was opened with it listed, so every press must
        // find it gone.
        CAction::Act_RemoveOpenPos_ViewAllOpenPos(QStringLiteral("402"));

        t.findChild<QPushButton *>(QLatin1String(c.button))->click();
        // Pressing twice gives two error boxes and still no trade, so a refused press leaves the
        // ticket usable.
        t.findChild<QPushButton *>(QLatin1String(c.button))->click();

        EXPECT_TRUE(sentLegs().isEmpty());
        EXPECT_TRUE(ticketOpen());
        ASSERT_EQ(m_boxes.count(), 2);
        EXPECT_EQ(m_boxes.last(),
            QStringLiteral("Error Detected: Form = frmAddTrade, Sub = %1()  10:15:30").arg(QLatin1String(c.box)));
        // 402 is put back so the next case's listed ticket finds both buys again.
        addPosition(QStringLiteral("402"), QStringLiteral("EURUSD"), QStringLiteral("B"), 2);
    }
}

TEST_F(DealTicketDealingTest, NegativeLotsAreNeverQuotedNorDealt)
{
    // A ticket opened with -1 lots; the request sent on opening is drained so the quote press is
    // read alone.
    frmAddTrade &t = openTicket(QStringLiteral("EURUSD"), -1);
    takeRequests();
    t.btnRequest->click();
    EXPECT_TRUE(takeRequests().isEmpty());
    EXPECT_EQ(t.lblError->Caption(), G_ReturnWords(QStringLiteral("M169")));

    // Lots changed under a standing quote are checked again when dealing.
    quotedTicket(QStringLiteral("EURUSD"), 1).txtLots->setText(QStringLiteral("-1"));
    // The quoted ticket's lots were set to -1 after its quote stood; the deal press must refuse
    // them, send nothing and keep the ticket open.
    ticket().btnBid->click();
    EXPECT_TRUE(sentLegs().isEmpty());
    EXPECT_TRUE(ticketOpen());
    EXPECT_EQ(ticket().lblError->Caption(), G_ReturnWords(QStringLiteral("M169")));
}

} // namespace
