/*
 * Checks how StructOrdAppReq reads a packed 278-byte approval request and sizes its text fields,
 * and how OrderApprovalObj keeps one record-set row per approval number. The byte tests build
 * bodies with PackedBody at fixed offsets and read them back field by field. The store tests call
 * initOrderApprovalRecordSet, updateOrderApproval, cleanRecordset and cloneOrderApprovalRecordset
 * in that order, and also check what each call does before any set-up. The fixture resets the
 * store after each test so rows never reach the next one.
 */
#include <gtest/gtest.h>

#include "blotters/OrderApprovalObj.h"
#include "blotters/StructOrdAppReq.h"
#include "core/CoreTestSupport.h"
#include "core/Global.h"
#include "platform/RecordSet.h"
#include "platform/RuntimeError.h"
#include "support/StoreReset.h"

namespace {

QByteArray gbk(const QString &text)
{
    // The encoding follows the codec's global language, so "S" is set only for this one encode and
    // "E" is put back before returning.
    AnsiCodec::setLanguage(QStringLiteral("S"));
    const QByteArray bytes = AnsiCodec::encode(text);
    AnsiCodec::setLanguage(QStringLiteral("E"));
    return bytes;
}

// A 278-byte approval request with a distinct value in every field.
QByteArray approvalFixture()
{
    // Widths follow from the gaps between offsets: ActionType 4 to 19 is 15 bytes, ClientCode 50
    // to 62 is 12, OrderType 109 to 129 is 20 and Remarks 159 to 259 is 100. Each real takes 8
    // bytes and each int32 takes 4, so OcoRefNo at 274 ends exactly at 278.
    return PackedBody(278)
        .int32(0, 2147483647)
        .bytes(4, QByteArray("   Add"))
        .bytes(19, QByteArray("Pend\0ing", 8))
        .bytes(34, "B")
        .bytes(35, QByteArray("BO-EUR"))
        .bytes(50, QByteArray("CLIENT000001"))
        .bytes(62, QByteArray("EURUSD"))
        .real(77, 45000.75)
        .bytes(85, QByteArray("G"))
        .bytes(100, "Y")
        .real(101, 2.5)
        .bytes(109, QByteArray("Limit"))
        .real(129, 1.08765)
        .bytes(137, QByteArray("P00012"))
        .bytes(147, QByteArray("T1"))
        .real(151, 1.0871)
        .bytes(159, QByteArray("first remark"))
        .bytes(259, QByteArray("AN1"))
        .real(262, 1.0701)
        .int32(270, 70000)
        .int32(274, -5)
        .data();
}

StructOrdAppReq request(qint32 number, const QString &contract, const QString &action, double rate)
{
    // Number, contract, action and rate come from the caller; lot, side, status, type and expiry
    // are fixed, so ten fields are set in all.
    StructOrdAppReq req;
    req.setOrderApprovalNo(number);
    req.setContractCode(contract);
    req.setActionType(action);
    req.setRate(rate);
    req.setLot(1.5);
    req.setBuySell(QStringLiteral("S"));
    req.setOrderStatus(QStringLiteral("Pending"));
    req.setOrderType(QStringLiteral("L"));
    req.setExpiryMode(QStringLiteral("D"));
    req.setExpiryDate(QDateTime(QDate(2024, 3, 7), QTime(4, 0)));
    return req;
}

QList<qint64> approvalNumbers(RecordSet &rows)
{
    QList<qint64> numbers;
    // Walks from the first row to EOF in the record set's current order, so after SetSort it
    // returns the sorted order; it leaves the cursor at EOF.
    for (rows.MoveFirst(); !rows.EOF(); rows.MoveNext())
        numbers << rows.Value(QStringLiteral("OrderApprovalNo")).toLongLong();
    return numbers;
}

// Each test gets its own OrderApprovalObj, but the destructor still resets the store's state once
// the test ends.
class OrderApprovalStore : public ::testing::Test
{
protected:
    ~OrderApprovalStore() override { resetStoreForTests(); }
    OrderApprovalObj store;
};

} // namespace

TEST(StructOrdAppReqTest, ReadsEveryFieldOfTheLayoutCleanedAndNulFilled)
{
    StructOrdAppReq req;
    req.readDataFromByteArray(approvalFixture());
    // 2147483647 is the largest int32, so the number is read as a full signed 32-bit value.
    EXPECT_EQ(req.orderApprovalNo(), 2147483647);
    EXPECT_EQ(req.ActionType(), QStringLiteral("Add") + nuls(12)); // leading blanks trimmed
    EXPECT_EQ(req.OrderStatus(), QStringLiteral("Pend ing") + nuls(7)); // an inner NUL reads as a blank
    EXPECT_EQ(req.BuySell(), QStringLiteral("B"));
    EXPECT_EQ(req.BoContractCode(), QStringLiteral("BO-EUR") + nuls(9));
    // Twelve characters fill ClientCode's twelve bytes, so no NUL fill follows; AnalysisCode below
    // does the same with three.
    EXPECT_EQ(req.ClientCode(), QStringLiteral("CLIENT000001"));
    EXPECT_EQ(req.ContractCode(), QStringLiteral("EURUSD") + nuls(9));
    // The 8-byte real 45000.75 counts days: the whole part gives the date and the .75 fraction is
    // three quarters of a day, giving 18:00.
    EXPECT_EQ(req.ExpiryDate(), QDateTime(QDate(2023, 3, 15), QTime(18, 0)));
    EXPECT_EQ(req.ExpiryMode(), QStringLiteral("G") + nuls(14));
    EXPECT_EQ(req.IsLockOrder(), QStringLiteral("Y"));
    EXPECT_EQ(req.Lot(), 2.5);
    EXPECT_EQ(req.OrderType(), QStringLiteral("Limit") + nuls(15));
    EXPECT_EQ(req.Rate(), 1.08765);
    EXPECT_EQ(req.ClosePositionRefNum(), QStringLiteral("P00012") + nuls(4));
    EXPECT_EQ(req.TriggerOrder(), QStringLiteral("T1") + nuls(2));
    EXPECT_EQ(req.ExecutionRate(), 1.0871);
    EXPECT_EQ(req.Remarks(), QStringLiteral("first remark") + nuls(88));
    EXPECT_EQ(req.AnalysisCode(), QStringLiteral("AN1"));
    EXPECT_EQ(req.OcoStopRate(), 1.0701);
    EXPECT_EQ(req.OrderNo(), 70000);
    EXPECT_EQ(req.OcoRefNo(), -5);
}

TEST(StructOrdAppReqTest, ShortArrayStopsAtTheFirstFieldItDoesNotHoldWhole)
{
    struct Case
    {
        int size;
        bool lockRead; // IsLockOrder at offset 100
        bool ocoRefRead; // the last field, at offset 274
    };
    // 277 bytes hold every field but OcoRefNo, which needs bytes 274 to 277; 100 bytes end just
    // before IsLockOrder at offset 100; 0 bytes hold nothing. Each read throws RuntimeError.
    for (const Case c : {Case {277, true, false}, Case {100, false, false}, Case {0, false, false}}) {
        SCOPED_TRACE(c.size);
        StructOrdAppReq req;
        // These non-default values would be overwritten by a read, so the checks can tell a field
        // that was read from one left alone.
        req.setIsLockOrder(QStringLiteral("N"));
        req.setOcoRefNo(99);
        EXPECT_THROW(req.readDataFromByteArray(approvalFixture().left(c.size)), RuntimeError);
        EXPECT_EQ(req.IsLockOrder(), c.lockRead ? QStringLiteral("Y") : QStringLiteral("N"));
        EXPECT_EQ(req.OcoRefNo(), c.ocoRefRead ? -5 : 99);
        // Everything before the missing field has its new value.
        EXPECT_EQ(req.ExpiryMode(), c.size >= 100 ? QStringLiteral("G") + nuls(14) : nuls(15));
        // OrderNo at offset 270 needs 274 bytes, so only the 277-byte case reaches it; otherwise
        // it keeps its default of 0.
        EXPECT_EQ(req.OrderNo(), c.size == 277 ? 70000 : 0);
    }
}

TEST(StructOrdAppReqTest, SettersCutToTheWidthAndDoubleByteTextFillsWithNuls)
{
    StructOrdAppReq req;
    // A new request's text field starts as NULs filling its whole width, here 15.
    EXPECT_EQ(req.ContractCode(), nuls(15));
    // Twenty characters go into a 15-wide field, so the last five, P to T, are dropped.
    req.setContractCode(QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    EXPECT_EQ(req.ContractCode(), QStringLiteral("ABCDEFGHIJKLMNO"));
    EXPECT_EQ(StructOrdAppReq::DecisionLen, 0);

    // Seven double-byte characters take fourteen of the fifteen bytes and give seven characters.
    const QString remark = QStringLiteral("限价单已经接受");
    const QByteArray body = PackedBody(278).bytes(85, gbk(remark)).data();
    CodePageScope chinese(QStringLiteral("S"));
    req.readDataFromByteArray(body);
    // The field is padded to 15 characters, not 15 bytes: the seven decoded characters are
    // followed by eight NULs.
    EXPECT_EQ(req.ExpiryMode(), remark + nuls(8));
}

TEST_F(OrderApprovalStore, ReplacesTheRowOfAnApprovalNumberAndAppendsNewOnes)
{
    // Without this set-up updateOrderApproval throws, as the next test shows.
    store.initOrderApprovalRecordSet();
    store.updateOrderApproval(request(7, QStringLiteral("EURUSD"), QStringLiteral("Add"), 1.1));
    store.updateOrderApproval(request(5, QStringLiteral("GBPUSD"), QStringLiteral("Add"), 1.2));
    // A second request for number 7 overwrites that row where it stands instead of adding a
    // fourth.
    store.updateOrderApproval(request(7, QStringLiteral("USDJPY\0\0"), QStringLiteral("Cancel"), 150.5));
    store.updateOrderApproval(request(12, QStringLiteral("AUDUSD"), QStringLiteral("Accept"), 0.65));

    const std::shared_ptr<RecordSet> rows = store.cloneOrderApprovalRecordset();
    ASSERT_TRUE(rows);
    EXPECT_EQ(approvalNumbers(*rows), (QList<qint64> {7, 5, 12})); // order of first insertion
    rows->MoveFirst();
    ASSERT_TRUE(rows->Find(QStringLiteral("OrderApprovalNo"), 7));
    EXPECT_EQ(rows->Value(QStringLiteral("FX")).toString(), QStringLiteral("USDJPY")); // NULs cleaned off
    EXPECT_EQ(rows->Value(QStringLiteral("Acion")).toString(), QStringLiteral("Cancel"));
    EXPECT_EQ(rows->Value(QStringLiteral("Price")).toDouble(), 150.5);
    EXPECT_EQ(rows->Value(QStringLiteral("Lot")).toDouble(), 1.5);
    EXPECT_EQ(rows->Value(QStringLiteral("BuySell")).toString(), QStringLiteral("S"));
    EXPECT_EQ(rows->Value(QStringLiteral("ExpiryDate")).toDateTime(), QDateTime(QDate(2024, 3, 7), QTime(4, 0)));

    // Sorting the clone descending by number changes the order approvalNumbers walks to 12, 7, 5.
    rows->SetSort(QStringLiteral("OrderApprovalNo"), SortOrder::Descending);
    EXPECT_EQ(approvalNumbers(*rows), (QList<qint64> {12, 7, 5}));
}

TEST_F(OrderApprovalStore, ClosedStoreRefusesUpdatesButCleansAndClonesQuietly)
{
    // Before any set-up, cleanRecordset does not throw and the clone is null, while
    // updateOrderApproval throws RuntimeError.
    EXPECT_NO_THROW(store.cleanRecordset());
    EXPECT_EQ(store.cloneOrderApprovalRecordset(), nullptr);
    EXPECT_THROW(
        store.updateOrderApproval(request(1, QStringLiteral("EURUSD"), QStringLiteral("Add"), 1.0)), RuntimeError);

    store.initOrderApprovalRecordSet();
    store.updateOrderApproval(request(1, QStringLiteral("EURUSD"), QStringLiteral("Add"), 1.0));
    store.updateOrderApproval(request(2, QStringLiteral("EURUSD"), QStringLiteral("Add"), 1.0));
    // Cleaning empties the rows but keeps the record set open, so the clone is non-null with zero
    // rows and the update that follows succeeds.
    store.cleanRecordset();
    EXPECT_EQ(store.cloneOrderApprovalRecordset()->RecordCount(), 0);

    // A second set-up gives a fresh, empty record set with the same ten fields.
    store.updateOrderApproval(request(3, QStringLiteral("EURUSD"), QStringLiteral("Add"), 1.0));
    // Setting up again discards request 3, added just before.
    store.initOrderApprovalRecordSet();
    const std::shared_ptr<RecordSet> rows = store.cloneOrderApprovalRecordset();
    EXPECT_EQ(rows->RecordCount(), 0);
    EXPECT_EQ(rows->FieldNames(), store.RSColumnName());
}

TEST_F(OrderApprovalStore, HeadingsComeFromOneWordSplitUntrimmed)
{
    EXPECT_EQ(store.GridColumnName(), QStringList {QStringLiteral("A001")}); // the word file lacks it
    // The heading word is split at commas with no trimming, so " Contract" keeps the blank that
    // follows the first comma.
    g_WordDict.Add(QStringLiteral("A001"), QStringLiteral("No, Contract,Action"));
    EXPECT_EQ(store.GridColumnName(),
        (QStringList {QStringLiteral("No"), QStringLiteral(" Contract"), QStringLiteral("Action")}));
}
