// A server that answers an accepted deal and an accepted order with the status byte "S"
// alone: the client keeps its one link, lists the new trade and order with their notices and
// enables New Order again.
#include "E2EHarness.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "SimMessageId.h"
#include "blotters/frmViewOrders.h"
#include "blotters/frmViewTraders.h"
#include "connection/frmMain.h"
#include "core/Global.h"
#include "dealing/frmAddOrder.h"
#include "dealing/frmAddTrade.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/MenuRegistry.h"
#include "platform/PlainLabel.h"

namespace {

using OneByteAcceptanceE2ETest = E2EHarness;

QString newest(const FlexGrid &grid)
{
    return grid.TextMatrix(1, 0).trimmed();
}

QString lastNumber(const QList<QJsonObject> &records, const char *key)
{
    return records.isEmpty() ? QString() : QString::number(records.last().value(QLatin1String(key)).toInt());
}

TEST_F(OneByteAcceptanceE2ETest, ADealAndAnOrderAcceptedWithTheStatusByteAloneGoThroughOnOneLink)
{
    ASSERT_TRUE(startLive());
    sim.setTickRate(0); // the advice stands still while the order is typed
    sim.setShortAcceptance(true);
    const FlexGrid &trades = *Forms().get<frmViewTraders>().gridViewTraders;
    const FlexGrid &orders = *Forms().get<frmViewOrders>().gridViewOrders;

    frmAddTrade *ticket = quotedTicket(QStringLiteral("EURUSD"), QStringLiteral("1"));
    ASSERT_NE(ticket, nullptr);
    const qsizetype tradesBefore = sim.scenario().trades.size();
    ticket->btnAsk->click();
    ASSERT_TRUE(waitFor([&] { return sim.scenario().trades.size() == tradesBefore + 1; }));
    const QString trade = lastNumber(sim.scenario().trades, "TradeNum");
    EXPECT_TRUE(waitFor([&] { return newest(trades) == trade; })) << newest(trades).toStdString();
    EXPECT_TRUE(sharedMessage().contains(trade)) << sharedMessage().toStdString();

    mainWindow().menus->click(QStringLiteral("mnuAddNewOrder"));
    frmAddOrder *order = Forms().find<frmAddOrder>();
    ASSERT_NE(order, nullptr);
    QTest::keyClicks(order->txtLots, QStringLiteral("1"));
    QTest::keyClicks(order->txtRate, order->lblAdviceRate->Caption());
    // Greyed here, so that only the order's acceptance can enable it again.
    mainWindow().menus->setEnabled(QStringLiteral("mnuAddNewOrder"), false);
    const qsizetype ordersBefore = sim.scenario().orders.size();
    QTest::mouseClick(order->btnSubmit, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return sim.scenario().orders.size() == ordersBefore + 1; }));
    const QString placed = lastNumber(sim.scenario().orders, "OrderNum");
    EXPECT_TRUE(waitFor([&] { return newest(orders) == placed; })) << newest(orders).toStdString();
    EXPECT_TRUE(sharedMessage().contains(placed)) << sharedMessage().toStdString();
    EXPECT_TRUE(menuEnabled(QStringLiteral("mnuAddNewOrder")));

    EXPECT_FALSE(g_Reconnecting);
    EXPECT_TRUE(sim.requests(SimMessageId::ReLogonToServer).isEmpty()) << "the link was broken and logged on again";
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QStringLiteral(" | ")).toStdString();
}

} // namespace
