/*
 * Keeps order approvals in a record set this object owns. initOrderApprovalRecordSet must run
 * first to define the ten fields and open the set; updateOrderApproval then inserts or overwrites
 * one row per approval number, cloneOrderApprovalRecordset hands out a copy and cleanRecordset
 * empties it. The field names come from one comma list, and every table and value list is aligned
 * with it by index.
 */
#include "blotters/OrderApprovalObj.h"

#include "blotters/StructOrdAppReq.h"
#include "core/Global.h"
#include "core/RecordSetRows.h"
#include "platform/RecordSet.h"

namespace {

const QString kFieldList
    = QStringLiteral("OrderApprovalNo,FX,Acion,Price,Lot,BuySell,OrderStatus,OrderType,ExpiryMode,ExpiryDate");

} // namespace

OrderApprovalObj g_OrderApproval;

OrderApprovalObj::OrderApprovalObj()
    : m_recordSet(std::make_shared<RecordSet>())
{ }

QStringList OrderApprovalObj::RSColumnName() const
{
    return kFieldList.split(QLatin1Char(','));
}

QStringList OrderApprovalObj::GridColumnName() const
{
    return G_ReturnWords(QStringLiteral("A001")).split(QLatin1Char(','));
}

void OrderApprovalObj::initOrderApprovalRecordSet()
{
    if (m_recordSet->IsOpen())
        m_recordSet->Close();
    const QStringList names = RSColumnName();
    // Types and sizes line up by index with the ten names; a name added to the list without an
    // entry here would read past these arrays.
    const FieldType types[] = {FieldType::Int64, FieldType::Text, FieldType::Text, FieldType::Double, FieldType::Double,
        FieldType::Text, FieldType::Text, FieldType::Text, FieldType::Text, FieldType::Date};
    // Text fields take the request's fixed widths, so any value the request holds fits; other
    // fields have size zero.
    const int sizes[]
        = {0, StructOrdAppReq::ContractCodeLen, StructOrdAppReq::ActionTypeLen, 0, 0, StructOrdAppReq::BuySellLen,
            StructOrdAppReq::OrderStatusLen, StructOrdAppReq::OrderTypeLen, StructOrdAppReq::ExpiryModeLen, 0};
    for (int i = 0; i < names.size(); ++i)
        m_recordSet->AppendField(names.at(i), types[i], sizes[i]);
    m_recordSet->Open();
}

void OrderApprovalObj::updateOrderApproval(const StructOrdAppReq &request)
{
    RecordSet &rows = *m_recordSet;
    const QStringList names = RSColumnName();
    const FieldValues values {
        {names.at(0), qint64(request.orderApprovalNo())},
        {names.at(1), cleanKey(request.ContractCode())},
        {names.at(2), cleanKey(request.ActionType())},
        {names.at(3), request.Rate()},
        {names.at(4), request.Lot()},
        {names.at(5), cleanKey(request.BuySell())},
        {names.at(6), cleanKey(request.OrderStatus())},
        {names.at(7), cleanKey(request.OrderType())},
        {names.at(8), cleanKey(request.ExpiryMode())},
        {names.at(9), request.ExpiryDate()},
    };
    // An empty record set has no row to search from: the request simply goes in as a new row.
    rows.MoveFirst();
    // Searching starts from the first row; a request whose number has no row is appended whole.
    if (rows.EOF() || !rows.Find(names.at(0), qint64(request.orderApprovalNo()))) {
        appendWholeRow(rows, values);
        return;
    }
    // On a match every field, the number included, is overwritten and then committed by Update.
    for (const auto &[field, value] : values)
        rows.SetValue(field, value);
    rows.Update();
}

std::shared_ptr<RecordSet> OrderApprovalObj::cloneOrderApprovalRecordset() const
{
    return m_recordSet->IsOpen() ? m_recordSet->Clone() : nullptr;
}

void OrderApprovalObj::cleanRecordset()
{
    if (!m_recordSet->IsOpen())
        return;
    m_recordSet->MoveFirst();
    while (!m_recordSet->EOF()) {
        m_recordSet->Delete();
        m_recordSet->Update();
        m_recordSet->MoveNext();
    }
}
