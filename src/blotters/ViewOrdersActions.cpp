// The order blotter's procedures of BlotterActions.
#include "blotters/BlotterActions.h"

#include <array>

#include <QPushButton>

#include "app/CAction.h"
#include "blotters/BlotterBase.h"
#include "blotters/RecordSetNarrowing.h"
#include "blotters/frmViewOrders.h"
#include "connection/frmMsgbox.h"
#include "core/ActionTrap.h"
#include "core/CSTOrderRecord.h"
#include "core/Global.h"
#include "core/RecordSetRows.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/RecordSet.h"
#include "platform/RuntimeError.h"

namespace {

// One width per grid column, in the order cellsOf builds the cells; sizing the array by
// frmViewOrders::ColumnCount makes any extra entry fail to compile, while a missing one would be
// zero.
constexpr std::array<int, frmViewOrders::ColumnCount> kWidths {
    1100, 1000, 850, 850, 750, 950, 1800, 1400, 1400, 1100, 1100, 1800, 1400, 1300, 1100, 1800, 1100, 1300, 1800, 1400};
// Twenty comma-separated word codes, one heading per column, in the same order as kWidths and the
// cells of cellsOf.
const QString kHeadings = QStringLiteral("R013, T002, T003, T004, T005, R014, R015, R016, R191, R192, R019, R020, "
                                         "R021, R022, R023, R024, R025, R026, R027, R028");
// The line break used inside the notices this file builds.
const QString kCrLf = QStringLiteral("\r\n");

// One order as the blotter shows it, read from the record set or from a record.
struct OrderRow
{
    // The members follow the blotter's column order; buySellCode is not shown itself and only
    // picks which of two columns gets the rate.
    qint64 orderNum = 0;
    QString contractFx;
    QString buySellCode;
    double rate = 0.0;
    double lots = 0.0;
    QString orderType;
    QDateTime orderDate;
    QString orderStatus;
    qint64 ocoOrderNum = 0;
    QString isLockTrade;
    QString expiryMode;
    QDateTime expiryDate;
    QString closePositionRefNum;
    double referenceRate = 0.0;
    QString acceptedBy;
    QDateTime priceHitDate;
    QString creator;
    double executionRate = 0.0;
    QDateTime lastModifiedDate;
    QString lastModifiedBy;
};

// ClosingPosition() fills closePositionRefNum, the same value Act_Add_OrderToRS stores under the
// ClosePositionRefNum field, so a row built from a record and one read back from the store line
// up.
OrderRow rowOf(const CSTOrderRecord &order)
{
    return {order.OrderNum(), order.ContractFx(), order.BSCode(), order.Rate(), order.Lots(), order.OrderType(),
        order.OrderDate(), order.OrderStatus(), order.OCOOrderNum(), order.isLockTrade(), order.ExpiryMode(),
        order.ExpiryDate(), order.ClosingPosition(), order.ReferenceRate(), order.AcceptedBy(), order.PriceHitDate(),
        order.Creator(), order.ExecutionRate(), order.LastModifiedDate(), order.LastModifiedBy()};
}

OrderRow rowOf(const RecordSet &orders)
{
    const auto value = [&](const char *field) { return orders.Value(QLatin1String(field)); };
    return {value("OrderNum").toLongLong(), value("ContractFx").toString(), value("BuySellCode").toString(),
        value("Rate").toDouble(), value("Lots").toDouble(), value("OrderType").toString(),
        value("OrderDate").toDateTime(), value("OrderStatus").toString(), value("OCOOrderNum").toLongLong(),
        value("isLockTrade").toString(), value("ExpiryMode").toString(), value("ExpiryDate").toDateTime(),
        value("ClosePositionRefNum").toString(), value("ReferenceRate").toDouble(), value("AcceptedBy").toString(),
        value("PriceHitDate").toDateTime(), value("Creator").toString(), value("ExecutionRate").toDouble(),
        value("LastModifiedDate").toDateTime(), value("LastModifiedBy").toString()};
}

// Builds the twenty cell texts. The rate goes in the third cell when buySellCode is exactly "B"
// and in the fourth for any other value. For example, a buy at 1.2345 gives the rate text in cell
// three and an empty fourth cell. The codes are cleaned before they are mapped to display words,
// but the side is compared as stored.
QStringList cellsOf(const OrderRow &order)
{
    const bool buy = order.buySellCode == QLatin1String("B");
    const QString rate = BlotterBase::rateText(order.rate, order.contractFx);
    return {QString::number(order.orderNum), order.contractFx, buy ? rate : QString(), buy ? QString() : rate,
        BlotterBase::lotsText(order.lots), CAction::Act_MatchingOrderType_Order(BlotterBase::cleaned(order.orderType)),
        BlotterBase::dateTimeText(order.orderDate),
        CAction::Act_MatchingOrderStatus_Order(BlotterBase::cleaned(order.orderStatus)),
        QString::number(order.ocoOrderNum), CAction::Act_MatchingIsLock_Both(BlotterBase::cleaned(order.isLockTrade)),
        CAction::Act_MatchingOrderExpiryMode_Order(BlotterBase::cleaned(order.expiryMode)),
        BlotterBase::dateTimeText(order.expiryDate), BlotterBase::cleaned(order.closePositionRefNum),
        BlotterBase::numberText(order.referenceRate), order.acceptedBy, BlotterBase::dateTimeText(order.priceHitDate),
        order.creator, BlotterBase::numberText(order.executionRate), BlotterBase::dateTimeText(order.lastModifiedDate),
        order.lastModifiedBy};
}

// Throws InvalidState when the shared active-order store is not built, rather than dereferencing a
// null pointer.
RecordSet &activeOrders()
{
    if (!g_ActiveOrdersRS)
        throw RuntimeError(RuntimeError::Kind::InvalidState, QStringLiteral("active orders not built"));
    return *g_ActiveOrdersRS;
}

} // namespace

void BlotterActions::Act_Init_ViewOrders(frmViewOrders &tmpForm)
{
    trapAction(QStringLiteral("Act_Init_ViewOrders"), [&] {
        // The widths and headings come from the two tables above; the caption and the button text
        // come from word codes through word().
        BlotterBase::setColumnWidths(*tmpForm.gridViewOrders, kWidths);
        tmpForm.setCaption(word("G107"));
        tmpForm.btnClose->setText(word("A045"));
        BlotterBase::setHeadings(*tmpForm.gridViewOrders, kHeadings);
    });
}

void BlotterActions::Act_LoadOrderToGrid_ViewOrders(frmViewOrders &tmpForm)
{
    trapAction(QStringLiteral("Act_LoadOrderToGrid_ViewOrders"), [&] {
        // A store not built yet holds no orders to list.
        if (!g_ActiveOrdersRS || g_ActiveOrdersRS->RecordCount() == 0)
            return;
        // Hands the store and a row builder to listOnTop. The builder is the same
        // cellsOf(rowOf(...)) path used for a single new order, so loaded rows and added rows look
        // alike.
        BlotterBase::listOnTop(
            *tmpForm.gridViewOrders, *g_ActiveOrdersRS, [](const RecordSet &row) { return cellsOf(rowOf(row)); });
    });
}

// Appends one whole record for a new order, with isNewOrder always set to "Y". The store also
// keeps fields the blotter never shows, such as ClientCode, ContractMargin, ClientSpread, Remarks
// and both amounts. A null tmpRS throws InvalidState inside trapAction.
void BlotterActions::Act_Add_OrderToRS(const CSTOrderRecord &passOrder, const std::shared_ptr<RecordSet> &tmpRS)
{
    trapAction(QStringLiteral("Act_Add_OrderToRS"), [&] {
        if (!tmpRS)
            throw RuntimeError(RuntimeError::Kind::InvalidState, QStringLiteral("order record set not built"));
        appendWholeRow(*tmpRS,
            {
                {QStringLiteral("OrderNum"), passOrder.OrderNum()},
                {QStringLiteral("ClientCode"), passOrder.ClientCode()},
                {QStringLiteral("ContractFx"), passOrder.ContractFx()},
                {QStringLiteral("BuySellCode"), passOrder.BSCode()},
                {QStringLiteral("Lots"), passOrder.Lots()},
                {QStringLiteral("Rate"), passOrder.Rate()},
                {QStringLiteral("ContractMargin"), passOrder.ContractMargin()},
                {QStringLiteral("OrderDate"), passOrder.OrderDate()},
                {QStringLiteral("OrderStatus"), passOrder.OrderStatus()},
                {QStringLiteral("isLockTrade"), passOrder.isLockTrade()},
                {QStringLiteral("ExpiryMode"), passOrder.ExpiryMode()},
                {QStringLiteral("ExpiryDate"), passOrder.ExpiryDate()},
                {QStringLiteral("OrderType"), passOrder.OrderType()},
                {QStringLiteral("ClientSpread"), passOrder.ClientSpread()},
                {QStringLiteral("Remarks"), passOrder.Remarks()},
                {QStringLiteral("CCY1Amt"), passOrder.CCY1Amt()},
                {QStringLiteral("CCY2Amt"), passOrder.CCY2Amt()},
                {QStringLiteral("ReferenceRate"), passOrder.ReferenceRate()},
                {QStringLiteral("AcceptedBy"), passOrder.AcceptedBy()},
                {QStringLiteral("isNewOrder"), QStringLiteral("Y")},
                {QStringLiteral("PriceHitDate"), passOrder.PriceHitDate()},
                {QStringLiteral("Creator"), passOrder.Creator()},
                {QStringLiteral("ExecutionRate"), passOrder.ExecutionRate()},
                {QStringLiteral("LastModifiedDate"), passOrder.LastModifiedDate()},
                {QStringLiteral("LastModifiedBy"), passOrder.LastModifiedBy()},
                {QStringLiteral("ClosePositionRefNum"), passOrder.ClosingPosition()},
                {QStringLiteral("OCOOrderNum"), passOrder.OCOOrderNum()},
                {QStringLiteral("TriggerOrderNum"), passOrder.TriggerOrderNum()},
            });
    });
}

void BlotterActions::Act_AddOneOrderToGrid_ViewOrders(frmViewOrders *tmpfrmViewOrders, const CSTOrderRecord &tmpOrder)
{
    trapAction(QStringLiteral("Act_AddOneOrderToGrid_ViewOrders"), [&] {
        // A null form skips only the grid insertion and the notice still shows. The notice is
        // M127, a line break, M136 with the order number and M132, then a line break and M133 with
        // the status passed through noticeText.
        if (tmpfrmViewOrders)
            BlotterBase::insertTopRow(*tmpfrmViewOrders->gridViewOrders, cellsOf(rowOf(tmpOrder)));
        frmMsgbox::showMessage(word("M127") + kCrLf + word("M136") + QLatin1Char(' ')
            + QString::number(tmpOrder.OrderNum()) + QLatin1Char(' ') + word("M132") + kCrLf + word("M133")
            + QLatin1Char(' ') + BlotterBase::noticeText(tmpOrder.OrderStatus()));
    });
}

void BlotterActions::Act_UpdateStatus_Order(const CSTOrderRecord &tmpOrder)
{
    trapAction(QStringLiteral("Act_UpdateStatus_Order"), [&] {
        RecordSet &orders = activeOrders();
        // Narrows the store to the record whose OrderNum equals the received one; the narrowing
        // stays alive to the end of the lambda, so the SetValue calls and Update below run while
        // it is in force.
        const RecordSetNarrowing narrowing(
            orders, RecordFilter::equals(QStringLiteral("OrderNum"), qint64(tmpOrder.OrderNum())));
        // An order not in the store is dropped without any notice.
        if (!narrowing.found())
            return;
        // Only the status, the lots, both amounts and the last-modified pair change; the other
        // fields keep what Act_Add_OrderToRS stored.
        orders.SetValue(QStringLiteral("OrderStatus"), tmpOrder.OrderStatus());
        orders.SetValue(QStringLiteral("Lots"), tmpOrder.Lots());
        orders.SetValue(QStringLiteral("CCY1Amt"), tmpOrder.CCY1Amt());
        orders.SetValue(QStringLiteral("CCY2Amt"), tmpOrder.CCY2Amt());
        orders.SetValue(QStringLiteral("LastModifiedDate"), tmpOrder.LastModifiedDate());
        orders.SetValue(QStringLiteral("LastModifiedBy"), tmpOrder.LastModifiedBy());
        orders.Update();
        // A blotter not loaded yet lists the changed order from the record set when it loads;
        // a loaded one without the order's row (a reload under way) shows no change.
        if (frmViewOrders *blotter = Forms().find<frmViewOrders>()) {
            FlexGrid &grid = *blotter->gridViewOrders;
            // Row 0 is taken as no match.
            const int row = G_SearchGrid_All(tmpOrder.OrderNum(), grid);
            // Returning here also skips the notice below, while a blotter that is not open still
            // lets the notice show.
            if (row == 0)
                return;
            // Rewrites the four changed values the grid shows; the amounts have no column. The
            // status is cleaned and mapped to display words, as in cellsOf.
            grid.setTextMatrix(row, frmViewOrders::StatusColumn,
                Act_MatchingOrderStatus_Order(BlotterBase::cleaned(tmpOrder.OrderStatus())));
            grid.setTextMatrix(row, frmViewOrders::LotsColumn, BlotterBase::lotsText(tmpOrder.Lots()));
            grid.setTextMatrix(
                row, frmViewOrders::LastModifiedDateColumn, BlotterBase::dateTimeText(tmpOrder.LastModifiedDate()));
            grid.setTextMatrix(row, frmViewOrders::LastModifiedByColumn, tmpOrder.LastModifiedBy());
        }
        // Same shape as the new-order notice, but with M135 and no M132 after the number.
        frmMsgbox::showMessage(word("M127") + kCrLf + word("M135") + QLatin1Char(' ')
            + QString::number(tmpOrder.OrderNum()) + kCrLf + word("M133") + QLatin1Char(' ')
            + BlotterBase::noticeText(tmpOrder.OrderStatus()));
    });
}
