// The client against the dealing sim over loopback: an order entered on the order form
// reaches the desk with what the user typed, and the form closes.
#include "E2EHarness.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "connection/frmMain.h"
#include "core/DecimalFormat.h"
#include "core/Global.h"
#include "dealing/frmAddOrder.h"
#include "platform/ComboBox.h"
#include "platform/FormRegistry.h"
#include "platform/MenuRegistry.h"
#include "platform/PlainLabel.h"

namespace {

using OrderEntryE2ETest = E2EHarness;

int placedOrders(const DealingSim &sim, const QString &contract, double rate)
{
    int count = 0;
    for (const QJsonObject &order : sim.scenario().orders)
        if (order.value(QLatin1String("ContractFx")).toString() == contract
            && order.value(QLatin1String("Rate")).toDouble() == rate)
            ++count;
    return count;
}

TEST_F(OrderEntryE2ETest, ALimitOrderAtTheAdvisedRateIsPlacedAndTheFormCloses)
{
    ASSERT_TRUE(startLive());
    sim.setTickRate(0); // the advice stands still while the user types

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
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QStringLiteral(" | ")).toStdString();
}

} // namespace
