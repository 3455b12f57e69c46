#pragma once

#include <memory>

class RecordSet;

// The order-approval holder: owns the approval record set, which comes into being closed
// and without fields. Only what disconnection needs of it is here so far.
class OrderApprovalObj
{
public:
    OrderApprovalObj();

    // Deletes every row of the approval record set when it is open; errors reach the caller.
    void cleanRecordset();

private:
    std::shared_ptr<RecordSet> m_recordSet;
};
