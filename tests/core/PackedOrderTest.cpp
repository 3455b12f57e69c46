/*
 * Checks that CreateOrderInstance reads a 406-byte packed order into a CSTOrderRecord field by
 * field. A shorter body gives a message box and no record, and remark bytes are decoded through
 * the active code page. The golden body puts a distinct value at each field's offset, so a field
 * read from the wrong offset or with the wrong width fails its own expectation. MsgBoxRecorder
 * collects the error boxes and FixedClock fixes the time printed at their end.
 */
#include <gtest/gtest.h>

#include "core/CSTOrderRecord.h"
#include "core/CoreTestSupport.h"
#include "core/Global.h"
#include "support/FixedClock.h"
#include "support/MsgBoxRecorder.h"

namespace {

QDateTime oleDay(int days, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(1899, 12, 30).addDays(days), QTime(hour, minute));
}

// A hand-built 406-byte packed order with a distinct value in every field.
QByteArray goldenOrder()
{
    // Builds "1234567890" ten times, since k % 10 runs 1 to 9 and then 0, so a one-byte shift in
    // the Remarks field shows in its first ten characters.
    QByteArray remarks;
    for (int k = 1; k <= 100; ++k)
        remarks.append(char('0' + k % 10));
    remarks[99] = char(0xE9); // a byte above 127
    // Text shorter than its width leaves NUL bytes after it: "ABCD" at 4 leaves 11 NULs before
    // ContractFx at 19, hence ClientCode reads back as "ABCD" plus nuls(11). The int32 at 402 ends
    // exactly at byte 406.
    return PackedBody(406)
        .int32(0, -1)
        .bytes(4, QByteArray("ABCD"))
        .bytes(19, QByteArray("EURUSD    "))
        .bytes(29, "B")
        .real(30, 1.25)
        .real(38, 1.08765)
        .real(46, 1000.5)
        .real(54, 45000.25)
        .bytes(62, QByteArray("Working"))
        .bytes(82, "Y")
        .bytes(83, "G")
        .real(84, 45002.75)
        .bytes(92, QByteArray("Limit"))
        .real(112, 0.0003)
        .bytes(120, remarks)
        .real(220, 1.0877)
        .real(228, 125000.0)
        .real(236, -135956.25)
        .bytes(244, QByteArray("dealer one"))
        .real(294, 1.5)
        .bytes(302, QByteArray("creator"))
        .real(352, 1.0871)
        .bytes(360, QByteArray("modifier"))
        .real(380, 45001.5)
        .bytes(388, QByteArray("P000123   "))
        .int32(398, 77)
        .int32(402, 2147483647)
        .data();
}

} // namespace

TEST(PackedOrder, EveryFieldOfAGoldenRecord)
{
    MsgBoxRecorder boxes;
    const std::optional<CSTOrderRecord> order = CreateOrderInstance(goldenOrder());
    ASSERT_TRUE(order.has_value());
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(order->OrderNum(), -1);
    EXPECT_EQ(order->ClientCode(), QStringLiteral("ABCD") + nuls(11));
    EXPECT_EQ(order->ContractFx(), QStringLiteral("EURUSD    "));
    EXPECT_EQ(order->BSCode(), QStringLiteral("B"));
    EXPECT_EQ(order->Lots(), 1.25);
    EXPECT_EQ(order->Rate(), 1.08765);
    EXPECT_EQ(order->ContractMargin(), 1000.5);
    EXPECT_EQ(order->OrderDate(), oleDay(45000, 6));
    EXPECT_EQ(order->OrderStatus(), QStringLiteral("Working") + nuls(13));
    EXPECT_EQ(order->isLockTrade(), QStringLiteral("Y"));
    EXPECT_EQ(order->ExpiryMode(), QStringLiteral("G"));
    EXPECT_EQ(order->ExpiryDate(), oleDay(45002, 18));
    EXPECT_EQ(order->OrderType(), QStringLiteral("Limit") + nuls(15));
    EXPECT_EQ(order->ClientSpread(), 0.0003);
    ASSERT_EQ(order->Remarks().size(), 100);
    EXPECT_EQ(order->Remarks().left(10), QStringLiteral("1234567890"));
    EXPECT_EQ(order->Remarks().at(99), QChar(0xE9)); // windows-1252 é
    EXPECT_EQ(order->ReferenceRate(), 1.0877);
    EXPECT_EQ(order->CCY1Amt(), 125000.0);
    EXPECT_EQ(order->CCY2Amt(), -135956.25);
    EXPECT_EQ(order->AcceptedBy(), QStringLiteral("dealer one") + nuls(40));
    EXPECT_EQ(order->PriceHitDate(), oleDay(1, 12));
    EXPECT_EQ(order->Creator(), QStringLiteral("creator") + nuls(43));
    EXPECT_EQ(order->ExecutionRate(), 1.0871);
    EXPECT_EQ(order->LastModifiedBy(), QStringLiteral("modifier") + nuls(12));
    EXPECT_EQ(order->LastModifiedDate(), oleDay(45001, 12));
    EXPECT_EQ(order->ClosingPosition(), QStringLiteral("P000123   "));
    EXPECT_EQ(order->OCOOrderNum(), 77);
    EXPECT_EQ(order->TriggerOrderNum(), 2147483647);
    // Size is 252 plus the length of AcceptedBy, and AcceptedBy keeps all 50 characters ("dealer
    // one" and 40 NULs), so 252 + 50 = 302.
    EXPECT_EQ(order->Size(), 302);
}

TEST(PackedOrder, LongerBodyGivesTheRecordOfItsFirst406Bytes)
{
    QByteArray longer = goldenOrder();
    // 406 + 94 makes a 500-byte body; the bytes past 406 are ignored, so the last fields still
    // come from offsets 388 to 405.
    longer.append(94, 'x');
    const auto fromLonger = CreateOrderInstance(longer);
    ASSERT_TRUE(fromLonger.has_value());
    EXPECT_EQ(fromLonger->TriggerOrderNum(), 2147483647);
    EXPECT_EQ(fromLonger->ClosingPosition(), QStringLiteral("P000123   "));
}

TEST(PackedOrder, ShortBodyShowsTheBoxAndGivesNoRecord)
{
    FixedClock clock(QDateTime(QDate(2026, 1, 2), QTime(10, 11, 12)));
    MsgBoxRecorder boxes;
    // A body one byte short and an empty body are each refused with their own box, so the recorder
    // holds the same text twice.
    for (const QByteArray &body : {goldenOrder().left(405), QByteArray()}) {
        EXPECT_FALSE(CreateOrderInstance(body).has_value());
    }
    const QString box = QStringLiteral("Error Detected: Modules = Global, Sub = CreateOrderInstance()  10:11:12");
    EXPECT_EQ(boxes.texts(), QStringList({box, box}));
}

TEST(PackedOrder, ChineseRemarksDecodeThroughTheCodePage)
{
    // This code page serves both AnsiCodec::encode below and the decoding of Remarks inside
    // CreateOrderInstance.
    CodePageScope gbk(QStringLiteral("S"));
    const QString remark = QStringLiteral("客户要求平仓");
    const QByteArray body = PackedBody(406).bytes(120, AnsiCodec::encode(remark)).data();
    const auto order = CreateOrderInstance(body);
    ASSERT_TRUE(order.has_value());
    // Six characters from twelve bytes, the NUL tail kept, blank-filled to the member's width.
    EXPECT_EQ(order->Remarks(), remark + nuls(88) + QString(6, QLatin1Char(' ')));
    // cleanKey drops the NUL and blank tail and gives back the six characters alone.
    EXPECT_EQ(cleanKey(order->Remarks()), remark);
}
