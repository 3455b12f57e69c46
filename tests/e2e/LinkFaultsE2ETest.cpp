// The client against the dealing sim when the link misbehaves: whatever happens to the link,
// the store ends with every trade, order and open position of the server's book exactly once
// (none lost, none doubled), and the blotters list each once. Timers are fired, never waited
// on; every wait on the loopback server is bounded and asserted.
#include "E2EHarness.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include "SimMessageId.h"
#include "blotters/frmViewAllOpenPos.h"
#include "blotters/frmViewOrders.h"
#include "blotters/frmViewTraders.h"
#include "connection/CMsgSender.h"
#include "connection/frmMain.h"
#include "connection/frmMsgbox.h"
#include "core/CContractInfo.h"
#include "core/CFxRecord.h"
#include "core/Global.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/MenuRegistry.h"
#include "platform/PlainLabel.h"
#include "platform/RecordSet.h"
#include "platform/SocketControl.h"
#include "platform/Timer.h"

namespace {

// The keys of one record set, each as often as it is held (text keys keep their NUL padding).
QStringList keysOf(const std::shared_ptr<RecordSet> &recordSet, const QString &field)
{
    // A null record set gives an empty list. Sorting makes the store's order irrelevant but keeps
    // repeats, so a record held twice or missing makes the list differ from the server's.
    QStringList keys;
    if (!recordSet)
        return keys;
    for (recordSet->MoveFirst(); !recordSet->EOF(); recordSet->MoveNext())
        keys << cleanKey(recordSet->Value(field).toString());
    keys.sort();
    return keys;
}

// toVariant().toString() turns numeric and text JSON values alike into text, and trimmed() strips
// padding, so both kinds of key compare with the store's cleaned keys.
QStringList keysOf(const QList<QJsonObject> &records, const char *field)
{
    QStringList keys;
    for (const QJsonObject &record : records)
        keys << record.value(QLatin1String(field)).toVariant().toString().trimmed();
    keys.sort();
    return keys;
}

// The non-blank cells of a grid's column below its heading row.
QStringList gridKeys(const FlexGrid *grid, int column)
{
    // A null grid gives an empty list. Blank cells are skipped, so empty spare rows of the grid do
    // not count as positions.
    QStringList keys;
    for (int row = 1; grid && row < grid->Rows(); ++row) {
        const QString key = grid->TextMatrix(row, column).trimmed();
        if (!key.isEmpty())
            keys << key;
    }
    keys.sort();
    return keys;
}

// Single-byte delivery takes one turn of the event loop per byte; the harness's wait sleeps
// between turns, this one only turns, still bounded.
bool waitTurning(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // done() is checked before every turn, and once more on return, so a condition met during the
    // last turn before the timeout still counts as success.
    while (!done() && clock.elapsed() < timeoutMs)
        QCoreApplication::processEvents();
    return done();
}

class LinkFaultsE2ETest : public E2EHarness
{
protected:
    // The server's book against the store and the blotters.
    void expectBookHeldOnce() const
    {
        // Contract and rate counts are compared by size only. The trade, order and position keys
        // are compared as sorted lists with repeats, so one lost or doubled record fails the
        // check.
        const SimScenario &book = sim.scenario();
        EXPECT_EQ(g_ContractDict.Count(), book.contracts.size());
        EXPECT_EQ(g_RateDict.Count(), book.rates.size());
        EXPECT_EQ(keysOf(g_ActiveTradesRS, QStringLiteral("TradeNum")), keysOf(book.trades, "TradeNum"));
        EXPECT_EQ(keysOf(g_ActiveOrdersRS, QStringLiteral("OrderNum")), keysOf(book.orders, "OrderNum"));
        // The store keys open positions by RefNum, while the server's scenario calls the same
        // value ReferenceID.
        EXPECT_EQ(keysOf(g_OpenPositionsRS, QStringLiteral("RefNum")), keysOf(book.openPositions, "ReferenceID"));
        const frmViewTraders *trades = Forms().find<frmViewTraders>();
        const frmViewOrders *orders = Forms().find<frmViewOrders>();
        const frmViewAllOpenPos *positions = Forms().find<frmViewAllOpenPos>();
        // An ASSERT inside a void helper only leaves the helper: the grid checks are skipped, but
        // the calling test goes on.
        ASSERT_TRUE(trades && orders && positions) << "the blotters are loaded";
        EXPECT_EQ(gridKeys(trades->gridViewTraders, 0), keysOf(book.trades, "TradeNum"));
        EXPECT_EQ(gridKeys(orders->gridViewOrders, 0), keysOf(book.orders, "OrderNum"));
        EXPECT_EQ(gridKeys(positions->gridViewAllOpenPos, frmViewAllOpenPos::ReferenceColumn),
            keysOf(book.openPositions, "ReferenceID"));
    }

    bool reconnectAfterReset()
    {
        // Waits up to 3 s for the client to notice the break, then fires the reconnect timer once
        // instead of waiting out its interval. It then waits up to 5 s for the timer and flag to
        // clear and for live data. Any timeout returns false, so the caller's ASSERT stops the
        // test. Exactly one link break and one reconnection are expected.
        Timer &reconnect = *mainWindow().tmrReConnect;
        if (!waitFor([&] { return g_Reconnecting && reconnect.isEnabled(); }, 3000))
            return false;
        reconnect.fire();
        if (!waitFor([&] { return !g_Reconnecting && !reconnect.isEnabled(); }, 5000) || !waitUntilLive())
            return false;
        EXPECT_EQ(takeLinkBreaks(), 1);
        EXPECT_EQ(takeReconnections(), 1);
        return true;
    }

    // The demo account's password on the server, as a change of it by the broker would leave it.
    bool setServerPassword(const QString &password)
    {
        // The scenario is read fresh from the program's file, and only the first account is
        // edited.
        QJsonObject scenario = readScenario();
        QJsonArray accounts = scenario.value(QLatin1String("accounts")).toArray();
        QJsonObject account = accounts.at(0).toObject();
        account.insert(QLatin1String("password"), password);
        // QJsonObject and QJsonArray values are copies, so the edited account must be put back
        // into the array and the array back into the scenario.
        accounts.replace(0, account);
        scenario.insert(QLatin1String("accounts"), accounts);
        // The result is whether the sim accepted the rewritten scenario.
        return sim.loadScenario(scenario);
    }

    QJsonObject readScenario() const
    {
        QFile file(programFile(QStringLiteral("demo-scenario.json")));
        // A file that cannot be opened yields an empty object.
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    }

    void fireHeartBeats(int count)
    {
        // Fires the heartbeat timer synchronously count times, one tick per call, without waiting
        // for its interval.
        for (int i = 0; i < count; ++i)
            mainWindow().tmrHeartBeat->fire();
    }
};

TEST_F(LinkFaultsE2ETest, AResetDuringTheDownloadIsFollowedByTheWholeDownloadOnce)
{
    ASSERT_TRUE(startServer());
    sim.setDelivery(SimDelivery::SingleBytes); // slow enough to break in the middle
    startClient();
    logOn(demoUser(), demoPassword());
    // The turning wait is needed because each byte costs a turn of the event loop. At least two
    // contracts, while g_InitialDataLoaded is still false, proves the reset below lands in the
    // middle of the download.
    ASSERT_TRUE(waitTurning([] { return g_ContractDict.Count() >= 2; }, 20000));
    ASSERT_FALSE(g_InitialDataLoaded);

    // Normal delivery is restored before the reset, so the download after reconnecting fits inside
    // reconnectAfterReset's 5 s wait.
    sim.setDelivery(SimDelivery::Normal);
    sim.resetLinks();

    ASSERT_TRUE(reconnectAfterReset());
    expectBookHeldOnce();
    // A unit read just before the reset may ask for the next list on the dead link, which
    // reports the failed send; nothing else is shown.
    for (const QString &box : boxes.texts())
        EXPECT_TRUE(box.startsWith(QStringLiteral("Error Detected: Class = CMsgSender, Sub = Send")))
            << box.toStdString();
}

TEST_F(LinkFaultsE2ETest, AResetWhileLiveIsReloadedOnce)
{
    ASSERT_TRUE(startLive());
    // The reset comes after live data is loaded, so the reconnection must reload the book without
    // doubling it.
    sim.resetLinks();

    ASSERT_TRUE(reconnectAfterReset());
    expectBookHeldOnce();
    // Unlike the reset during the download, no failed send can occur here, so no box at all is
    // allowed.
    EXPECT_EQ(boxes.texts(), QStringList());
}

TEST_F(LinkFaultsE2ETest, AnOrderlyCloseKeepsTheBookAndReportsAtEachTick)
{
    ASSERT_TRUE(startLive());
    // An orderly close, unlike a reset: the socket is expected to sit in ClosingState rather than
    // start a reconnection.
    sim.closeLinks();
    ASSERT_TRUE(waitFor([&] { return mainWindow().Winsock1->State() == SocketControl::ClosingState; }, 3000));

    // Two ticks must give two M139 boxes, one each, while the reconnect timer stays off.
    fireHeartBeats(2);

    EXPECT_EQ(boxes.texts(), QStringList(2, G_ReturnWords(QStringLiteral("M139"))));
    EXPECT_FALSE(mainWindow().tmrReConnect->isEnabled());
    expectBookHeldOnce();
}

TEST_F(LinkFaultsE2ETest, SilenceWarnsAtTheFourthHeartBeatAndLosesNothing)
{
    ASSERT_TRUE(startLive());
    sim.setSilent(true);
    // The count is taken before the four ticks, so the wait below counts only the new heartbeats.
    const int sent = int(sim.requests(SimMessageId::HeartBeat).size());

    fireHeartBeats(4);
    // The silent server still receives all four heartbeats; it just never answers them.
    ASSERT_TRUE(waitFor([&] { return sim.requests(SimMessageId::HeartBeat).size() == sent + 4; }, 3000));

    // After four unanswered heartbeats, the warning is its own frmMsgbox, found by its window key
    // rather than through boxes.
    const frmMsgbox *warning = Forms().find<frmMsgbox>(CMsgSender::unstableNetworkWindowKey(1));
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->txtMsg->Caption(), QStringLiteral("The Network is unstable, please check the connection."));
    // The warning leaves the socket connected.
    EXPECT_EQ(mainWindow().Winsock1->State(), SocketControl::ConnectedState);
    expectBookHeldOnce();

    // The server speaks again: prices move and the count starts afresh.
    sim.setSilent(false);
    // One heartbeat after the server answers again must bring g_HeartBeatCount back to 0.
    fireHeartBeats(1);
    ASSERT_TRUE(waitFor([] { return g_HeartBeatCount == 0; }, 3000));
    // The board text is taken before the tick, so a changed text proves the tick was drawn.
    const QString before = priceBoardText(QStringLiteral("USDJPY"), BoardBidCol);
    ASSERT_TRUE(sim.sendPriceTick(QStringLiteral("USDJPY")));
    EXPECT_TRUE(waitFor([&] { return priceBoardText(QStringLiteral("USDJPY"), BoardBidCol) != before; }, 3000));
    EXPECT_EQ(boxes.texts(), QStringList());
}

TEST_F(LinkFaultsE2ETest, AStalledHeartBeatWarnsWhilePricesStillArrive)
{
    ASSERT_TRUE(startLive());
    // Here only heartbeat replies stop; price ticks still flow, so the warning and a moving board
    // must appear together.
    sim.setHeartbeatStalled(true);

    fireHeartBeats(4);
    const QString before = priceBoardText(QStringLiteral("USDJPY"), BoardBidCol);
    ASSERT_TRUE(sim.sendPriceTick(QStringLiteral("USDJPY")));
    ASSERT_TRUE(waitFor([&] { return priceBoardText(QStringLiteral("USDJPY"), BoardBidCol) != before; }, 3000));

    EXPECT_NE(Forms().find<frmMsgbox>(CMsgSender::unstableNetworkWindowKey(1)), nullptr);
    expectBookHeldOnce();
    EXPECT_EQ(boxes.texts(), QStringList());
}

TEST_F(LinkFaultsE2ETest, TheDownloadInSingleBytesOrInOneBurstIsHeldOnce)
{
    // The first pass starts the server and client. The second pass disconnects through the menu,
    // which must clear g_InitialDataLoaded, and logs the same client on again with burst delivery.
    for (const SimDelivery delivery : {SimDelivery::SingleBytes, SimDelivery::Burst}) {
        SCOPED_TRACE(delivery == SimDelivery::Burst ? "burst" : "single bytes");
        if (delivery == SimDelivery::SingleBytes) {
            ASSERT_TRUE(startServer());
            startClient();
        } else {
            mainWindow().menus->click(QStringLiteral("mnuDisconnect"));
            ASSERT_FALSE(g_InitialDataLoaded);
        }
        sim.setDelivery(delivery);
        logOn(demoUser(), demoPassword());
        // 30 s of turning covers the single-byte pass, which needs one event-loop turn per byte.
        ASSERT_TRUE(waitTurning([this] { return isLive(); }, 30000));
        expectBookHeldOnce();
        EXPECT_EQ(boxes.texts(), QStringList());
    }
}

TEST_F(LinkFaultsE2ETest, ARefusedReLogonIsReportedAndTheNextAcceptedOneReloadsOnce)
{
    ASSERT_TRUE(startLive());
    // The password changes on the server while the client still holds the old one, so the re-logon
    // after the reset is refused.
    ASSERT_TRUE(setServerPassword(QStringLiteral("other1")));
    sim.resetLinks();
    Timer &reconnect = *mainWindow().tmrReConnect;
    ASSERT_TRUE(waitFor([&] { return g_Reconnecting && reconnect.isEnabled(); }, 3000));

    reconnect.fire();
    // Waits for the first box, which must be the refusal alone. The reconnect timer stays enabled
    // for the next try.
    ASSERT_TRUE(waitFor([&] { return boxes.count() > 0; }, 3000));
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("Relogin Fail")});
    EXPECT_TRUE(reconnect.isEnabled()) << "the next tick tries again";
    EXPECT_TRUE(g_Reconnecting);
    EXPECT_EQ(takeLinkBreaks(), 1);
    EXPECT_EQ(takeReconnections(), 1);

    // Restoring the password and clearing boxes lets the second firing be checked on its own.
    ASSERT_TRUE(setServerPassword(demoPassword()));
    boxes.clear();
    reconnect.fire();
    ASSERT_TRUE(waitFor([&] { return !g_Reconnecting && !reconnect.isEnabled(); }, 5000));
    ASSERT_TRUE(waitUntilLive());
    // The accepted re-logon must count as one reconnection.
    EXPECT_EQ(takeReconnections(), 1);
    expectBookHeldOnce();
    EXPECT_EQ(boxes.texts(), QStringList());
}

TEST_F(LinkFaultsE2ETest, FortyFailedReconnectionsEndInTheBoxAtEveryTickUntilDisconnect)
{
    ASSERT_TRUE(startLive());
    // The port is kept so the sim can listen on the same port again after the forty refusals.
    const quint16 port = sim.port();
    // With listening stopped, every reconnect attempt is refused.
    sim.stopListening();
    sim.resetLinks();
    Timer &reconnect = *mainWindow().tmrReConnect;
    ASSERT_TRUE(waitFor([&] { return g_Reconnecting && reconnect.isEnabled(); }, 3000));
    EXPECT_EQ(takeLinkBreaks(), 1);

    for (int attempt = 1; attempt <= 40; ++attempt) {
        reconnect.fire();
        // Each firing shows M142 followed by the attempt count; the third firing, for example,
        // gives the M142 words plus " 3 / 40".
        ASSERT_EQ(sharedMessage(), G_ReturnWords(QStringLiteral("M142")) + QStringLiteral(" %1 / 40").arg(attempt));
        // Refused at once on loopback; the error is no lost link and starts nothing.
        ASSERT_TRUE(waitFor([&] { return mainWindow().Winsock1->State() == SocketControl::ErrorState; }, 3000))
            << "attempt " << attempt;
    }
    // The forty refused attempts raise no box.
    EXPECT_EQ(boxes.texts(), QStringList());

    const QString giveUp = QStringLiteral("Network has problem, please hit Disconnect in menu bar and Login again.");
    // Each tick after the fortieth gives the give-up box once, so two firings give two identical
    // boxes.
    reconnect.fire();
    reconnect.fire();
    EXPECT_EQ(boxes.texts(), QStringList(2, giveUp));
    EXPECT_TRUE(reconnect.isEnabled()) << "the box comes at every tick until the user disconnects";
    EXPECT_EQ(mainWindow().Winsock1->State(), SocketControl::ClosedState) << "no attempt after the fortieth";

    // The user disconnects and logs on again once the server is back.
    mainWindow().menus->click(QStringLiteral("mnuDisconnect"));
    // Disconnecting through the menu turns the reconnect timer off.
    EXPECT_FALSE(reconnect.isEnabled());
    // listen must reopen the saved port, since the client logs on to it again.
    ASSERT_EQ(sim.listen(port), port);
    // Clearing the boxes here leaves the last check covering only the new logon.
    boxes.clear();
    logOn(demoUser(), demoPassword());
    ASSERT_TRUE(waitUntilLive());
    expectBookHeldOnce();
    EXPECT_EQ(boxes.texts(), QStringList());
}

} // namespace
