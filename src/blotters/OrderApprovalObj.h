#pragma once

#include <memory>

#include <QStringList>

class RecordSet;
class StructOrdAppReq;

// The order-approval store: one row per approval number in its own record set, which comes
// into being closed and without fields. Errors pass to the caller.
class OrderApprovalObj
{
public:
    OrderApprovalObj();

    // The ten field names of the approval record set, in field order.
    QStringList RSColumnName() const;
    // The view's headings: the word "A001" split at ",", parts not trimmed.
    QStringList GridColumnName() const;

    // Builds the approval record set afresh, open and empty.
    void initOrderApprovalRecordSet();
    // Replaces the row of the request's approval number, or appends one when there is none.
    // Fails on a record set that initOrderApprovalRecordSet has not opened.
    void updateOrderApproval(const StructOrdAppReq &request);
    // A clone with a current row of its own; null while the record set is not open.
    std::shared_ptr<RecordSet> cloneOrderApprovalRecordset() const;
    // Deletes every row of the approval record set when it is open.
    void cleanRecordset();

private:
    std::shared_ptr<RecordSet> m_recordSet;
};

// The order approvals of the session, part of the shared store; Disconnect empties it.
extern OrderApprovalObj g_OrderApproval;
