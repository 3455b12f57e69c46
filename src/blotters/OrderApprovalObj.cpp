#include "blotters/OrderApprovalObj.h"

#include "platform/RecordSet.h"

OrderApprovalObj::OrderApprovalObj()
    : m_recordSet(std::make_shared<RecordSet>())
{ }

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
