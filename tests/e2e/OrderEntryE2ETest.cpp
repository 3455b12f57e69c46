// The client against the dealing sim over loopback: an order entered on the order form
// reaches the desk with what the user typed, the form closes, and the placed order comes
// back into the active orders and their blotter.
#include "E2EHarness.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "blotters/frmViewOrders.h"
#include "connection/frmMain.h"
#include "connection/frmMsgbox.h"
#include "core/DecimalFormat.h"
#include "core/Global.h"
#include "dealing/frmAddOrder.h"
#include "platform/ComboBox.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/MenuRegistry.h"
#include "platform/PlainLabel.h"
#include "platform/RecordSet.h"

namespace {

using OrderEntryE2ETest = E2EHarness;

QString sharedMessage()
{
    const frmMsgbox *window = Forms().find<frmMsgbox>();
    return window && window->Visible() ? window->txtMsg().Caption() : QString();
}

// The order numbers on the order blotter, top to bottom.
QStringList blotterOrders()
{
    const frmViewOrders *blotter = Forms().find<frmViewOrders>();
    QStringList numbers;
    if (blotter)
        for (int row = 1; row < blotter->gridViewOrders->Rows(); ++row)
            if (!blotter->gridViewOrders->TextMatrix(row, 0).trimmed().isEmpty())
                numbers << blotter->gridViewOrders->TextMatrix(row, 0).trimmed();
    return numbers;
}

int placedOrders(const DealingSim &sim, const QString &contract, double rate)
{
    int count = 0;
    for (const QJsonObject &order : sim.scenario().orders)
        if (order.value(QLatin1String("ContractFx")).toString() == contract
            && order.value(QLatin1String("Rate")).toDouble() == rate)
            ++count;
    return count;
}

TEST_F(OrderEntryE2ETest, ALimitOrderAtTheAdvisedRateIsPlacedAndSeenInTheOrderBlotter)
{
    ASSERT_TRUE(startLive());
    sim.setTickRate(0); // the advice stands still while the user types
    const int ordersBefore = g_ActiveOrdersRS->RecordCount();

    mainWindow().menus().click(QStringLiteral("mnuAddNewOrder"));
    frmAddOrder *order = Forms().find<frmAddOrder>();
    ASSERT_NE(order, nullptr);
    EXPECT_TRUE(order->Visible());
    ASSERT_EQ(order->l_Contract, QStringLiteral("EURUSD"));
    // The demo's desk sets each contract's own distance: 20 pips under the ask.
    EXPECT_EQ(order->lblComparisionAction->Caption(), QStringLiteral("<"));
    const QString advised = order->lblAdviceRate->Caption();
    EXPECT_EQ(advised, DecimalFormat::plain(order->lblAsk->Caption().toDouble() - 0.0002));

    QTest::keyClicks(order->txtLots, QStringLiteral("1.5"));
    QTest::keyClicks(order->txtRate, advised);
    QTest::mouseClick(order->btnSubmit, Qt::LeftButton);

    EXPECT_FALSE(Forms().isLoaded<frmAddOrder>());
    EXPECT_TRUE(waitFor([&] { return placedOrders(sim, QStringLiteral("EURUSD"), advised.toDouble()) == 1; }));
    QList<SimRequest> orders = sim.requests();
    orders.removeIf([](const SimRequest &request) { return request.name != QLatin1String("AddNewOrderRequest"); });
    ASSERT_EQ(orders.size(), 1);
    const SimRequest &request = orders.first();
    EXPECT_TRUE(request.problems.isEmpty()) << request.problems.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(request.number(QStringLiteral("Lots")), 1.5);
    EXPECT_EQ(request.text(QStringLiteral("BoContractCode")), QStringLiteral("EU"));

    const QString number = QString::number(sim.scenario().orders.last().value(QLatin1String("OrderNum")).toInt());
    EXPECT_TRUE(waitFor([&] { return blotterOrders().value(0) == number; }))
        << blotterOrders().join(u',').toStdString();
    EXPECT_EQ(g_ActiveOrdersRS->RecordCount(), ordersBefore + 1);
    EXPECT_TRUE(sharedMessage().contains(number)) << sharedMessage().toStdString(); // the new order, after "accepted"
    EXPECT_TRUE(menuEnabled(QStringLiteral("mnuAddNewOrder")));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QStringLiteral(" | ")).toStdString();
}

} // namespace
