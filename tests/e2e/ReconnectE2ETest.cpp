// The client against the dealing sim over loopback when the link breaks: a reset is
// reconnected and reloaded by itself, an orderly close is reported at every heartbeat tick,
// and a changed password is the one the re-logon offers.
#include "E2EHarness.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "SimMessageId.h"
#include "blotters/frmViewAllOpenPos.h"
#include "connection/frmChangePassword.h"
#include "connection/frmMain.h"
#include "connection/frmMsgbox.h"
#include "core/Global.h"
#include "dealing/frmPriceFeed.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/MenuRegistry.h"
#include "platform/PlainLabel.h"
#include "platform/RecordSetType.h"
#include "platform/SocketControl.h"
#include "platform/Timer.h"

namespace {

// Lists the ids of all requests the sim recorded, in the order it returns them, leaving out
// heartbeats so that an expected sequence need not count them.
QList<int> requestIds(const DealingSim &sim)
{
    QList<int> ids;
    for (const SimRequest &request : sim.requests()) {
        if (request.id != SimMessageId::HeartBeat)
            ids << request.id;
    }
    return ids;
}

// Counts data rows from row 1 (row 0 is the header) whose reference cell is not blank, so blank
// filler rows are not counted; with no blotter loaded the count is 0.
int openPositionRows()
{
    const frmViewAllOpenPos *blotter = Forms().find<frmViewAllOpenPos>();
    int rows = 0;
    if (blotter) {
        const FlexGrid &grid = *blotter->gridViewAllOpenPos;
        for (int row = 1; row < grid.Rows(); ++row)
            rows += grid.TextMatrix(row, frmViewAllOpenPos::ReferenceColumn).trimmed().isEmpty() ? 0 : 1;
    }
    return rows;
}

class ReconnectE2ETest : public E2EHarness
{
protected:
    // The server resets the link; the test fires the reconnect tick instead of waiting 3 s.
    // True once the re-logon is accepted and the reload has ended, on one new link.
    bool resetAndReconnect()
    {
        sim.resetLinks();
        Timer &reconnect = *mainWindow().tmrReConnect;
        // The client must first notice the reset by setting the reconnecting flag and arming its
        // reconnect timer; without both within 3000 ms the helper gives up.
        if (!waitFor([&] { return g_Reconnecting && reconnect.isEnabled(); }, 3000))
            return false;
        // Firing the armed timer starts the re-logon at once.
        reconnect.fire();
        // The reload has ended only when the flag is cleared and the timer is disabled again.
        if (!waitFor([&] { return !g_Reconnecting && !reconnect.isEnabled(); }, 3000))
            return false;
        // EXPECT rather than ASSERT because the helper returns a bool; a count other than 1 means
        // the link broke again or reconnected twice.
        EXPECT_EQ(takeLinkBreaks(), 1);
        EXPECT_EQ(takeReconnections(), 1);
        return true;
    }
};

TEST_F(ReconnectE2ETest, AResetLinkIsReconnectedAndReloadedByTheClientItself)
{
    ASSERT_TRUE(startLive());
    // The sim's own position count is the baseline for both the store and the blotter, before and
    // after the reconnection.
    const int positions = int(sim.scenario().openPositions.size());
    ASSERT_EQ(openPositionRows(), positions);
    // Cleared so that the request sequence checked below holds only what the reconnection sends.
    sim.clearRequests();

    ASSERT_TRUE(resetAndReconnect());

    EXPECT_TRUE(sharedMessage() == G_ReturnWords(QStringLiteral("M147"))) << sharedMessage().toStdString();
    // Re-logon first, then prices, the trade, order and position recoveries and the approvals, in
    // exactly this order.
    EXPECT_EQ(requestIds(sim),
        (QList<int> {SimMessageId::ReLogonToServer, SimMessageId::FxPriceRequest,
            SimMessageId::ActiveTradeRecoveryRequest, SimMessageId::ActiveOrderRecoveryRequest,
            SimMessageId::OpenPositionsRecoveryRequest, SimMessageId::OrderApprovalRequest}));
    EXPECT_EQ(sim.requests(SimMessageId::ReLogonToServer).value(0).text(QStringLiteral("UserName")), demoUser());
    EXPECT_TRUE(isLive());
    EXPECT_EQ(g_OpenPositionsRS->RecordCount(), positions);
    EXPECT_EQ(openPositionRows(), positions) << "rebuilt, not doubled";
    EXPECT_TRUE(Forms().get<frmPriceFeed>().gridPriceFeed->isEnabled());
    EXPECT_TRUE(mainWindow().tmrHeartBeat->isEnabled());
    EXPECT_EQ(g_PriceUpdateMode, QStringLiteral("A"));

    // Prices reach the board again.
    const QString before = priceBoardText(QStringLiteral("EURUSD"), BoardBidCol);
    // The bid captured before the tick must change, which shows that ticks flow over the new link
    // into the board.
    ASSERT_TRUE(sim.sendPriceTick(QStringLiteral("EURUSD")));
    EXPECT_TRUE(waitFor([&] { return priceBoardText(QStringLiteral("EURUSD"), BoardBidCol) != before; }, 3000));
    EXPECT_EQ(boxes.texts(), QStringList());
}

TEST_F(ReconnectE2ETest, AnOrderlyCloseIsReportedAtTheNextHeartBeatTick)
{
    ASSERT_TRUE(startLive());
    // An orderly close rather than a reset: the client's socket only moves to its closing state.
    sim.closeLinks();
    ASSERT_TRUE(waitFor([&] { return mainWindow().Winsock1->State() == SocketControl::ClosingState; }, 3000));

    // The close is reported at the heartbeat tick, so the tick is fired here rather than waited
    // for.
    mainWindow().tmrHeartBeat->fire();

    EXPECT_EQ(boxes.texts(), QStringList {G_ReturnWords(QStringLiteral("M139"))});
    EXPECT_EQ(boxes.titles(), QStringList {"Velmora"});
    EXPECT_EQ(sharedMessage(), G_ReturnWords(QStringLiteral("M139")));
    EXPECT_FALSE(mainWindow().tmrReConnect->isEnabled()) << "no reconnection on an orderly close";
}

TEST_F(ReconnectE2ETest, AfterAChangeOfPasswordTheReLogonIsAcceptedWithTheNewOne)
{
    // The dialog's boxes take six characters, so the account starts with a six-character password.
    QFile file(programFile(QStringLiteral("demo-scenario.json")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonObject scenario = QJsonDocument::fromJson(file.readAll()).object();
    QJsonArray accounts = scenario.value(QLatin1String("accounts")).toArray();
    QJsonObject account = accounts.at(0).toObject();
    account.insert(QLatin1String("password"), QStringLiteral("old123"));
    accounts.replace(0, account);
    scenario.insert(QLatin1String("accounts"), accounts);
    ASSERT_TRUE(startServer(scenario));
    startClient();
    logOn(demoUser(), QStringLiteral("old123"));
    ASSERT_TRUE(waitUntilLive());

    mainWindow().menus->click(QStringLiteral("mnuChangePassword"));
    frmChangePassword &dialog = Forms().get<frmChangePassword>();
    QTest::keyClicks(dialog.txtOldPass, QStringLiteral("old123"));
    QTest::keyClicks(dialog.txtNewPass, QStringLiteral("new456"));
    QTest::keyClicks(dialog.txtConfirmPass, QStringLiteral("new456"));
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    const QString changed = G_ReturnWords(QStringLiteral("M125")) + QStringLiteral(" Password changed");
    // Waits for any message first, so that a wrong text fails on the comparison below instead of
    // on a timeout.
    ASSERT_TRUE(waitFor([] { return !sharedMessage().isEmpty(); }, 3000));
    ASSERT_EQ(sharedMessage(), changed);
    // Cleared so that the only re-logon found afterwards is the reconnection's.
    sim.clearRequests();

    ASSERT_TRUE(resetAndReconnect());

    const QList<SimRequest> reLogons = sim.requests(SimMessageId::ReLogonToServer);
    ASSERT_EQ(reLogons.size(), 1);
    // The re-logon must carry the password set through the dialog, not the one used at logon.
    EXPECT_EQ(reLogons.first().text(QStringLiteral("password")), QStringLiteral("new456"));
    EXPECT_TRUE(waitUntilLive());
    EXPECT_EQ(boxes.texts(), QStringList()) << "no \"Relogin Fail\"";
}

} // namespace
