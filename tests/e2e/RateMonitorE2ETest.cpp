// The rate monitor against the local server: one window per contract after the download,
// live ticks in them, and an arrangement that survives a lost link, a disconnection and the
// next logon.
#include "E2EHarness.h"

#include <QLabel>
#include <QTest>

#include "connection/frmMain.h"
#include "core/CFxRecord.h"
#include "core/Global.h"
#include "core/clsIniFile.h"
#include "platform/FormRegistry.h"
#include "platform/MenuRegistry.h"
#include "platform/Timer.h"
#include "platform/TreeView.h"
#include "portfolio/frmRateMonList.h"
#include "portfolio/frmRateMonNewVersion.h"

namespace {

using RateMonitorE2ETest = E2EHarness;

frmRateMonNewVersion *tile(const QString &contract)
{
    const QPointer<frmRateMonNewVersion> *found = g_RateMonFormDict.find(contract);
    return found ? found->data() : nullptr;
}

QString pageOf(const QString &contract)
{
    const frmRateMonList *list = Forms().find<frmRateMonList>();
    const QTreeWidgetItem *node = list ? list->tvwRateMon->node(contract) : nullptr;
    return node && node->parent() ? TreeView::keyOf(node->parent()) : QString();
}

TEST_F(RateMonitorE2ETest, EveryContractGetsAWindowThatTicksAndItsPageSurvivesALostLinkAndTheNextLogon)
{
    sim.setTickRate(0);
    ASSERT_TRUE(startLive());

    // The download's end built the list, hidden, with a window per contract.
    const frmRateMonList *list = Forms().find<frmRateMonList>();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->Visible());
    EXPECT_EQ(g_RateMonFormDict.Count(), g_RateDict.Count());
    EXPECT_EQ(pageOf(QStringLiteral("EURUSD")), QStringLiteral(".P1")); // from the shipped RateMonitor.ini
    ASSERT_NE(tile(QStringLiteral("EURUSD")), nullptr);
    EXPECT_TRUE(tile(QStringLiteral("EURUSD"))->Visible());
    EXPECT_EQ(tile(QStringLiteral("EURUSD"))->lblBid->text(), priceBoardText(QStringLiteral("EURUSD"), BoardBidCol));

    ASSERT_TRUE(sim.sendPriceTick(QStringLiteral("EURUSD")));
    const QString before = tile(QStringLiteral("EURUSD"))->lblBid->text();
    ASSERT_TRUE(waitFor([&] { return priceBoardText(QStringLiteral("EURUSD"), BoardBidCol) != before; }));
    EXPECT_EQ(tile(QStringLiteral("EURUSD"))->lblBid->text(), priceBoardText(QStringLiteral("EURUSD"), BoardBidCol));

    // The client moves EURUSD to page 2 with Ctrl+F2; the link is then reset and reconnected.
    mainWindow().menus->click(QStringLiteral("mnuRateMonitorMaster"));
    frmRateMonList &shown = *Forms().find<frmRateMonList>();
    shown.tvwRateMon->setSelectedNode(shown.tvwRateMon->node(QStringLiteral("EURUSD")));
    QTest::keyClick(shown.tvwRateMon, Qt::Key_F2, Qt::ControlModifier);
    sim.resetLinks();
    Timer &reconnect = *mainWindow().tmrReConnect;
    ASSERT_TRUE(waitFor([&] { return g_Reconnecting && reconnect.isEnabled(); }, 3000));
    reconnect.fire();
    ASSERT_TRUE(waitFor([&] { return !g_Reconnecting && !reconnect.isEnabled(); }, 3000));
    EXPECT_EQ(takeLinkBreaks(), 1);
    EXPECT_EQ(takeReconnections(), 1);
    EXPECT_EQ(pageOf(QStringLiteral("EURUSD")), QStringLiteral(".P2"));
    ASSERT_TRUE(sim.sendPriceTick(QStringLiteral("EURUSD")));
    const QString beforeReconnect = tile(QStringLiteral("EURUSD"))->lblBid->text();
    EXPECT_TRUE(waitFor([&] { return tile(QStringLiteral("EURUSD"))->lblBid->text() != beforeReconnect; }));

    // Then the client disconnects and logs on again.
    mainWindow().menus->click(QStringLiteral("mnuDisconnect"));
    EXPECT_EQ(Forms().find<frmRateMonList>(), nullptr);
    EXPECT_EQ(g_RateMonFormDict.Count(), 0);

    clsIniFile ini;
    ini.setFullPath(programFile(QStringLiteral("RateMonitor.ini")));
    ini.setSectionName(QStringLiteral("EURUSD"));
    EXPECT_EQ(ini.GetString(QStringLiteral("VirtualPage"), QString()), QStringLiteral(".P2"));

    logOn(demoUser(), demoPassword());
    ASSERT_TRUE(waitUntilLive());
    ASSERT_TRUE(waitFor([] { return Forms().find<frmRateMonList>() != nullptr; }));
    EXPECT_EQ(pageOf(QStringLiteral("EURUSD")), QStringLiteral(".P2"));
    EXPECT_FALSE(tile(QStringLiteral("EURUSD"))->Visible()); // page 1 is shown
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QStringLiteral(" | ")).toStdString();
}

} // namespace
