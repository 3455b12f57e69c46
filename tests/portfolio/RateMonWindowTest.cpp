/*
 * Tests the rate monitor tile, the per-contract price window. One table test pins the static
 * price-text helpers on their own. The fixture tests build tiles through the message handler from
 * price records, then push ticks, status changes and double-clicks and read the labels, colours
 * and enablement back. A contract definition must be added before a tile is built, because
 * building without one throws and files nothing.
 */
#include "RateMonFixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "core/CFxRecord.h"
#include "dealing/frmAddTrade.h"
#include "platform/PlainLabel.h"

namespace {

using Tile = frmRateMonNewVersion;

TEST(RateMonPriceTextTest, APriceSplitsIntoAHeadAndATailOfItsLastThreeCharacters)
{
    // Price text is the value rounded to the given decimals, with a trailing point at zero
    // decimals; 1.234567 at 5 gives 1.23457, split into 1.23 and 457, and 123 at 0 gives 123.,
    // split into 1 and 23.
    const struct
    {
        double value;
        qint32 decimals;
        const char *head;
        const char *tail;
    } cases[] = {
        {1.2345, 4, "1.2", "345"}, {83.45, 2, "83", ".45"}, {83.456, 3, "83.", "456"}, {9.999, 4, "9.9", "990"},
        {10.001, 4, "10.0", "010"}, {0.3, 4, "0.3", "000"}, {100.02, 2, "100", ".02"}, {1.234567, 5, "1.23", "457"},
        {12.5, 1, "1", "2.5"}, {123, 0, "1", "23."}, {0.5, 1, "", "0.5"}, // exactly three characters: no head
        {5, 0, "", "5."}, // shorter: no head, the whole text as tail
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " at " << c.decimals);
        const QString text = Tile::priceText(c.value, c.decimals);
        EXPECT_EQ(Tile::headOf(text), QString::fromLatin1(c.head));
        EXPECT_EQ(Tile::tailOf(text), QString::fromLatin1(c.tail));
    }
    // The first text is written whole, then a slash and the last two characters of the second:
    // 1.2399 and 1.2402 give 1.2399/02.
    EXPECT_EQ(Tile::highLowText(Tile::priceText(1.2399, 4), Tile::priceText(1.2402, 4)), QStringLiteral("1.2399/02"));
    // Decimal places that make no price text give none, never a box.
    EXPECT_EQ(Tile::priceText(1.5, -1), QString());
    EXPECT_EQ(Tile::priceText(1.5, 31), QString());
}

class RateMonWindowTest : public RateMonFixture
{
protected:
    // Builds exactly as a downloaded price would, then finds the tile under the cleaned contract
    // ID, so a padded ID in the record must still resolve.
    Tile &build(const CFxRecord &record)
    {
        CMsgHandler().CreateRateMonInstance(record);
        return *tile(cleanKey(record.ContractID()));
    }

    static QStringList bidSide(const Tile &window)
    {
        // The bid feeds the sell head and tail, and the ask below feeds the buy head and tail.
        return {window.lblBid->text(), window.lblSellHead->text(), window.lblSelltail->text()};
    }
    static QStringList askSide(const Tile &window)
    {
        return {window.lblAsk->text(), window.lblBuyHead->text(), window.lblBuyTail->text()};
    }
    // Colours are read from palette roles, so tests see what the tile set, not what a style
    // paints.
    static QColor back(const QWidget &control) { return control.palette().color(QPalette::Window); }
    static QColor fore(const QWidget &control) { return control.palette().color(QPalette::WindowText); }
};

TEST_F(RateMonWindowTest, TheBuilderFillsEveryPriceFieldAndPlacesTheWindow)
{
    addContract(QStringLiteral("EURUSD"));
    writeFile(QStringLiteral("RateMonitor.ini"), "[EURUSD]\r\nTop=1500\r\nLeft=abc\r\n");
    CFxRecord record = price(QStringLiteral("EURUSD"), 1.2345, 1.2348);
    record.setHighBid(1.24);
    record.setHighAsk(1.2403);
    record.setContractID(QString::fromLatin1("EURUSD\0\0", 8)); // as the wire pads it

    Tile &window = build(record);

    EXPECT_EQ(window.Caption(), QStringLiteral("EURUSD"));
    EXPECT_EQ(window.lblContract->text(), QStringLiteral("EURUSD"));
    EXPECT_EQ(bidSide(window), QStringList({"1.2345", "1.2", "345"}));
    EXPECT_EQ(askSide(window), QStringList({"1.2348", "1.2", "348"}));
    // 1.24 at four decimals is 1.2400, then the last two characters of 1.2403.
    EXPECT_EQ(window.lblHigh->text(), QStringLiteral("1.2400/03"));
    // The low is 0.01 under each side, 1.2245 and 1.2248, as price() fills it; later high and low
    // checks show the same 0.01 offset.
    EXPECT_EQ(window.lblLow->text(), QStringLiteral("1.2245/48"));
    EXPECT_EQ(window.lblLot->text(), QStringLiteral("T005")); // no word file: the code
    EXPECT_EQ(window.fraHigh->title(), QStringLiteral("P182"));
    EXPECT_EQ(window.Top(), 1500);
    EXPECT_EQ(window.Left(), 200); // not a number: the default place
    EXPECT_TRUE(window.frameBuy->isEnabled());
    EXPECT_EQ(m_boxes.count(), 0);
}

// A price text shorter than its tail of three has no head; the tile is built all the same.
TEST_F(RateMonWindowTest, APriceTextOfOneOrTwoCharactersStillBuildsItsTile)
{
    addContract(QStringLiteral("EURUSD"));
    Tile &window = build(price(QStringLiteral("EURUSD"), 5, 6, 0));
    // At zero decimals 5 prints as 5.: the full label shows 5., the head is empty and the tail is
    // the whole text.
    EXPECT_EQ(bidSide(window), QStringList({"5.", "", "5."}));
    EXPECT_EQ(askSide(window), QStringList({"6.", "", "6."}));
    EXPECT_EQ(m_boxes.count(), 0);
    // The helpers take a single character too.
    EXPECT_EQ(Tile::headOf(QStringLiteral("5")), QString());
    EXPECT_EQ(Tile::tailOf(QStringLiteral("5")), QStringLiteral("5"));
}

// A five-decimal day's high once lost its first digit at the left edge of its box.
TEST_F(RateMonWindowTest, TheWidestHighAndLowTextsAreReadWhole)
{
    addContract(QStringLiteral("AUDUSD"));
    CFxRecord record = price(QStringLiteral("AUDUSD"), 0.65321, 0.65341);
    record.setHighBid(0.65550);
    record.setHighAsk(0.65570);
    Tile &window = build(record);
    // Each sample must fit inside the content width of both the high and low labels, and each
    // label must lie wholly inside its parent, or a leading digit would be clipped.
    for (const QString &text : {QStringLiteral("0.65550/70"), QStringLiteral("150.234/54")}) {
        for (const QLabel *box : {window.lblHigh, window.lblLow}) {
            SCOPED_TRACE(box->objectName().toStdString());
            EXPECT_LE(box->fontMetrics().horizontalAdvance(text), box->contentsRect().width()) << text.toStdString();
            EXPECT_TRUE(box->parentWidget()->rect().contains(box->geometry()));
        }
    }
}

TEST_F(RateMonWindowTest, SideCaptionsAndColoursFollowTheQuoteDirection)
{
    const QColor cyan(192, 255, 255);
    const QColor red(255, 192, 192);
    // TradingCCY 1 uses the first currency with buy cyan; 2 swaps the buy and sell captions, uses
    // the second currency and paints buy red; 3 gives no currency and keeps the captions set at
    // load.
    const struct
    {
        const char *code;
        const char *notation;
        const char *tradingCcy;
        const char *buy;
        const char *sell;
        QColor buyBack;
    } cases[] = {
        {"EURUSD", "1", "1", "T221  EUR", "T222  EUR", cyan}, {"USDJPY", "1", "2", "T222  JPY", "T221  JPY", red},
        {"XAUUSD", "3", "3", "T221", "T222", cyan}, // no currency: the load's captions stay
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        const QString code = QString::fromLatin1(c.code);
        addContract(code, QString::fromLatin1(c.notation), QString::fromLatin1(c.tradingCcy));
        Tile &window = build(price(code, 1.5, 1.6));
        EXPECT_EQ(window.lblBuy->text(), QString::fromLatin1(c.buy));
        EXPECT_EQ(window.lblSell->text(), QString::fromLatin1(c.sell));
        EXPECT_EQ(back(*window.frameBuy), c.buyBack);
        // Sell always takes the colour that buy did not.
        EXPECT_EQ(back(*window.frameSell), c.buyBack == cyan ? red : cyan);
    }
}

TEST_F(RateMonWindowTest, AWindowThatCannotBeBuiltIsNeitherFiledNorKept)
{
    addContract(QStringLiteral("USDCHF"), QStringLiteral("1"), QStringLiteral("X"));
    for (const char *code : {"EURUSD", "USDCHF"}) { // no definition; a traded currency that is no number
        SCOPED_TRACE(code);
        // Both failures throw out of CreateRateMonInstance, and neither the form dictionary nor
        // the form registry keeps a half-built tile.
        EXPECT_THROW(CMsgHandler().CreateRateMonInstance(price(QString::fromLatin1(code), 1, 2)), RuntimeError);
        EXPECT_FALSE(g_RateMonFormDict.Exists(QString::fromLatin1(code)));
        EXPECT_EQ(Forms().find<Tile>(QString::fromLatin1(code)), nullptr);
    }
}

TEST_F(RateMonWindowTest, TheStatusLookIsSetForActiveAndSuspendedOnly)
{
    addContract(QStringLiteral("EURUSD"));
    CFxRecord record = price(QStringLiteral("EURUSD"), 1, 2);
    // Built suspended: the contract label is grey and both panels are disabled.
    record.setActiveOrSuspend(QStringLiteral("S"));
    Tile &window = build(record);
    EXPECT_EQ(fore(*window.lblContract), QColor(150, 150, 150));
    EXPECT_FALSE(window.frameBuy->isEnabled());
    EXPECT_FALSE(window.frameSell->isEnabled());

    // X is neither A nor S, so the look stays as it was.
    CMsgHandler().ChangeContractStatus(QStringLiteral("EURUSD"), QStringLiteral("X"));
    EXPECT_FALSE(window.frameBuy->isEnabled());
    // The ID's trailing space does not stop it finding the tile; A restores black text and enables
    // the panels.
    CMsgHandler().ChangeContractStatus(QStringLiteral("EURUSD "), QStringLiteral("A"));
    EXPECT_EQ(fore(*window.lblContract), QColor(Qt::black));
    EXPECT_TRUE(window.frameSell->isEnabled());
    CMsgHandler().ChangeContractStatus(QStringLiteral("GBPUSD"), QStringLiteral("S")); // no window: nothing
}

TEST_F(RateMonWindowTest, ATickReachesItsContractsWindowOnly)
{
    addContract(QStringLiteral("EURUSD"));
    addContract(QStringLiteral("GBPUSD"));
    Tile &eurusd = build(price(QStringLiteral("EURUSD"), 1.1, 1.2));
    Tile &gbpusd = build(price(QStringLiteral("GBPUSD"), 1.3, 1.4));

    CFxRecord tick = price(QStringLiteral("GBPUSD"), 1.3012, 1.3015);
    // Padded on both sides, with a leading space and a trailing NUL, yet it still reaches the
    // GBPUSD tile.
    tick.setContractID(QString::fromLatin1(" GBPUSD\0", 8));
    CAction::UpdateRateMon(tick);
    CAction::UpdateRateMon(price(QStringLiteral("USDCHF"), 9, 9)); // no window: nothing

    EXPECT_EQ(bidSide(gbpusd), QStringList({"1.3012", "1.3", "012"}));
    EXPECT_EQ(askSide(gbpusd), QStringList({"1.3015", "1.3", "015"}));
    EXPECT_EQ(gbpusd.lblHigh->text(), QStringLiteral("1.3112/15"));
    // EURUSD keeps the text it was built with.
    EXPECT_EQ(bidSide(eurusd), QStringList({"1.1000", "1.1", "000"}));
}

TEST_F(RateMonWindowTest, ANegativePriceLeavesWhatItFeedsAsItWas)
{
    addContract(QStringLiteral("EURUSD"));
    // Each case sends one tick: a negative bid leaves the bid side as it was, a negative ask
    // leaves the ask side, and a negative high ask leaves the high label, while the other fields
    // still update.
    const struct
    {
        double bid;
        double ask;
        double highAsk;
        bool bidShown;
        bool askShown;
        bool highShown;
    } cases[] = {
        {1.3, 1.4, 1.5, true, true, true},
        {-1, 1.4, 1.5, false, true, true},
        {1.3, -1, 1.5, true, false, true},
        {-1, -1, -1, false, false, false},
        {1.3, 1.4, -1, true, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.bid << " " << c.ask << " " << c.highAsk);
        // Cleared so that build files a new tile from the same 1.1/1.2 start in every case.
        g_RateMonFormDict.RemoveAll();
        Tile &window = build(price(QStringLiteral("EURUSD"), 1.1, 1.2));
        const QStringList bidBefore = bidSide(window);
        const QStringList askBefore = askSide(window);
        const QString highBefore = window.lblHigh->text();
        CFxRecord tick = price(QStringLiteral("EURUSD"), c.bid, c.ask);
        tick.setHighBid(1.45);
        tick.setHighAsk(c.highAsk);
        CAction::UpdateRateMon(tick);
        EXPECT_EQ(bidSide(window) == bidBefore, !c.bidShown);
        EXPECT_EQ(askSide(window) == askBefore, !c.askShown);
        EXPECT_EQ(window.lblHigh->text() == highBefore, !c.highShown);
        if (c.askShown) {
            // A taken ask shows 1.4 at the record's four decimals.
            EXPECT_EQ(askSide(window), QStringList({"1.4000", "1.4", "000"}));
        }
        Forms().unload<Tile>(QStringLiteral("EURUSD"));
    }
}

TEST_F(RateMonWindowTest, TheHiddenLabelsTurnGreenOnlyWhenTheBidRises)
{
    addContract(QStringLiteral("EURUSD"));
    Tile &window = build(price(QStringLiteral("EURUSD"), 1.1, 1.2));
    const QColor green(0, 160, 0);
    const QColor red(255, 0, 0);
    const struct
    {
        double bid;
        QColor colour;
    } ticks[] = {{1.1, red}, {1.1001, green}, {1.1, red}, {1.2, green}, {1.2, red}};
    for (const auto &t : ticks) {
        SCOPED_TRACE(t.bid);
        CAction::UpdateRateMon(price(QStringLiteral("EURUSD"), t.bid, 1.3));
        EXPECT_EQ(fore(*window.lblBid), t.colour);
        EXPECT_EQ(fore(*window.lblAsk), t.colour);
    }
    // Other decimals rewrite every text, even at the same prices.
    CAction::UpdateRateMon(price(QStringLiteral("EURUSD"), 1.2, 1.3, 2));
    // At two decimals 1.2 prints as 1.20, split into 1 and .20.
    EXPECT_EQ(bidSide(window), QStringList({"1.20", "1", ".20"}));
    EXPECT_EQ(window.lblLow->text(), QStringLiteral("1.19/29"));
}

TEST_F(RateMonWindowTest, ADoubleClickOnEitherPanelOpensTheTicketWithTheTypedLots)
{
    addContract(QStringLiteral("EURUSD"));
    addRate(price(QStringLiteral("EURUSD"), 1.1, 1.2));
    Tile &window = build(price(QStringLiteral("EURUSD"), 1.1, 1.2));
    window.Show();
    const struct
    {
        const char *lots;
        bool opens;
        const char *preset;
    } cases[] = {{"", false, ""}, {"abc", false, ""}, {"2.5", true, "2.5"}, {" 3 ", true, "3"}, {"0", true, ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lots);
        window.txtLots->setText(QString::fromLatin1(c.lots));
        // A label inside the buy panel and the sell panel itself both take the double-click.
        for (QWidget *panel : {static_cast<QWidget *>(window.lblBuyTail), static_cast<QWidget *>(window.frameSell)}) {
            // Unloaded first, so each find sees only the ticket this double-click opened.
            Forms().unload<frmAddTrade>();
            QTest::mouseDClick(panel, Qt::LeftButton);
            const frmAddTrade *ticket = Forms().find<frmAddTrade>();
            ASSERT_EQ(ticket && ticket->Visible(), c.opens);
            if (!c.opens)
                continue;
            EXPECT_EQ(ticket->l_Contract, QStringLiteral("EURUSD"));
            EXPECT_EQ(ticket->txtLots->text(), QString::fromLatin1(c.preset));
        }
    }
    EXPECT_EQ(m_boxes.count(), 0) << m_boxes.last().toStdString();

    // A suspended contract's panels take no double-click.
    Forms().unload<frmAddTrade>();
    CMsgHandler().ChangeContractStatus(QStringLiteral("EURUSD"), QStringLiteral("S"));
    QTest::mouseDClick(window.lblSelltail, Qt::LeftButton);
    EXPECT_EQ(Forms().find<frmAddTrade>(), nullptr);
}

} // namespace
