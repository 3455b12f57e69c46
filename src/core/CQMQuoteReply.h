/*
 * Holds one dealer reply to a quote: client and contract as fixed text of 15 and 10, a
 * one-character action, and the quoted bid and ask.
 */
#pragma once

#include <QDateTime>
#include <QString>

#include "core/RecordFields.h"

// One dealer's quote reply: Action "A" quote given, "R" refused.
class CQMQuoteReply
{
public:
    QString ClientCode() const { return m_ClientCode; }
    void setClientCode(const QString &value) { m_ClientCode = RecordFields::fixedText(value, 15); }

    QString ContractID() const { return m_ContractID; }
    void setContractID(const QString &value) { m_ContractID = RecordFields::fixedText(value, 10); }

    QString Action() const { return m_Action; }
    // The setter runs Action through RecordFields::fixedText at width 1, the same width as its
    // nulText default.
    void setAction(const QString &value) { m_Action = RecordFields::fixedText(value, 1); }

    double Bid() const { return m_Bid; }
    void setBid(double value) { m_Bid = value; }

    double Ask() const { return m_Ask; }
    void setAsk(double value) { m_Ask = value; }

private:
    QString m_ClientCode = RecordFields::nulText(15);
    QString m_ContractID = RecordFields::nulText(10);
    QString m_Action = RecordFields::nulText(1);
    double m_Bid = 0.0;
    double m_Ask = 0.0;
};
