// The client against the dealing sim over loopback: an order entered on the order form
// reaches the desk with what the user typed, the form closes, and the placed order comes
// back into the active orders and their blotter.
#include "E2EHarness.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/CAction.h"
#include "blotters/frmConfirmAddOrder.h"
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

    mainWindow().menus->click(QStringLiteral("mnuAddNewOrder"));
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

// Placed from the form, then cancelled from the blotter: the cancel carries the number the
// desk gave the new order, and the order stays listed with its new status.
TEST_F(OrderEntryE2ETest, AnOrderJustPlacedIsCancelledFromTheOrderBlotter)
{
    ASSERT_TRUE(startLive());
    sim.setTickRate(0); // the advice stands still while the user types
    mainWindow().menus->click(QStringLiteral("mnuAddNewOrder"));
    frmAddOrder *form = Forms().find<frmAddOrder>();
    ASSERT_NE(form, nullptr);
    QTest::keyClicks(form->txtLots, QStringLiteral("2"));
    QTest::keyClicks(form->txtRate, form->lblAdviceRate->Caption());
    const qsizetype placedBefore = sim.scenario().orders.size();
    QTest::mouseClick(form->btnSubmit, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return sim.scenario().orders.size() == placedBefore + 1; }));
    const QString number = QString::number(sim.scenario().orders.last().value(QLatin1String("OrderNum")).toInt());
    ASSERT_TRUE(waitFor([&] { return blotterOrders().value(0) == number; }))
        << blotterOrders().join(u',').toStdString();
    const QStringList listed = blotterOrders();
    const int held = g_ActiveOrdersRS->RecordCount();

    FlexGrid &grid = *Forms().get<frmViewOrders>().gridViewOrders;
    doubleClickCell(grid, gridRow(grid, 0, number), 0);
    frmConfirmAddOrder *confirmation = Forms().find<frmConfirmAddOrder>();
    ASSERT_NE(confirmation, nullptr);
    EXPECT_TRUE(confirmation->lblDisplay->Caption().contains(number))
        << confirmation->lblDisplay->Caption().toStdString();
    confirmation->btnOk->click();
    EXPECT_EQ(Forms().find<frmConfirmAddOrder>(), nullptr);

    const auto statusHeld = [&number] {
        RecordSet &orders = *g_ActiveOrdersRS;
        for (orders.MoveFirst(); !orders.EOF(); orders.MoveNext())
            if (orders.Value(QStringLiteral("OrderNum")).toLongLong() == number.toLongLong())
                return cleanKey(orders.Value(QStringLiteral("OrderStatus")).toString());
        return QString();
    };
    ASSERT_TRUE(waitFor([&] { return statusHeld() == QLatin1String("Cancelled"); })) << statusHeld().toStdString();
    QList<SimRequest> cancels = sim.requests();
    cancels.removeIf(
        [](const SimRequest &request) { return request.name != QLatin1String("CancelOrderTradeRequest"); });
    ASSERT_EQ(cancels.size(), 1);
    EXPECT_TRUE(cancels.first().problems.isEmpty())
        << cancels.first().problems.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(QString::number(cancels.first().number(QStringLiteral("RefCode"))), number);
    EXPECT_EQ(cancels.first().text(QStringLiteral("TicketType")), QStringLiteral("O"));

    // Still listed, in its place, with the cancelled status; nothing added or dropped.
    EXPECT_EQ(blotterOrders(), listed);
    EXPECT_EQ(g_ActiveOrdersRS->RecordCount(), held);
    EXPECT_EQ(grid.TextMatrix(gridRow(grid, 0, number), frmViewOrders::StatusColumn),
        CAction::Act_MatchingOrderStatus_Order(QStringLiteral("Cancelled")));
    EXPECT_EQ(grid.TextMatrix(gridRow(grid, 0, number), frmViewOrders::LastModifiedByColumn), demoUser());
    EXPECT_EQ(grid.TextMatrix(gridRow(grid, 0, number), frmViewOrders::LotsColumn), QStringLiteral("2.0"));
    // The desk's result notice is followed at once by the order's status notice, which stays.
    const auto word = [](const char *code) { return G_ReturnWords(QLatin1String(code)); };
    EXPECT_EQ(sharedMessage(),
        word("M127") + QStringLiteral("\r\n") + word("M135") + QLatin1Char(' ') + number + QStringLiteral("\r\n")
            + word("M133") + QStringLiteral(" Cancelled"));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QStringLiteral(" | ")).toStdString();
}

} // namespace
