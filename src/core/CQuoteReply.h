/*
 * Holds one automatic quote reply: a 10-wide ContractID, lots as a double and a 15-wide
 * ClientCode, with both text members set through RecordFields::fixedText at those widths. It has
 * no Size method.
 */
#pragma once

#include <QDateTime>
#include <QString>

#include "core/RecordFields.h"

// One automatic quote reply.
class CQuoteReply
{
public:
    QString ContractID() const { return m_ContractID; }
    void setContractID(const QString &value) { m_ContractID = RecordFields::fixedText(value, 10); }

    double Lots() const { return m_Lots; }
    void setLots(double value) { m_Lots = value; }

    QString ClientCode() const { return m_ClientCode; }
    void setClientCode(const QString &value) { m_ClientCode = RecordFields::fixedText(value, 15); }

private:
    QString m_ContractID = RecordFields::nulText(10);
    double m_Lots = 0.0;
    QString m_ClientCode = RecordFields::nulText(15);
};
