/*
 * Drives the add-order window the way a user does. CAction::Act_Init_AddOrder opens it, pick
 * chooses list entries, text is typed into the entries and the buttons are clicked. Each test then
 * reads the advice labels, the form's l_ fields, the message label and the requests that reached
 * the scripted socket, decoded by the test server's own decoder. The three contracts give a
 * normally quoted pair, an inverted one and a weight-dealt one, covering the 30-pip advice, the
 * side swap and the lots-to-kilogram conversion. A fixed Wednesday clock sets the expiry dates and
 * the time in error boxes.
 */
#include "DealingFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "SimCodePage.h"
#include "SimRequestDecoder.h"
#include "connection/MainSocket.h"
#include "core/CContractInfo.h"
#include "core/CFxRecord.h"
#include "dealing/frmAddOrder.h"
#include "platform/ComboBox.h"
#include "platform/PlainLabel.h"
#include "support/FakeWinsock.h"
#include "support/FixedClock.h"

namespace {

const QString InvalidInput = QStringLiteral("Invalid input, please check.");

// The order form over a store with three contracts: EURUSD quoted in its traded currency
// (type 1, 4 decimals), USDJPY the other way round (type 2, 2 decimals) and XAUUSD, dealt by
// weight. No distance parameters: 30 pips. Requests go to a scripted socket.
class AddOrderTest : public DealingFixture
{
protected:
    void SetUp() override
    {
        DealingFixture::SetUp();
        // The socket counts as connected and is installed as MainSocket before any form opens, so
        // submitted orders land in m_socket; TearDown removes it before the fixture's own
        // teardown.
        m_socket.simulateConnected();
        MainSocket::set(&m_socket);
        // Words M170 and G110 become the form's correction message and caption, which the tests
        // compare against.
        g_ServerTimeOffset = QStringLiteral("0");
        g_ClientCode = QStringLiteral("C001");
        g_WordDict.Add(QStringLiteral("M170"), InvalidInput);
        g_WordDict.Add(QStringLiteral("G110"), QStringLiteral("New Order"));
        // Each market gets a contract with its notation code and decimals, and a price with the
        // same decimals, so the bid and ask labels show that many places. The last argument is the
        // back-office code sent with the order.
        addMarket(QStringLiteral("EURUSD"), QStringLiteral("1"), 4, 1.2335, 1.2345, QStringLiteral("EU"));
        addMarket(QStringLiteral("USDJPY"), QStringLiteral("2"), 2, 150.10, 150.14, QString());
        addMarket(QStringLiteral("XAUUSD"), QStringLiteral("1"), 2, 2030.1, 2030.6, QStringLiteral("GOLD"));
        // Only XAUUSD gets a conversion factor, which the kilogram entry uses.
        g_ContractDict.Item(QStringLiteral("XAUUSD"))->setConvFactor(0.32151);
    }

    void TearDown() override
    {
        MainSocket::set(nullptr);
        DealingFixture::TearDown();
    }

    void addMarket(
        const QString &code, const QString &notation, int decimals, double bid, double ask, const QString &backOffice)
    {
        addContract(code, notation, QStringLiteral("1"));
        CContractInfo &contract = *g_ContractDict.Item(code);
        contract.setDecimalPlace(decimals);
        contract.setBoContractCode(backOffice);
        CFxRecord rate = price(code, bid, ask);
        rate.setPriceDecimalPlace(decimals);
        addRate(rate);
    }

    // The loaded form is reached through Forms(); once it unloads, the tests check isLoaded
    // instead of touching it.
    static frmAddOrder &form() { return Forms().get<frmAddOrder>(); }
    // "N" opens a new order with no position: zero lots and an empty contract, side and reference.
    static void openNewOrder() { CAction::Act_Init_AddOrder(QStringLiteral("N"), 0, QString(), QString(), QString()); }
    static void openClosingOrder(const QString &contract, const QString &side, double lots, const QString &ref)
    {
        // "Y" opens a closing order for the given position; the form takes the opposite side and
        // offers only that contract.
        CAction::Act_Init_AddOrder(QStringLiteral("Y"), lots, contract, side, ref);
    }
    // Chooses the entry as the user does: picked from the open list.
    static void pick(ComboBox &list, int index)
    {
        // Raising activated after setting the index makes the form react as to a pick from the
        // open list; setting the index alone does not stand for a user's choice.
        list.setCurrentIndex(index);
        emit list.activated(index);
    }

    static QString advice()
    {
        const frmAddOrder &order = form();
        // The three labels are joined by single spaces, so when all are empty the result is two
        // spaces, which is how a hidden OCO leg shows.
        return order.lblComparisionAction->Caption() + QLatin1Char(' ') + order.lblAdviceRate->Caption()
            + QLatin1Char(' ') + order.lblAskBid->Caption();
    }
    static QString ocoAdvice()
    {
        const frmAddOrder &order = form();
        return order.lblComparisionOCOAction->Caption() + QLatin1Char(' ') + order.lblAdviceOCORate->Caption()
            + QLatin1Char(' ') + order.lblOCOAskBid->Caption();
    }

    static void type(const QString &lots, const QString &rate, const QString &ocoRate = QString())
    {
        form().txtLots->setText(lots);
        form().txtRate->setText(rate);
        // The OCO rate is always written, empty by default, so a value from earlier in a test
        // cannot carry over.
        form().txtocoRate->setText(ocoRate);
    }

    // Every request sent, read back by the test server's own decoder.
    QList<SimRequest> sentRequests() const
    {
        QList<SimRequest> requests;
        const SimRequestDecoder decoder {SimCodePage()};
        for (const QByteArray &unit : m_socket.sends()) {
            // The first two bytes of each sent unit are the message id, low byte first, so 0x2A
            // 0x01 gives 42 + 256 = 298. The body for the decoder starts at byte 4, after bytes 2
            // and 3.
            const int id = quint8(unit.at(0)) | quint8(unit.at(1)) << 8;
            requests << decoder.decode(id, unit.mid(4));
        }
        return requests;
    }

    FixedClock m_clock {QDateTime(QDate(2024, 1, 10), QTime(9, 41, 7))}; // a Wednesday
    FakeWinsock m_socket;
};

TEST_F(AddOrderTest, ANewOrderOpensOnTheFirstContractAsALimitBuy)
{
    openNewOrder();
    frmAddOrder &order = form();

    // The three contracts are listed in the order added, and the first is selected.
    ASSERT_EQ(order.comboContract->ListCount(), 3);
    EXPECT_EQ(order.comboContract->List(2), QStringLiteral("XAUUSD"));
    EXPECT_EQ(order.comboContract->ListIndex(), 0);
    EXPECT_EQ(order.l_Contract, QStringLiteral("EURUSD"));
    EXPECT_EQ(order.l_IsOpenPos, QStringLiteral("N"));
    EXPECT_EQ(order.lblContractDis->Caption(), QStringLiteral("EURUSD"));
    EXPECT_EQ(order.lblBid->Caption(), QStringLiteral("1.2335"));
    EXPECT_EQ(order.comboOrderType->ListCount(), 3);
    EXPECT_EQ(order.comboOrderType->ListIndex(), 0);
    EXPECT_EQ(order.l_OrderType, QStringLiteral("L"));
    EXPECT_EQ(order.comboBuySell->ListIndex(), 0);
    EXPECT_EQ(order.l_BuySell, QStringLiteral("B"));
    // Blue text marks a buy; a sell turns orange, as the next test shows.
    EXPECT_EQ(order.comboBuySell->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_TRUE(order.optDO->isChecked());
    // Of the four expiry options only the day order and GTF are shown, with the day order checked.
    EXPECT_FALSE(order.optGTF->isHidden());
    EXPECT_TRUE(order.optGTC->isHidden());
    EXPECT_TRUE(order.optGTNYC->isHidden());
    EXPECT_TRUE(order.chkLockOrder->isEnabled());
    EXPECT_FALSE(order.chkLockOrder->isChecked());
    EXPECT_TRUE(order.txtocoRate->isHidden());
    EXPECT_TRUE(order.txtKg->isHidden());
    EXPECT_EQ(order.l_AllowUpdate, QStringLiteral("A"));
    // For a buy limit on EURUSD, ask 1.2345 less 30 pips of 0.0001 is 1.2315, and the rate must be
    // at or below it.
    EXPECT_EQ(advice(), QStringLiteral("< 1.2315 (Ask)"));
    EXPECT_EQ(ocoAdvice(), QStringLiteral("  "));
    EXPECT_EQ(order.Caption(), QStringLiteral("New Order"));
    EXPECT_TRUE(g_AddOrderOpen);
    EXPECT_EQ(m_boxes.count(), 0) << m_boxes.last().toStdString();
}

TEST_F(AddOrderTest, TheAdviceFollowsEveryChoice)
{
    openNewOrder();
    frmAddOrder &order = form();

    pick(*order.comboOrderType, 1); // buy stop
    // Ask 1.2345 plus 0.0030 gives 1.2375, and a buy stop must be at or above it.
    EXPECT_EQ(advice(), QStringLiteral("> 1.2375 (Ask)"));
    pick(*order.comboBuySell, 1); // sell stop
    // Sells compare with the bid: 1.2335 less 0.0030 gives 1.2305.
    EXPECT_EQ(advice(), QStringLiteral("< 1.2305 (Bid)"));
    EXPECT_EQ(order.comboBuySell->palette().color(QPalette::Text), QColor(255, 128, 0));
    pick(*order.comboOrderType, 0); // sell limit
    // Bid 1.2335 plus 0.0030 gives 1.2365.
    EXPECT_EQ(advice(), QStringLiteral("> 1.2365 (Bid)"));

    // Quoted the other way round, the sides swap: a buy limit compares with the bid.
    pick(*order.comboContract, 1);
    pick(*order.comboBuySell, 0);
    EXPECT_EQ(order.l_Contract, QStringLiteral("USDJPY"));
    EXPECT_EQ(order.lblBid->Caption(), QStringLiteral("150.1"));
    // USDJPY has 2 decimals, so 30 pips is 0.30: bid 150.10 plus 0.30 gives 150.4, and the buy
    // limit must be above it.
    EXPECT_EQ(advice(), QStringLiteral("> 150.4 (Bid)"));

    // One-cancels-other: an empty stop-rate entry, the stop leg advised on the other side.
    pick(*order.comboContract, 0);
    // A stop rate typed before the switch to one-cancels-other is cleared when the OCO entry
    // appears.
    order.txtocoRate->setText(QStringLiteral("1.3"));
    pick(*order.comboOrderType, 2);
    EXPECT_FALSE(order.txtocoRate->isHidden());
    EXPECT_TRUE(order.txtocoRate->text().isEmpty());
    EXPECT_EQ(advice(), QStringLiteral("< 1.2315 (Ask)"));
    // The stop leg gets the buy stop advice, 1.2375 against the ask, while the limit leg keeps
    // 1.2315.
    EXPECT_EQ(ocoAdvice(), QStringLiteral("> 1.2375 (Ask)"));
    pick(*order.comboOrderType, 1);
    // Leaving one-cancels-other hides the stop entry and blanks its advice again.
    EXPECT_TRUE(order.txtocoRate->isHidden());
    EXPECT_EQ(ocoAdvice(), QStringLiteral("  "));
    EXPECT_EQ(m_boxes.count(), 0) << m_boxes.last().toStdString();
}

TEST_F(AddOrderTest, StreamedPricesShowFormattedAndMoveTheAdvice)
{
    // With these two system settings the distance becomes 50 pips, taking ask 1.2345 down to
    // 1.2295.
    g_SystemInfoDict.Add(QStringLiteral("LimitOrderSettingByContract"), QStringLiteral("F"));
    g_SystemInfoDict.Add(QStringLiteral("LeastLimitOrderRatePipsDiff"), QStringLiteral("50"));
    openNewOrder();
    frmAddOrder &order = form();
    EXPECT_EQ(advice(), QStringLiteral("< 1.2295 (Ask)"));

    // Through the live price board: the order form takes the ticks of its contract alone.
    board();
    // An EURUSD tick updates both labels to four decimals and moves the advice: ask 1.2400 less
    // 0.0050 is 1.2350, shown as 1.235.
    CAction::Act_UpdatePriceRate(price(QStringLiteral("EURUSD"), 1.2300, 1.2400));
    EXPECT_EQ(order.lblBid->Caption(), QStringLiteral("1.2300"));
    EXPECT_EQ(order.lblAsk->Caption(), QStringLiteral("1.2400"));
    EXPECT_EQ(advice(), QStringLiteral("< 1.235 (Ask)"));
    // A USDJPY tick leaves the EURUSD form untouched, and l_AllowUpdate stays "A".
    CAction::Act_UpdatePriceRate(price(QStringLiteral("USDJPY"), 151, 152));
    EXPECT_EQ(order.lblAsk->Caption(), QStringLiteral("1.2400"));
    EXPECT_EQ(order.l_AllowUpdate, QStringLiteral("A"));
    EXPECT_EQ(m_boxes.count(), 0) << m_boxes.last().toStdString();
}

TEST_F(AddOrderTest, AClosingOrderTakesThePositionAndLocksContractSideAndLock)
{
    // A sell position on USDJPY gives a buy order, and the contract list holds only USDJPY.
    openClosingOrder(QStringLiteral("USDJPY"), QStringLiteral("S"), 2, QStringLiteral("P-7"));
    frmAddOrder &first = form();
    EXPECT_EQ(first.l_BuySell, QStringLiteral("B"));
    EXPECT_EQ(first.comboContract->ListCount(), 1);

    // Prepared again while open: a fresh window with the second position's values.
    openClosingOrder(QStringLiteral("EURUSD"), QStringLiteral("B"), 2.5, QStringLiteral("P-9"));
    frmAddOrder &order = form();
    EXPECT_EQ(order.comboContract->ListCount(), 1);
    EXPECT_EQ(order.comboContract->Text(), QStringLiteral("EURUSD"));
    EXPECT_EQ(order.comboOrderType->ListCount(), 3);
    EXPECT_EQ(order.comboBuySell->ListCount(), 2);
    EXPECT_EQ(order.l_BuySell, QStringLiteral("S"));
    EXPECT_EQ(order.l_IsOpenPos, QStringLiteral("Y"));
    EXPECT_EQ(order.l_RefNum, QStringLiteral("P-9"));
    EXPECT_EQ(order.l_RefNumLots, 2.5);
    // Lots start at the position's 2.5 and stay editable, while contract, side and lock are
    // disabled, so only the order type is left to choose.
    EXPECT_EQ(order.txtLots->text(), QStringLiteral("2.5"));
    EXPECT_TRUE(order.txtLots->isEnabled());
    EXPECT_FALSE(order.comboContract->isEnabled());
    EXPECT_FALSE(order.comboBuySell->isEnabled());
    EXPECT_FALSE(order.chkLockOrder->isEnabled());
    EXPECT_TRUE(order.comboOrderType->isEnabled());
    EXPECT_EQ(order.l_OrderType, QStringLiteral("L"));
    // A sell limit on EURUSD compares with the bid: 1.2335 plus 30 pips gives 1.2365.
    EXPECT_EQ(advice(), QStringLiteral("> 1.2365 (Bid)"));

    // A logon clears the open flag; a window still loaded is made afresh all the same.
    g_AddOrderOpen = false;
    openNewOrder();
    EXPECT_EQ(form().comboContract->ListCount(), 3);
    EXPECT_EQ(form().comboOrderType->ListCount(), 3);
    EXPECT_TRUE(form().comboContract->isEnabled());
    EXPECT_EQ(m_boxes.count(), 0) << m_boxes.last().toStdString();
}

TEST_F(AddOrderTest, OkChecksTheEntriesThenSendsOneOrderAndCloses)
{
    struct Case
    {
        const char *name;
        int orderType; // list position
        int side;
        const char *lots;
        const char *rate;
        const char *ocoRate;
        bool sent; // otherwise the form asks for a correction and stays open
    };
    // Buy on EURUSD, ask 1.2345, 30 pips: limit at most 1.2315, stop at least 1.2375.
    const Case cases[] = {
        {"limit at the advice", 0, 0, "1.5", "1.2315", "", true},
        {"limit with fewer decimals", 0, 0, "1", "1.23", "", true},
        {"limit too near the market", 0, 0, "1.5", "1.2316", "", false},
        {"two decimals of lots", 0, 0, "1.25", "1.2315", "", false},
        {"no lots", 0, 0, "0", "1.2315", "", false},
        {"negative lots", 0, 0, "-1", "1.2315", "", false},
        {"lots that are no number", 0, 0, "one", "1.2315", "", false},
        {"more decimals than the prices", 0, 0, "1", "1.23146", "", false},
        {"negative rate", 0, 0, "1", "-1.2315", "", false},
        {"stop at the advice", 1, 0, "1", "1.2375", "", true},
        {"stop too near", 1, 0, "1", "1.2374", "", false},
        {"sell limit above the bid", 0, 1, "1", "1.2365", "", true},
        {"one-cancels-other", 2, 0, "1", "1.2315", "1.2375", true},
        {"one-cancels-other, stop leg too near", 2, 0, "1", "1.2315", "1.2374", false},
        {"one-cancels-other without a stop rate", 2, 0, "1", "1.2315", "", false},
        {"one-cancels-other, stop rate zero", 2, 0, "1", "1.2315", "0", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no recorded sends and a freshly opened form, so it cannot see the
        // previous case's request or entries.
        m_socket.clearSent();
        openNewOrder();
        pick(*form().comboOrderType, c.orderType);
        pick(*form().comboBuySell, c.side);
        type(QLatin1String(c.lots), QLatin1String(c.rate), QLatin1String(c.ocoRate));
        // The mouse click runs the form's own checks before anything is sent.
        QTest::mouseClick(form().btnSubmit, Qt::LeftButton);

        // A refused case must send nothing, keep the form loaded and show the M170 text.
        if (!c.sent) {
            EXPECT_TRUE(m_socket.sends().isEmpty());
            ASSERT_TRUE(Forms().isLoaded<frmAddOrder>());
            EXPECT_EQ(form().lblMessage->Caption(), InvalidInput);
            EXPECT_EQ(form().txtLots->text(), QLatin1String(c.lots)); // kept as typed
            continue;
        }
        // An accepted order unloads the form and clears g_AddOrderOpen, and exactly one request
        // goes out.
        EXPECT_FALSE(Forms().isLoaded<frmAddOrder>());
        EXPECT_FALSE(g_AddOrderOpen);
        const QList<SimRequest> requests = sentRequests();
        ASSERT_EQ(requests.size(), 1);
        const SimRequest &request = requests.first();
        EXPECT_EQ(request.name, QStringLiteral("AddNewOrderRequest"));
        // Anything the decoder could not read cleanly is joined into the failure message.
        EXPECT_TRUE(request.problems.isEmpty()) << request.problems.join(QStringLiteral("; ")).toStdString();
        EXPECT_EQ(request.text(QStringLiteral("ClientCode")), QStringLiteral("C001"));
        // The order-type code is indexed by list position (0 gives L, 1 S and 2 O), and the side
        // likewise gives B or S.
        EXPECT_EQ(request.text(QStringLiteral("OrderTypeCode")), QString(QLatin1Char("LSO"[c.orderType])));
        EXPECT_EQ(request.text(QStringLiteral("ContractFx")), QStringLiteral("EURUSD"));
        EXPECT_EQ(request.text(QStringLiteral("BuySellCode")), QString(QLatin1Char("BS"[c.side])));
        EXPECT_EQ(request.number(QStringLiteral("Lots")), QByteArray(c.lots).toDouble());
        EXPECT_EQ(request.number(QStringLiteral("Rate")), QByteArray(c.rate).toDouble());
        // An order that is not one-cancels-other sends a stop rate of 0.
        EXPECT_EQ(
            request.number(QStringLiteral("OcoStopRate")), c.orderType == 2 ? QByteArray(c.ocoRate).toDouble() : 0);
        // EU is EURUSD's back-office code from the fixture; an unlocked new order sends "N" and no
        // position reference.
        EXPECT_EQ(request.text(QStringLiteral("BoContractCode")), QStringLiteral("EU"));
        EXPECT_EQ(request.text(QStringLiteral("isLockTrade")), QStringLiteral("N"));
        EXPECT_TRUE(request.text(QStringLiteral("RefNum")).isEmpty());
        EXPECT_EQ(request.number(QStringLiteral("TriggerOrder")), 0);
    }
    EXPECT_EQ(m_boxes.count(), 0) << m_boxes.last().toStdString();
}

TEST_F(AddOrderTest, ExpiryLockAndBackOfficeCodeOfTheRequest)
{
    struct Case
    {
        // Points to one of the form's radio-button members, so each case checks a different expiry
        // option.
        QRadioButton *frmAddOrder::*option;
        const char *mode;
        const char *expiry; // the server's reading of the expiry date
    };
    // Wednesday 09:41 with the day ending at 04:00: a day order ends Thursday 03:59:59, good
    // till Friday the Saturday after; the hidden modes carry no date.
    const Case cases[] = {
        {&frmAddOrder::optDO, "D", "2024-01-11T03:59:59"},
        {&frmAddOrder::optGTF, "G", "2024-01-13T03:59:59"},
        {&frmAddOrder::optGTC, "C", ""},
        {&frmAddOrder::optGTNYC, "U", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        m_socket.clearSent();
        openNewOrder();
        pick(*form().comboContract, 2); // no rate dictionary entry is needed for the code: XAUUSD has one
        (form().*c.option)->setChecked(true);
        // Even the hidden GTC and GTNYC options are checked in code just above, which is how their
        // modes get sent; the lock box is ticked in every case.
        form().chkLockOrder->setChecked(true);
        // XAUUSD has 2 decimals, so the buy-limit advice is ask 2030.6 less 0.30, which is 2030.3,
        // and 2000 passes.
        type(QStringLiteral("1"), QStringLiteral("2000"));
        form().btnSubmit->click();

        const QList<SimRequest> requests = sentRequests();
        ASSERT_EQ(requests.size(), 1);
        EXPECT_EQ(requests.first().text(QStringLiteral("ExpiryMode")), QLatin1String(c.mode));
        // A date that is invalid or falls in 1900 or earlier, such as the OLE epoch, counts as no
        // date.
        const QDateTime expiry = requests.first().dateTime(QStringLiteral("ExpiryDate"));
        EXPECT_EQ(expiry.isValid() && expiry.date().year() > 1900
                ? expiry.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
                : QString(),
            QLatin1String(c.expiry));
        // A new order sends the ticked lock as "Y", unlike the closing order below.
        EXPECT_EQ(requests.first().text(QStringLiteral("isLockTrade")), QStringLiteral("Y"));
        EXPECT_EQ(requests.first().text(QStringLiteral("BoContractCode")), QStringLiteral("GOLD"));
    }
}

TEST_F(AddOrderTest, AClosingOrderCarriesAtMostThePositionsLots)
{
    openClosingOrder(QStringLiteral("EURUSD"), QStringLiteral("S"), 2, QStringLiteral("P-7"));
    form().chkLockOrder->setChecked(true); // cannot be ticked by the user; never sent for a closing order
    type(QStringLiteral("2.5"), QStringLiteral("1.2315"));
    form().btnSubmit->click();
    // The position holds 2 lots, so 2.5 is refused with the limit in the message and nothing is
    // sent.
    EXPECT_EQ(form().lblMessage->Caption(), QStringLiteral("Please Enter Lots <= 2"));
    EXPECT_TRUE(m_socket.sends().isEmpty());

    // 1.5 lots is within the position's 2, so the order goes out.
    form().txtLots->setText(QStringLiteral("1.5"));
    form().btnSubmit->click();
    const QList<SimRequest> requests = sentRequests();
    ASSERT_EQ(requests.size(), 1);
    // The position was a sell, so the order buys, and RefNum carries the position reference.
    EXPECT_EQ(requests.first().text(QStringLiteral("BuySellCode")), QStringLiteral("B"));
    EXPECT_EQ(requests.first().number(QStringLiteral("Lots")), 1.5);
    EXPECT_EQ(requests.first().text(QStringLiteral("RefNum")), QStringLiteral("P-7"));
    EXPECT_EQ(requests.first().text(QStringLiteral("isLockTrade")), QStringLiteral("N"));
    EXPECT_FALSE(Forms().isLoaded<frmAddOrder>());
}

TEST_F(AddOrderTest, ARateTooLargeForTheServerIsAskedToBeCorrectedWithoutAnErrorBox)
{
    openNewOrder();
    pick(*form().comboOrderType, 1); // buy stop: any high rate follows the advice
    // 300000 meets the stop advice of at least 1.2375 yet is refused before sending, with the
    // usual correction message and no error box.
    type(QStringLiteral("1"), QStringLiteral("300000"));
    form().btnSubmit->click();
    EXPECT_EQ(form().lblMessage->Caption(), InvalidInput);
    EXPECT_TRUE(m_socket.sends().isEmpty());
    EXPECT_EQ(m_boxes.count(), 0) << m_boxes.last().toStdString();
}

TEST_F(AddOrderTest, LotsAndKilogramsFollowEachOtherByTheContractsFactor)
{
    openNewOrder();
    frmAddOrder &order = form();
    pick(*order.comboContract, 2);
    order.comboContract_LostFocus();
    // Picking XAUUSD and leaving the list takes its factor 0.32151 into l_ConvRate.
    EXPECT_EQ(order.l_ConvRate, 0.32151);

    order.txtLots->setText(QStringLiteral("1"));
    // Lots become kilograms by dividing by the factor: 1 / 0.32151.
    order.txtLots_LostFocus();
    EXPECT_EQ(order.txtKg->text(), QStringLiteral("3.11032")); // 3.110323..., 5 decimals
    order.txtKg->setText(QStringLiteral("10"));
    // Kilograms become lots by multiplying by the factor: 10 × 0.32151.
    order.txtKg_LostFocus();
    EXPECT_EQ(order.txtLots->text(), QStringLiteral("3.215")); // 3.2151, 3 decimals

    // A lots text that is no number converts nothing and stays.
    order.txtLots->setText(QStringLiteral("1x"));
    order.txtLots_LostFocus();
    EXPECT_EQ(order.txtLots->text(), QStringLiteral("1x"));
    EXPECT_EQ(order.txtKg->text(), QStringLiteral("10"));

    // A contract without a factor keeps the last one taken; one with a factor of 0 converts nothing.
    pick(*order.comboContract, 0);
    order.comboContract_LostFocus();
    // EURUSD has no factor set, so l_ConvRate reads 0 and 2 lots leave the kilogram entry at 10.
    EXPECT_EQ(order.l_ConvRate, 0.0);
    order.txtLots->setText(QStringLiteral("2"));
    order.txtLots_LostFocus();
    EXPECT_EQ(order.txtKg->text(), QStringLiteral("10"));
    EXPECT_EQ(m_boxes.count(), 0) << m_boxes.last().toStdString();
}

TEST_F(AddOrderTest, WithoutPricesThePreparationReportsAndTheFormStaysEmpty)
{
    // A closing order for a contract without a price: the labels stay empty and the advice
    // display reports each time it runs.
    openClosingOrder(QStringLiteral("GBPUSD"), QStringLiteral("B"), 1, QStringLiteral("P-1"));
    // The price labels stay empty, and l_AllowUpdate is "S" instead of the "A" of a priced
    // contract.
    EXPECT_TRUE(form().lblBid->Caption().isEmpty());
    EXPECT_EQ(form().l_AllowUpdate, QStringLiteral("S"));
    ASSERT_GT(m_boxes.count(), 0);
    for (const QString &text : m_boxes.texts())
        EXPECT_TRUE(
            text.startsWith(QStringLiteral("Error Detected: Class = CAction, Sub = Act_DisplayAdvice_AddOrder()  ")))
            << text.toStdString();
    // Without a price, a submit still ends in the correction message rather than a request.
    type(QStringLiteral("1"), QStringLiteral("1.2"));
    form().btnSubmit->click();
    EXPECT_EQ(form().lblMessage->Caption(), InvalidInput);

    // With no rates at all a new order cannot choose a contract.
    m_boxes.clear();
    // With the rate dictionary empty there is no contract to list: one box comes from
    // Act_Init_AddOrder, and the form stays loaded with empty contract and order-type lists.
    g_RateDict.RemoveAll();
    openNewOrder();
    EXPECT_EQ(m_boxes.texts(),
        QStringList {QStringLiteral("Error Detected: Class = CAction, Sub = Act_Init_AddOrder()  09:41:07")});
    EXPECT_TRUE(Forms().isLoaded<frmAddOrder>());
    EXPECT_EQ(form().comboContract->ListCount(), 0);
    EXPECT_EQ(form().comboOrderType->ListCount(), 0);
}

TEST_F(AddOrderTest, CloseUnloadsAndStopsThePrices)
{
    openNewOrder();
    // Close unloads the form and clears g_AddOrderOpen, and a later EURUSD tick does not bring it
    // back.
    form().btnClose->click();
    EXPECT_FALSE(Forms().isLoaded<frmAddOrder>());
    EXPECT_FALSE(g_AddOrderOpen);
    CAction::Act_UpdatePriceRate(price(QStringLiteral("EURUSD"), 1.2300, 1.2400));
    EXPECT_FALSE(Forms().isLoaded<frmAddOrder>());
    EXPECT_EQ(m_boxes.count(), 0) << m_boxes.last().toStdString();
}

} // namespace
