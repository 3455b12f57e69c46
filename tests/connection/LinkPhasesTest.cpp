// The phases of one connection over the scripted socket: heartbeat, link lost, reconnection,
// re-logon, reload and Disconnect, with every timer fired by hand.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include "MainWindowFixture.h"
#include "app/CAction.h"
#include "blotters/frmViewAllOpenPos.h"
#include "blotters/frmViewInactiveOrders.h"
#include "blotters/frmViewInactiveTraders.h"
#include "blotters/frmViewOrderApproval.h"
#include "blotters/frmViewOrders.h"
#include "blotters/frmViewTraders.h"
#include "connection/CMsgSender.h"
#include "connection/LinkWindow.h"
#include "connection/MainMenu.h"
#include "connection/MessageId.h"
#include "connection/UnitReader.h"
#include "connection/frmChangePassword.h"
#include "connection/frmLoading.h"
#include "connection/frmLogin.h"
#include "connection/frmMain.h"
#include "connection/frmMsgbox.h"
#include "core/CContractInfo.h"
#include "core/CFxRecord.h"
#include "core/COpenPosition.h"
#include "core/Global.h"
#include "dealing/frmAddOrder.h"
#include "dealing/frmAddTrade.h"
#include "dealing/frmPriceFeed.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/Chance.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/ImageList.h"
#include "platform/MenuRegistry.h"
#include "platform/MsgBox.h"
#include "platform/PlainLabel.h"
#include "platform/RecordSetType.h"
#include "platform/StatusBar.h"
#include "platform/Timer.h"
#include "portfolio/FrmClientEnquiry.h"
#include "portfolio/frmNews.h"
#include "portfolio/frmRateMonList.h"
#include "support/FakeWinsock.h"

namespace {

// A header-only heartbeat: id 0xC7 and a body length of zero.
const QByteArray kHeartBeatUnit("\xC7\x00\x00\x00", 4);
const QString kNetworkProblem
    = QStringLiteral("Network has problem, please hit Disconnect in menu bar and Login again.");

// Frames a body as the server would: the id and the body length as 16-bit values, then the body.
QByteArray unitBytes(MessageId id, const QByteArray &body = QByteArray())
{
    ByteWriter unit;
    unit.int16(static_cast<qint16>(id)).int16(static_cast<qint16>(body.size())).bytes(body);
    return unit.data();
}

// Adds one record with a single field set, which is enough for a record count or a grid row.
void addRow(RecordSet &records, const QString &field, const QVariant &value)
{
    records.AddNew();
    records.SetValue(field, value);
    records.Update();
}

class LinkPhasesTest : public MainWindowTest
{
protected:
    void receive(MessageId id, const QByteArray &body = QByteArray()) { socket->feed(unitBytes(id, body)); }

    // The ids of the units sent since the last call.
    QList<int> takeSentIds()
    {
        QList<int> ids;
        for (const QByteArray &unit : socket->sends())
            ids.append(ByteReader(unit).uint16At(0));
        socket->clearSent();
        return ids;
    }

    // Leaves the link connected after the logon, with no reply received yet.
    void connectAndLogOn()
    {
        startUp();
        logOn(QStringLiteral("demo"), QStringLiteral("demo123"));
        socket->simulateConnected();
    }

    // Feeds the end of each start-up list in order. One EURUSD rate is put straight into the store
    // while the rate list is open, and the day reply carries the OLE date 45366.5.
    void runStartUpDownload()
    {
        receive(MessageId::ContractInfoListEnd);
        receive(MessageId::FxRateListBegin);
        auto rate = std::make_shared<CFxRecord>();
        rate->setContractID(QStringLiteral("EURUSD"));
        CAction::Act_AddRateDict(rate, g_PriceRS);
        receive(MessageId::FxRateListEnd);
        receive(MessageId::SystemInfoListEnd);
        receive(MessageId::ActiveTradeListEnd);
        receive(MessageId::ActiveOrderListEnd);
        receive(MessageId::OpenPositionListEnd);
        receive(MessageId::OrderApprovalListEnd);
        ByteWriter day;
        day.oleDate(45366.5);
        receive(MessageId::SystemDayReply, day.data());
    }

    // A test that starts here is live with data loaded, has seen no boxes, and has nothing
    // recorded as sent.
    void goLive()
    {
        connectAndLogOn();
        receive(MessageId::LogonAccepted);
        runStartUpDownload();
        ASSERT_TRUE(g_InitialDataLoaded);
        ASSERT_EQ(boxes.texts(), QStringList());
        socket->clearSent();
    }

    // The number is the socket error. These tests use 10054 while live, which shows M141, and
    // 10053 during the download, which shows M140.
    void loseLink(int number) { socket->simulateError(number, QStringLiteral("Connection lost")); }

    QString sharedMessage()
    {
        const frmMsgbox *window = forms.registry().find<frmMsgbox>();
        // Gives an empty string unless the shared message window is loaded and visible, so a
        // hidden leftover window does not count.
        return window && window->Visible() ? window->txtMsg->Caption() : QString();
    }

    // One '+' or '-' per main menu entry in list order, so comparing two strings shows whether any
    // entry's enabled state changed.
    QString menuStates() const
    {
        QString states;
        for (const MainMenuEntry &entry : mainMenuEntries())
            states += main->menus->Enabled(entry.name) ? QLatin1Char('+') : QLatin1Char('-');
        return states;
    }

    template<typename T> bool isLoaded() { return forms.registry().template isLoaded<T>(); }
    // Compares the images, not the pixmap objects, of status panel 2 and the image list's picture.
    bool linkPictureIs(int picture) const
    {
        return main->sbrStatus->panelPicture(2).toImage() == main->MasterImageList->picture(picture).toImage();
    }
};

TEST_F(LinkPhasesTest, TheFourthUnansweredHeartBeatWarnsInAWindowOfItsOwnAndAReplyStartsTheCountAgain)
{
    connectAndLogOn();
    socket->clearSent();
    Timer &heartBeat = *main->tmrHeartBeat;
    // Every message window but the shared one (whose key is empty) is a warning.
    const auto warnings = [this] {
        QStringList keys = forms.registry().keys<frmMsgbox>();
        keys.removeAll(QString());
        keys.sort();
        return keys;
    };

    // Three unanswered beats send three heartbeats and raise no warning.
    for (int beat = 1; beat <= 3; ++beat)
        heartBeat.fire();
    EXPECT_EQ(socket->sends(), QList<QByteArray>(3, kHeartBeatUnit));
    EXPECT_EQ(warnings(), QStringList());

    // The fourth beat raises the warning in a keyed window of its own and sets the count back to
    // 0.
    heartBeat.fire();
    ASSERT_EQ(warnings().size(), 1);
    const QString firstKey = warnings().first();
    const frmMsgbox &warning = forms.registry().get<frmMsgbox>(firstKey);
    EXPECT_TRUE(warning.Visible());
    EXPECT_EQ(warning.txtMsg->Caption(), QStringLiteral("The Network is unstable, please check the connection."));
    EXPECT_FALSE(isLoaded<frmMsgbox>()) << "the shared window keeps its own message";
    EXPECT_EQ(g_HeartBeatCount, 0);

    // Four more unanswered beats: a second warning in a new window, the first one left as it was.
    for (int beat = 1; beat <= 4; ++beat)
        heartBeat.fire();
    ASSERT_EQ(warnings().size(), 2);
    for (const QString &key : warnings())
        EXPECT_TRUE(forms.registry().get<frmMsgbox>(key).Visible()) << key.toStdString();

    // Two beats, a reply, then three more: still below the fourth unanswered one.
    for (const QString &key : warnings())
        forms.registry().get<frmMsgbox>(key).cmdOK->click();
    // Closing both warnings with OK unloads them.
    EXPECT_EQ(warnings(), QStringList());
    heartBeat.fire();
    heartBeat.fire();
    // The reply resets the count to 0, so the next three beats reach 3 and raise no warning.
    receive(MessageId::HeartBeatReply);
    EXPECT_EQ(g_HeartBeatCount, 0);
    for (int beat = 1; beat <= 3; ++beat)
        heartBeat.fire();
    EXPECT_EQ(warnings(), QStringList());
    EXPECT_EQ(g_HeartBeatCount, 3);
    EXPECT_EQ(boxes.texts(), QStringList());
}

TEST_F(LinkPhasesTest, AHeartBeatTickOnAClosingOrBrokenSocketReportsM139WithoutStacking)
{
    // The closing and error states report M139, and the closed and connecting states report
    // nothing.
    const struct
    {
        int state;
        bool reports;
    } cases[] = {{SocketControl::ClosingState, true}, {SocketControl::ErrorState, true},
        {SocketControl::ClosedState, false}, {SocketControl::ConnectingState, false}};
    startUp();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.state);
        socket->setState(c.state);
        boxes.clear();
        // Unloaded so that each case starts without a shared window.
        forms.registry().unload<frmMsgbox>();
        // The user is away: the timer comes round again while the box is still open.
        bool nextTickRan = true;
        // The recorder fires the timer again while the box is up. If fire() returns false, the
        // inner tick did not run.
        boxes.onShow([&](const QString &) { nextTickRan = main->tmrHeartBeat->fire(); });

        EXPECT_TRUE(main->tmrHeartBeat->fire());

        EXPECT_EQ(boxes.texts(), c.reports ? QStringList {word("M139")} : QStringList());
        if (c.reports) {
            EXPECT_EQ(boxes.titles(), QStringList {"Velmora"});
            EXPECT_FALSE(nextTickRan);
        }
        EXPECT_EQ(sharedMessage(), c.reports ? word("M139") : QString());
        // No heartbeat goes out on a socket that is not connected, the timer stays on for the next
        // beat, and no reconnection starts.
        EXPECT_TRUE(socket->sends().isEmpty());
        EXPECT_TRUE(main->tmrHeartBeat->isEnabled());
        EXPECT_FALSE(main->tmrReConnect->isEnabled()) << "no reconnection is started";
    }
}

TEST_F(LinkPhasesTest, TheTimersBoxesDoNotStackOnABoxAlreadyOpen)
{
    startUp();
    socket->setState(SocketControl::ClosingState);
    main->l_Reconnect = 41; // past the last attempt
    // With the reconnect timer on and attempts used up, its tick would show the network-problem
    // box.
    main->tmrReConnect->setEnabled(true);
    bool ticksRan = false;
    // While another box is open, both timers tick, yet only that box is recorded: neither M139 nor
    // the network-problem box is stacked on it.
    boxes.onShow([&](const QString &text) {
        if (text == QLatin1String("open"))
            ticksRan = main->tmrHeartBeat->fire() && main->tmrReConnect->fire();
    });
    MsgBox::Show(QStringLiteral("open"));
    EXPECT_TRUE(ticksRan);
    EXPECT_EQ(boxes.texts(), QStringList {"open"});
}

TEST_F(LinkPhasesTest, AResetWhileLiveGreysTheBoardAndReloadsAfterTheReLogon)
{
    goLive();
    frmViewTraders &trades = forms.registry().get<frmViewTraders>();
    // A grid row with no record behind it, to show that rows survive the loss until the reload
    // replaces them.
    trades.gridViewTraders->AddItem(QStringLiteral("5"), 1);
    addRow(*g_ActiveTradesRS, QStringLiteral("TradeNum"), 5);
    addRow(*g_ActiveOrdersRS, QStringLiteral("OrderNum"), 6);
    addRow(*g_InactiveTradesRS, QStringLiteral("TradeNum"), 4);
    // The day end and server offset get values that the reload must leave alone.
    g_SystemInfoDict.Set(QStringLiteral("DayEndTime"), QStringLiteral("05:00"));
    g_ServerTimeOffset = QStringLiteral("42");
    forms.registry().show<frmAddTrade>();
    forms.registry().show<frmAddOrder>();
    forms.registry().show<FrmClientEnquiry>();
    // Opening the enquiry sends its request. It is taken out here so that later checks see only
    // the link's units.
    EXPECT_EQ(takeSentIds(), QList<int> {int(MessageId::ClientEnquiryRequest)});
    // A day-trade row for the enquiry's unload to empty.
    addRow(*g_DayTradeRS, QStringLiteral("Rate"), 1.5);
    const int connectsBefore = socket->connectCount();

    loseLink(10054);

    EXPECT_EQ(sharedMessage(), word("M141") + QStringLiteral(" Connection lost"));
    EXPECT_TRUE(g_Reconnecting);
    EXPECT_EQ(g_PriceUpdateMode, QStringLiteral("S"));
    EXPECT_EQ(socket->State(), SocketControl::ClosedState);
    EXPECT_TRUE(linkPictureIs(2));
    EXPECT_FALSE(main->tmrHeartBeat->isEnabled());
    EXPECT_TRUE(main->tmrReConnect->isEnabled());
    // Every place that starts trading is greyed: grids, history searches, and the order, enquiry
    // and password menus. The rate price menu stays on.
    EXPECT_FALSE(forms.registry().get<frmPriceFeed>().gridPriceFeed->isEnabled());
    EXPECT_FALSE(forms.registry().get<frmViewAllOpenPos>().gridViewAllOpenPos->isEnabled());
    EXPECT_FALSE(forms.registry().get<frmViewInactiveOrders>().btnSearch->isEnabled());
    EXPECT_FALSE(forms.registry().get<frmViewInactiveTraders>().btnSearch->isEnabled());
    for (const char *entry : {"mnuAddNewOrder", "mnuClientEnquiry", "mnuChangePassword"})
        EXPECT_FALSE(main->menus->Enabled(QLatin1String(entry))) << entry;
    EXPECT_TRUE(main->menus->Enabled(QStringLiteral("mnuRatePrice")));
    EXPECT_FALSE(isLoaded<frmAddTrade>());
    EXPECT_FALSE(isLoaded<frmAddOrder>());
    EXPECT_FALSE(isLoaded<FrmClientEnquiry>());
    EXPECT_EQ(g_DayTradeRS->RecordCount(), 0) << "emptied by the enquiry's unload";
    EXPECT_EQ(g_ActiveTradesRS->RecordCount(), 0);
    EXPECT_EQ(g_ActiveOrdersRS->RecordCount(), 0);
    EXPECT_EQ(trades.gridViewTraders->TextMatrix(1, 0), QStringLiteral("5")) << "rows kept until the reload";
    // Prices and history are held.
    EXPECT_EQ(g_RateDict.Count(), 1);
    EXPECT_EQ(g_PriceRS->RecordCount(), 1);
    EXPECT_EQ(g_InactiveTradesRS->RecordCount(), 1);

    // Each tick counts one attempt out of 40 and starts one connect.
    main->tmrReConnect->fire();
    EXPECT_EQ(sharedMessage(), word("M142") + QStringLiteral(" 1 / 40"));
    EXPECT_EQ(socket->connectCount(), connectsBefore + 1);
    main->tmrReConnect->fire();
    EXPECT_EQ(sharedMessage(), word("M142") + QStringLiteral(" 2 / 40"));

    // The reopened link sends a re-logon, not a logon.
    socket->simulateConnected();
    EXPECT_EQ(takeSentIds(), QList<int> {int(MessageId::ReLogonToServer)});
    // A logon's replies do not answer a re-logon: a refusal would end the reconnection.
    const int boxesBefore = boxes.count();
    // Neither logon reply is taken as the re-logon's answer: nothing is sent, the link stays up,
    // the timer keeps running, and no box appears.
    receive(MessageId::LogonFailed);
    receive(MessageId::LogonAccepted);
    EXPECT_EQ(takeSentIds(), QList<int>());
    EXPECT_EQ(socket->State(), SocketControl::ConnectedState);
    EXPECT_TRUE(main->tmrReConnect->isEnabled());
    EXPECT_EQ(boxes.count(), boxesBefore);
    // Only ReLogonAccepted ends the reconnection. M147 is shown, the heartbeat timer is back on,
    // the reconnect timer is off, and prices are requested first.
    receive(MessageId::ReLogonAccepted);
    EXPECT_EQ(sharedMessage(), word("M147"));
    EXPECT_FALSE(main->tmrReConnect->isEnabled());
    EXPECT_TRUE(main->tmrHeartBeat->isEnabled());
    EXPECT_EQ(g_PriceUpdateMode, QStringLiteral("A")) << "prices tick again at once";
    EXPECT_EQ(takeSentIds(), QList<int> {int(MessageId::FxPriceRequest)});

    // The rows added before each list end are what that list's grid shows after the reload.
    receive(MessageId::FxRateListBegin);
    receive(MessageId::FxRateListEnd);
    addRow(*g_ActiveTradesRS, QStringLiteral("TradeNum"), 7);
    addRow(*g_ActiveTradesRS, QStringLiteral("TradeNum"), 8);
    receive(MessageId::ActiveTradeListEnd);
    addRow(*g_ActiveOrdersRS, QStringLiteral("OrderNum"), 9);
    receive(MessageId::ActiveOrderListEnd);
    COpenPosition position;
    position.setReferenceID(QStringLiteral("P1"));
    position.setContractFx(QStringLiteral("EURUSD"));
    CAction::Act_Add_ViewAllOpenPosToRS(position);
    receive(MessageId::OpenPositionListEnd);
    receive(MessageId::OrderApprovalListEnd);

    // The reload asks again for trades, orders, positions and approvals, in that order.
    EXPECT_EQ(takeSentIds(),
        (QList<int> {int(MessageId::ActiveTradeRecoveryRequest), int(MessageId::ActiveOrderRecoveryRequest),
            int(MessageId::OpenPositionsRecoveryRequest), int(MessageId::OrderApprovalRequest)}))
        << "no contract, parameter or clock request";
    EXPECT_FALSE(g_Reconnecting);
    const FlexGrid &tradeGrid = *trades.gridViewTraders;
    EXPECT_EQ(tradeGrid.Rows(), 4);
    EXPECT_EQ(tradeGrid.TextMatrix(1, 0), QStringLiteral("8")) << "the last record on top";
    EXPECT_EQ(tradeGrid.TextMatrix(2, 0), QStringLiteral("7"));
    EXPECT_EQ(forms.registry().get<frmViewOrders>().gridViewOrders->TextMatrix(1, 0), QStringLiteral("9"));
    const FlexGrid &positionGrid = *forms.registry().get<frmViewAllOpenPos>().gridViewAllOpenPos;
    EXPECT_EQ(positionGrid.Rows(), 3);
    EXPECT_TRUE(positionGrid.TextMatrix(1, frmViewAllOpenPos::ReferenceColumn).contains(QStringLiteral("P1")));
    EXPECT_TRUE(positionGrid.isEnabled());
    EXPECT_TRUE(forms.registry().get<frmPriceFeed>().gridPriceFeed->isEnabled());
    EXPECT_TRUE(forms.registry().get<frmViewInactiveOrders>().btnSearch->isEnabled());
    EXPECT_TRUE(forms.registry().get<frmViewInactiveTraders>().btnSearch->isEnabled());
    for (const char *entry : {"mnuAddNewOrder", "mnuClientEnquiry", "mnuChangePassword"})
        EXPECT_TRUE(main->menus->Enabled(QLatin1String(entry))) << entry;
    // What the reload skips keeps its value.
    EXPECT_EQ(g_SystemInfoDict.Item(QStringLiteral("DayEndTime")), QStringLiteral("05:00"));
    EXPECT_EQ(g_ServerTimeOffset, QStringLiteral("42"));
    // Contracts are not asked for again, so the dictionary stays empty, as no contract was loaded
    // at start-up.
    EXPECT_EQ(g_ContractDict.Count(), 0);
    EXPECT_EQ(boxes.texts(), QStringList());
}

TEST_F(LinkPhasesTest, ABoxInTheHandlingOfAUnitHoldsBackNeitherTheStreamNorAReset)
{
    goLive();
    // A new position whose dates are no dates: the dispatcher's box, open until the user is back.
    const QByteArray failing = unitBytes(MessageId::NewOpenPosition, QByteArray(88, 'x'));
    bool inBox = false;
    int leftOnTheSocket = -1;
    // The whole loss and reconnection is played from inside the first box, while the dispatcher is
    // still held in it. The exchange guard keeps any later box from playing it again.
    boxes.onShow([&](const QString &) {
        if (std::exchange(inBox, true))
            return;
        receive(MessageId::HeartBeatReply);
        // Zero bytes left on the socket means the reply was read while the box was open.
        leftOnTheSocket = socket->BytesReceived();

        loseLink(10054);
        EXPECT_EQ(sharedMessage(), word("M141") + QStringLiteral(" Connection lost")) << "acted on at once";
        EXPECT_TRUE(g_Reconnecting);
        main->tmrReConnect->fire();
        EXPECT_EQ(sharedMessage(), word("M142") + QStringLiteral(" 1 / 40"));
        socket->simulateConnected();
        EXPECT_EQ(takeSentIds(), QList<int> {int(MessageId::ReLogonToServer)});
        receive(MessageId::ReLogonAccepted);
        // The answer waits behind the box; the next tick must not throw it away.
        const int closesBefore = socket->closeCount();
        // This tick finds the re-logon answer still waiting. The close count must not change, and
        // the attempt number stays 1.
        main->tmrReConnect->fire();
        EXPECT_EQ(socket->closeCount(), closesBefore);
        EXPECT_EQ(sharedMessage(), word("M142") + QStringLiteral(" 1 / 40"));
    });

    // Feeding the failing unit opens the box, and the whole scenario above runs inside it.
    socket->feed(failing);

    EXPECT_EQ(leftOnTheSocket, 0) << "the socket is read while the box is open";
    ASSERT_EQ(boxes.count(), 1) << "no box stacked";
    // Once the box closes, the waiting ReLogonAccepted is handled: M147 is shown, the timer is
    // off, and one price request starts the reload.
    EXPECT_TRUE(boxes.last().endsWith(QStringLiteral("Case ID =584")));
    EXPECT_EQ(sharedMessage(), word("M147"));
    EXPECT_FALSE(main->tmrReConnect->isEnabled());
    EXPECT_EQ(takeSentIds(), QList<int> {int(MessageId::FxPriceRequest)}) << "the reload begins once";
}

// The reader drops a link whose stream is out of step as the socket would lose it, so a
// failure in that loss is boxed under Winsock1_Error, whichever event of the reader found it.
TEST_F(LinkPhasesTest, AFailingLinkLossStartedByTheReaderIsBoxedUnderWinsock1Error)
{
    // In each case the reader finds the stream out of step: either a heartbeat reply with a
    // one-byte body, where the header-only unit has none, or half a header that never completes
    // until the unit-wait timer gives up.
    const struct
    {
        const char *found;
        std::function<void()> run;
    } cases[] = {
        {"a unit that cannot be right (Winsock1_DataArrival)",
            [this] { socket->feed(unitBytes(MessageId::HeartBeatReply, "x")); }},
        {"a unit that does not complete (tmrUnitWait_Timer)",
            [this] {
                socket->feed(unitBytes(MessageId::HeartBeatReply).left(2));
                main->reader().tmrUnitWait().fire();
            }},
    };
    connectAndLogOn();
    // Only the picture of the link at rest is left, which reading shows too: the loss fails
    // at the picture of a lost link.
    Chance::setSource([](int, int) { return LinkPicture::Up; });
    // Restores the random source when the test body ends, also after a failed ASSERT.
    const struct ChanceReset
    {
        ~ChanceReset() { Chance::reset(); }
    } chanceReset;
    // The image list is left with only the Up picture.
    const QPixmap up = main->MasterImageList->picture(LinkPicture::Up);
    main->MasterImageList->clear();
    main->MasterImageList->add(up);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.found);
        // Reconnected per case, so both cases start from a live link.
        socket->simulateConnected();
        boxes.clear();

        c.run();

        // Exactly one box is expected, and its texts are joined into the failure message.
        ASSERT_EQ(boxes.count(), 1) << boxes.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(boxes.last().startsWith(QStringLiteral("Error Detected: Form = frmMain, Sub = Winsock1_Error()  ")))
            << boxes.last().toStdString();
        EXPECT_EQ(socket->State(), SocketControl::ClosedState) << "the steps before the failure are done";
        EXPECT_FALSE(main->tmrReConnect->isEnabled()) << "the steps after it are not";
    }
}

TEST_F(LinkPhasesTest, ALogonReplyThatNobodyAskedForChangesNothing)
{
    // All four logon and re-logon replies, none of them asked for on a live link.
    const MessageId replies[]
        = {MessageId::LogonAccepted, MessageId::LogonFailed, MessageId::ReLogonAccepted, MessageId::ReLogonFailed};
    goLive();
    addRow(*g_ActiveTradesRS, QStringLiteral("TradeNum"), 5);
    addRow(*g_ActiveOrdersRS, QStringLiteral("OrderNum"), 6);
    // Record counts taken before the replies, and compared after each one.
    const QList<qint64> counts {g_ActiveTradesRS->RecordCount(), g_ActiveOrdersRS->RecordCount(),
        g_OpenPositionsRS->RecordCount(), g_PriceRS->RecordCount(), g_RateDict.Count()};
    const int tradeRows = forms.registry().get<frmViewTraders>().gridViewTraders->Rows();
    // Unloaded so that any reconnection words would show as a loaded, visible shared window.
    forms.registry().unload<frmMsgbox>();
    for (const MessageId reply : replies) {
        SCOPED_TRACE(int(reply));
        receive(reply);
        EXPECT_EQ(takeSentIds(), QList<int>()) << "no download is asked for";
        EXPECT_EQ(socket->State(), SocketControl::ConnectedState);
        EXPECT_EQ(sharedMessage(), QString()) << "no reconnection words";
        EXPECT_EQ(boxes.texts(), QStringList());
        EXPECT_TRUE(g_InitialDataLoaded);
        EXPECT_FALSE(g_Reconnecting);
        EXPECT_FALSE(isLoaded<frmLoading>());
        EXPECT_EQ((QList<qint64> {g_ActiveTradesRS->RecordCount(), g_ActiveOrdersRS->RecordCount(),
                      g_OpenPositionsRS->RecordCount(), g_PriceRS->RecordCount(), g_RateDict.Count()}),
            counts);
        EXPECT_EQ(forms.registry().get<frmViewTraders>().gridViewTraders->Rows(), tradeRows);
    }
}

TEST_F(LinkPhasesTest, ALinkLostDuringTheDownloadEmptiesTheStoreAndTheReLogonRunsTheWholeDownloadAgain)
{
    connectAndLogOn();
    receive(MessageId::LogonAccepted);
    // Only the contract list has ended, so the download is partway through when the link is lost.
    receive(MessageId::ContractInfoListEnd);
    auto rate = std::make_shared<CFxRecord>();
    rate->setContractID(QStringLiteral("EURUSD"));
    CAction::Act_AddRateDict(rate, g_PriceRS);
    // The store contents and history that a loss during the download must empty.
    g_SystemInfoDict.Set(QStringLiteral("DayEndTime"), QStringLiteral("05:00"));
    addRow(*g_InactiveOrdersRS, QStringLiteral("OrderNum"), 3);
    addRow(*g_DepositInOutRS, QStringLiteral("Amount"), 10.0);
    g_OutstandingPositionContracts.Set(QStringLiteral("EURUSD"), QStringLiteral("EURUSD"));
    forms.registry().show<frmViewTraders>();
    forms.registry().show<frmViewInactiveTraders>();
    forms.registry().show<frmAddOrder>();
    // The password and news forms are expected to survive the loss, unlike the blotters and the
    // order form.
    forms.registry().show<frmChangePassword>();
    forms.registry().show<frmNews>();
    // Taken after the forms open, to compare with the menus after the loss.
    const QString menusBefore = menuStates();
    socket->clearSent();

    loseLink(10053);

    EXPECT_EQ(sharedMessage(), word("M140") + QStringLiteral(" Connection lost"));
    EXPECT_TRUE(g_Reconnecting);
    EXPECT_EQ(g_RateDict.Count(), 0);
    EXPECT_EQ(g_PriceRS->RecordCount(), 0);
    EXPECT_EQ(g_SystemInfoDict.Count(), 0);
    EXPECT_EQ(g_InactiveOrdersRS->RecordCount(), 0);
    EXPECT_EQ(g_DepositInOutRS->RecordCount(), 0);
    EXPECT_EQ(g_OutstandingPositionContracts.Count(), 0);
    EXPECT_FALSE(isLoaded<frmViewTraders>());
    EXPECT_FALSE(isLoaded<frmViewInactiveTraders>());
    EXPECT_FALSE(isLoaded<frmAddOrder>());
    EXPECT_TRUE(isLoaded<frmChangePassword>());
    EXPECT_TRUE(isLoaded<frmNews>());
    EXPECT_TRUE(isLoaded<frmLoading>()) << "the loading window stays up";
    EXPECT_EQ(menuStates(), menusBefore) << "no menu entry changes";

    main->tmrReConnect->fire();
    socket->simulateConnected();
    EXPECT_EQ(takeSentIds(), QList<int> {int(MessageId::ReLogonToServer)});
    receive(MessageId::ReLogonAccepted);
    // After a loss during the download, the re-logon starts the download again from contracts,
    // with prices in mode S and the login dialog hidden.
    EXPECT_EQ(takeSentIds(), QList<int> {int(MessageId::ContractInfoRequest)});
    EXPECT_EQ(g_PriceUpdateMode, QStringLiteral("S"));
    EXPECT_TRUE(linkPictureIs(1));
    EXPECT_FALSE(login().Visible());

    runStartUpDownload();
    // The full start-up request order, from prices to the system day.
    EXPECT_EQ(takeSentIds(),
        (QList<int> {int(MessageId::FxPriceRequest), int(MessageId::SystemInfoRequest),
            int(MessageId::ActiveTradeRecoveryRequest), int(MessageId::ActiveOrderRecoveryRequest),
            int(MessageId::OpenPositionsRecoveryRequest), int(MessageId::OrderApprovalRequest),
            int(MessageId::SystemDayRequest)}));
    EXPECT_TRUE(g_InitialDataLoaded);
    EXPECT_FALSE(g_Reconnecting);
    EXPECT_FALSE(isLoaded<frmLoading>());
    EXPECT_TRUE(forms.registry().get<frmPriceFeed>().Visible());
    EXPECT_EQ(boxes.texts(), QStringList());
}

// A download that Disconnect cuts short will never end: its loading window goes with it
// instead of staying over the logon dialog.
TEST_F(LinkPhasesTest, ADisconnectDuringTheDownloadTakesTheLoadingWindowAway)
{
    connectAndLogOn();
    receive(MessageId::LogonAccepted);
    ASSERT_TRUE(isLoaded<frmLoading>());

    // Disconnect ends a download that was never finished.
    main->menus->click(QStringLiteral("mnuDisconnect"));

    EXPECT_FALSE(isLoaded<frmLoading>());
    EXPECT_TRUE(login().Visible());
    EXPECT_EQ(boxes.texts(), QStringList());
}

TEST_F(LinkPhasesTest, AfterFortyAttemptsOnlyTheMessageComesAndDisconnectReturnsToAFreshLogon)
{
    goLive();
    main->tmrHeartBeat->fire();
    loseLink(10054);
    const int connectsBefore = socket->connectCount();

    // Forty ticks make forty connects, ending on "40 / 40" with no box.
    for (int attempt = 1; attempt <= 40; ++attempt)
        main->tmrReConnect->fire();
    EXPECT_EQ(sharedMessage(), word("M142") + QStringLiteral(" 40 / 40"));
    EXPECT_EQ(socket->connectCount(), connectsBefore + 40);
    EXPECT_EQ(boxes.texts(), QStringList());

    // The user is away: the timer comes round again while the box is still open.
    bool nextTickRan = true;
    // Fires the timer again from inside each box. If fire() returns false, the ticks do not nest.
    boxes.onShow([&](const QString &) { nextTickRan = main->tmrReConnect->fire(); });
    // Ticks 41 to 45 each show the network-problem box and try no connection.
    for (int tick = 41; tick <= 45; ++tick)
        EXPECT_TRUE(main->tmrReConnect->fire());
    EXPECT_FALSE(nextTickRan);
    EXPECT_EQ(boxes.texts(), QStringList(5, kNetworkProblem));
    EXPECT_EQ(socket->connectCount(), connectsBefore + 40) << "no connection is tried any more";
    EXPECT_EQ(main->l_Reconnect, 41) << "the attempt number stops counting";
    boxes.onShow(nullptr);
    boxes.clear();

    // The first unstable-network warning's window, to show that Disconnect leaves it loaded.
    const QString warningKey = CMsgSender::unstableNetworkWindowKey(1);
    forms.registry().show<frmMsgbox>(warningKey);
    forms.registry().show<frmViewOrderApproval>();
    // News is opened through its menu so that Disconnect has it to unload.
    main->menus->setEnabled(QStringLiteral("mnuNews"), true);
    main->menus->click(QStringLiteral("mnuNews"));
    ASSERT_TRUE(isLoaded<frmNews>());
    // A contract added now shows that Disconnect keeps contracts.
    g_ContractDict.Add(QStringLiteral("EURUSD"), std::make_shared<CContractInfo>());
    main->menus->click(QStringLiteral("mnuDisconnect"));

    // Disconnect stops both timers, closes the socket, shows the login with OK enabled, and clears
    // the session flags and the password.
    EXPECT_FALSE(main->tmrReConnect->isEnabled());
    EXPECT_FALSE(main->tmrHeartBeat->isEnabled());
    EXPECT_EQ(socket->State(), SocketControl::ClosedState);
    EXPECT_TRUE(login().Visible());
    EXPECT_TRUE(login().cmdOK->isEnabled());
    EXPECT_TRUE(main->menus->Checked(QStringLiteral("mnuLogin")));
    EXPECT_FALSE(main->menus->Enabled(QStringLiteral("mnuDisconnect")));
    EXPECT_FALSE(main->menus->Enabled(QStringLiteral("mnuRateMonitorMaster")));
    EXPECT_FALSE(g_HasLoggedOn || g_InitialDataLoaded || g_Reconnecting || g_LoggedOn);
    EXPECT_TRUE(g_Password.isEmpty()) << "wiped with the link";
    EXPECT_EQ(g_RateDict.Count(), 0);
    EXPECT_EQ(g_PriceRS->RecordCount(), 0);
    EXPECT_EQ(g_ContractDict.Count(), 1) << "contracts are kept";
    for (const bool loaded : {isLoaded<frmPriceFeed>(), isLoaded<frmViewTraders>(), isLoaded<frmViewOrders>(),
             isLoaded<frmViewInactiveOrders>(), isLoaded<frmViewInactiveTraders>(), isLoaded<frmViewAllOpenPos>(),
             isLoaded<frmMsgbox>(), isLoaded<frmViewOrderApproval>(), isLoaded<frmRateMonList>(), isLoaded<frmNews>()})
        EXPECT_FALSE(loaded);
    EXPECT_TRUE(forms.registry().isLoaded<frmMsgbox>(warningKey)) << "the heartbeat's own window stays";

    // A fresh logon: LogonToServer, not the re-logon; unanswered, it still times out.
    logOn(QStringLiteral("demo"), QStringLiteral("demo123"));
    socket->clearSent();
    socket->simulateConnected();
    EXPECT_EQ(takeSentIds(), QList<int> {int(MessageId::LogonToServer)});
    // With no reply, firing the login timer gives the timeout message.
    login().TmrLogin->fire();
    EXPECT_EQ(boxes.texts(), QStringList {"Server cannot be connected right now, please try again later."});
}

} // namespace
