// From the blotters against the local server: a position closed at market and by an order
// from the open-position blotter, and a working order cancelled from the order blotter.
#include "E2EHarness.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "blotters/frmConfirmAddOrder.h"
#include "blotters/frmViewAllOpenPos.h"
#include "blotters/frmViewOrders.h"
#include "connection/frmMsgbox.h"
#include "app/CAction.h"
#include "core/Global.h"
#include "dealing/frmAddOrder.h"
#include "dealing/frmAddTrade.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/PlainLabel.h"
#include "platform/RecordSet.h"

namespace {

using ClosingAndCancellingE2ETest = E2EHarness;

// The grid of the open-position blotter, reached through the form registry; tests read positions
// from it by reference number.
FlexGrid &positions()
{
    return *Forms().get<frmViewAllOpenPos>().gridViewAllOpenPos;
}

FlexGrid &orders()
{
    return *Forms().get<frmViewOrders>().gridViewOrders;
}

// Copies every request the sim has recorded and drops those of another name, keeping their order,
// so last() is the newest request of that kind and an empty list means none arrived.
QList<SimRequest> requestsNamed(const DealingSim &sim, const char *name)
{
    QList<SimRequest> found = sim.requests();
    found.removeIf([name](const SimRequest &request) { return request.name != QLatin1String(name); });
    return found;
}

TEST_F(ClosingAndCancellingE2ETest, APositionIsClosedAtMarketAndAnotherByAnOrder)
{
    ASSERT_TRUE(startLive());
    // gridRow answers 0 when no row holds the reference, so this asserts that position 60002 is in
    // the blotter before the ticket is opened.
    const int position = gridRow(positions(), frmViewAllOpenPos::ReferenceColumn, QStringLiteral("60002"));
    ASSERT_GT(position, 0);

    // At market: the ticket opens for that position with only the side that closes it.
    doubleClickCell(positions(), position, frmViewAllOpenPos::LiquidationColumn);
    frmAddTrade *ticket = Forms().find<frmAddTrade>();
    ASSERT_NE(ticket, nullptr);
    EXPECT_EQ(ticket->l_RefNum, QStringLiteral("60002"));
    EXPECT_EQ(ticket->txtLots->text(), QStringLiteral("1"));
    // Whichever deal button is shown is the side that closes the position; the next assertion
    // checks that this one is shown, so at least one of the two is.
    QPushButton *deal = ticket->btnBid->isHidden() ? ticket->btnAsk : ticket->btnBid;
    ASSERT_NE(deal->isHidden(), true);
    ticket->btnRequest->click();
    // The quote has come when the same ticket is still open and its deal button has been enabled;
    // a closed or replaced ticket keeps the wait going until the timeout.
    ASSERT_TRUE(waitFor([&] { return Forms().find<frmAddTrade>() == ticket && deal->isEnabled(); }));
    deal->click();
    // Row 0 means no row holds 60002, so the deal has removed the position from the blotter.
    EXPECT_TRUE(waitFor([] { return gridRow(positions(), frmViewAllOpenPos::ReferenceColumn, "60002") == 0; }));
    const QList<SimRequest> deals = requestsNamed(sim, "AddNewTradeRequest");
    ASSERT_FALSE(deals.isEmpty());
    EXPECT_EQ(deals.last().text(QStringLiteral("RefNum")), QStringLiteral("60002"));
    EXPECT_EQ(deals.last().text(QStringLiteral("BuySellCode")), QStringLiteral("B")) << "a sell closes by buying";

    // By an order: the order form opens preset for the other position, and the order carries it.
    sim.setTickRate(0); // the advice stands still while the user types
    const int other = gridRow(positions(), frmViewAllOpenPos::ReferenceColumn, QStringLiteral("60003"));
    ASSERT_GT(other, 0);
    // The close-by-order cell of the second position opens the order form instead of the deal
    // ticket.
    doubleClickCell(positions(), other, frmViewAllOpenPos::CloseByOrderColumn);
    frmAddOrder *form = Forms().find<frmAddOrder>();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(form->l_RefNum, QStringLiteral("60003"));
    EXPECT_EQ(form->l_BuySell, QStringLiteral("S"));
    // The advice label's text becomes the order's rate; with ticks stopped it cannot move between
    // reading it and submitting.
    QTest::keyClicks(form->txtRate, form->lblAdviceRate->Caption());
    QTest::mouseClick(form->btnSubmit, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !requestsNamed(sim, "AddNewOrderRequest").isEmpty(); }));
    const SimRequest order = requestsNamed(sim, "AddNewOrderRequest").last();
    EXPECT_EQ(order.text(QStringLiteral("RefNum")), QStringLiteral("60003"));
    EXPECT_EQ(order.number(QStringLiteral("Lots")), 1);
    // The order number comes from the sim's scenario, whose last order is taken as the one just
    // placed; it is read as an integer and turned back to text so it compares with the cleaned
    // grid cell.
    const QString number = QString::number(sim.scenario().orders.last().value(QLatin1String("OrderNum")).toInt());
    // The new order must be the first data row of the order blotter, not merely present.
    EXPECT_TRUE(waitFor([&] { return gridRow(orders(), 0, number) == 1; }));
    // No message box was raised along the way; the joined texts are printed if one was.
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(ClosingAndCancellingE2ETest, AWorkingOrderIsCancelledFromTheOrderBlotter)
{
    ASSERT_TRUE(startLive());
    const QString number = QStringLiteral("40003");
    // The demo scenario holds order 40003, which is working, in column 0 of the order blotter.
    ASSERT_GT(gridRow(orders(), 0, number), 0);

    doubleClickCell(orders(), gridRow(orders(), 0, number), 0);
    frmConfirmAddOrder *confirmation = Forms().find<frmConfirmAddOrder>();
    ASSERT_NE(confirmation, nullptr);
    EXPECT_TRUE(confirmation->Visible());
    EXPECT_TRUE(confirmation->lblDisplay->Caption().contains(number));
    confirmation->btnOk->click();
    // Pressing OK closes the confirmation at once, before the server has answered.
    EXPECT_EQ(Forms().find<frmConfirmAddOrder>(), nullptr);

    // The server's answer, then the order's new status in the blotter.
    const auto statusOf = [&number] {
        // Walks the shared active-orders record set, moving its cursor, and compares order numbers
        // as integers. It answers the cleaned status, or empty when no record holds the number.
        RecordSet &held = *g_ActiveOrdersRS;
        for (held.MoveFirst(); !held.EOF(); held.MoveNext())
            if (held.Value(QStringLiteral("OrderNum")).toLongLong() == number.toLongLong())
                return cleanKey(held.Value(QStringLiteral("OrderStatus")).toString());
        return QString();
    };
    // The status changes only once the server's answer has been applied to the record set.
    ASSERT_TRUE(waitFor([&] { return statusOf() == QLatin1String("Cancelled"); }));
    const QList<SimRequest> cancels = requestsNamed(sim, "CancelOrderTradeRequest");
    // Exactly one cancel request, so the confirmation sent it once and no step repeated it.
    ASSERT_EQ(cancels.size(), 1);
    EXPECT_EQ(cancels.first().number(QStringLiteral("RefCode")), 40003);
    EXPECT_EQ(cancels.first().text(QStringLiteral("Reason")), QStringLiteral("Client Cancal"));
    EXPECT_EQ(orders().TextMatrix(gridRow(orders(), 0, number), frmViewOrders::StatusColumn),
        CAction::Act_MatchingOrderStatus_Order(QStringLiteral("Cancelled")));

    // No longer working: a second double-click is refused with the status the server sent.
    doubleClickCell(orders(), gridRow(orders(), 0, number), 0);
    // Once the order is cancelled, the same double-click opens no confirmation.
    EXPECT_EQ(Forms().find<frmConfirmAddOrder>(), nullptr);
    EXPECT_TRUE(sharedMessage().contains(QStringLiteral("Cancelled"))) << sharedMessage().toStdString();
    // The refusal sends nothing more to the server.
    EXPECT_EQ(requestsNamed(sim, "CancelOrderTradeRequest").size(), 1);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QStringLiteral(" | ")).toStdString();
}

} // namespace
