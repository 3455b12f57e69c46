/*
 * Checks CAction::Act_Add_OrderToRS, which writes a CSTOrderRecord as one new row of the record
 * set it is given. Before each test the fixture resets the store and creates the record sets
 * again. It fixes the clock at 08:00:01 for the time shown in error messages and records message
 * boxes instead of showing them. One test traces every member to its field; the other shows that a
 * value a field refuses leaves no row and reports the class and method in one box.
 */
#include <gtest/gtest.h>

#include "app/CAction.h"
#include "core/CSTOrderRecord.h"
#include "core/Global.h"
#include "platform/RecordSet.h"
#include "support/FixedClock.h"
#include "support/MsgBoxRecorder.h"
#include "support/StoreReset.h"

namespace {

class OrderRowsTest : public ::testing::Test
{
protected:
    OrderRowsTest()
    {
        // Resetting first removes record sets left by an earlier test before Act_Init_AllRecordSet
        // creates them.
        resetStoreForTests();
        CAction::Act_Init_AllRecordSet();
    }
    ~OrderRowsTest() override { resetStoreForTests(); }

    // This time of day appears at the end of the error box text checked below.
    FixedClock clock {QDateTime(QDate(2026, 1, 2), QTime(8, 0, 1))};
    MsgBoxRecorder boxes;
};

TEST_F(OrderRowsTest, TheRowHoldsEveryMemberAsReceivedUnderItsFieldName)
{
    const QDateTime day(QDate(2024, 3, 6), QTime(8, 30));
    CSTOrderRecord order;
    order.setOrderNum(40001);
    order.setClientCode(QStringLiteral("demo"));
    order.setContractFx(QStringLiteral("USDJPY"));
    order.setBSCode(QStringLiteral("S"));
    order.setLots(2);
    order.setRate(149.5);
    order.setContractMargin(1000);
    order.setOrderDate(day);
    order.setOrderStatus(QStringLiteral("Placed"));
    order.setIsLockTrade(QStringLiteral("N"));
    order.setExpiryMode(QStringLiteral("G"));
    order.setExpiryDate(day.addDays(3));
    order.setOrderType(QStringLiteral("L"));
    order.setClientSpread(0.02);
    order.setRemarks(QStringLiteral("note"));
    order.setCCY1Amt(-200000);
    order.setCCY2Amt(29900000);
    order.setReferenceRate(149.52);
    order.setAcceptedBy(QStringLiteral("AUTO"));
    order.setPriceHitDate(day.addSecs(60));
    order.setCreator(QStringLiteral("maker"));
    order.setExecutionRate(149.49);
    order.setLastModifiedDate(day.addSecs(120));
    order.setLastModifiedBy(QStringLiteral("desk"));
    order.setClosingPosition(QStringLiteral("70001"));
    order.setOCOOrderNum(40002);
    order.setTriggerOrderNum(40003);

    // The same order goes twice into the inactive set, and both calls add a row.
    CAction::Act_Add_OrderToRS(order, g_InactiveOrdersRS);
    CAction::Act_Add_OrderToRS(order, g_InactiveOrdersRS);

    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(g_ActiveOrdersRS->RecordCount(), 0) << "the set given, and that one only";
    RecordSet &rows = *g_InactiveOrdersRS;
    ASSERT_EQ(rows.RecordCount(), 2) << "no search for an order number already held";
    rows.MoveFirst();
    const auto value = [&](const char *field) { return rows.Value(QLatin1String(field)); };
    EXPECT_EQ(value("OrderNum").toLongLong(), 40001);
    // String members are compared with their own getters, not the literals that were set, because
    // the row holds them exactly as the record returns them.
    EXPECT_EQ(value("ClientCode").toString(), order.ClientCode()) << "filler kept";
    EXPECT_EQ(value("ContractFx").toString(), order.ContractFx());
    EXPECT_EQ(value("BuySellCode").toString(), QStringLiteral("S"));
    EXPECT_EQ(value("Lots").toDouble(), 2);
    EXPECT_EQ(value("Rate").toDouble(), 149.5);
    EXPECT_EQ(value("ContractMargin").toDouble(), 1000);
    EXPECT_EQ(value("OrderDate").toDateTime(), day);
    EXPECT_EQ(value("OrderStatus").toString(), order.OrderStatus());
    EXPECT_EQ(value("isLockTrade").toString(), QStringLiteral("N"));
    EXPECT_EQ(value("ExpiryMode").toString(), QStringLiteral("G"));
    EXPECT_EQ(value("ExpiryDate").toDateTime(), day.addDays(3));
    EXPECT_EQ(value("OrderType").toString(), order.OrderType());
    EXPECT_EQ(value("ClientSpread").toDouble(), 0.02);
    EXPECT_EQ(value("Remarks").toString(), order.Remarks());
    EXPECT_EQ(value("CCY1Amt").toDouble(), -200000);
    EXPECT_EQ(value("CCY2Amt").toDouble(), 29900000);
    EXPECT_EQ(value("ReferenceRate").toDouble(), 149.52);
    EXPECT_EQ(value("AcceptedBy").toString(), QStringLiteral("AUTO"));
    // isNewOrder is never set on the order yet reads Y, so the add supplies that value itself.
    EXPECT_EQ(value("isNewOrder").toString(), QStringLiteral("Y"));
    EXPECT_EQ(value("PriceHitDate").toDateTime(), day.addSecs(60));
    EXPECT_EQ(value("Creator").toString(), order.Creator());
    EXPECT_EQ(value("ExecutionRate").toDouble(), 149.49);
    EXPECT_EQ(value("LastModifiedDate").toDateTime(), day.addSecs(120));
    EXPECT_EQ(value("LastModifiedBy").toString(), order.LastModifiedBy());
    // The ClosingPosition member lands in the field named ClosePositionRefNum.
    EXPECT_EQ(value("ClosePositionRefNum").toString(), order.ClosingPosition());
    EXPECT_EQ(value("OCOOrderNum").toLongLong(), 40002);
    EXPECT_EQ(value("TriggerOrderNum").toLongLong(), 40003);
}

TEST_F(OrderRowsTest, ARefusedValueLeavesNoHalfRowAndShowsTheBox)
{
    CSTOrderRecord order;
    order.setOrderNum(7);
    order.setAcceptedBy(QString(60, QLatin1Char('x'))); // the field holds 50
    CAction::Act_Add_OrderToRS(order, g_ActiveOrdersRS);
    // The box names the class and the method, then two blanks and the clock's time.
    EXPECT_EQ(boxes.texts(),
        QStringList {QStringLiteral("Error Detected: Class = CAction, Sub = Act_Add_OrderToRS()  08:00:01")});
    EXPECT_EQ(g_ActiveOrdersRS->RecordCount(), 0);
}

} // namespace
