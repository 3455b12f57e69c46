/*
 * Holds one position-change reminder: client, contract and back-office reference as fixed-width
 * text of 15, 10 and 10, and an order number. Unlike most records here, it has no Size method.
 */
#pragma once

#include <QDateTime>
#include <QString>

#include "core/RecordFields.h"

// One position-change reminder.
class CPosChange
{
public:
    QString ClientCode() const { return m_ClientCode; }
    // Text setters run values through RecordFields::fixedText at the same width as the member's
    // nulText default.
    void setClientCode(const QString &value) { m_ClientCode = RecordFields::fixedText(value, 15); }

    QString ContractCode() const { return m_ContractCode; }
    void setContractCode(const QString &value) { m_ContractCode = RecordFields::fixedText(value, 10); }

    QString BOReference() const { return m_BOReference; }
    void setBOReference(const QString &value) { m_BOReference = RecordFields::fixedText(value, 10); }

    qint32 OrderNumber() const { return m_OrderNumber; }
    void setOrderNumber(qint32 value) { m_OrderNumber = value; }

private:
    QString m_ClientCode = RecordFields::nulText(15);
    QString m_ContractCode = RecordFields::nulText(10);
    QString m_BOReference = RecordFields::nulText(10);
    qint32 m_OrderNumber = 0;
};
