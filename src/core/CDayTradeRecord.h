/*
 * Holds one day-trade line: contract and back-office reference as 7-character text, and rate and
 * lots as doubles. Text setters run values through RecordFields::fixedText at width 7, the width
 * of their nulText defaults.
 */
#pragma once

#include <QDateTime>
#include <QString>

#include "core/RecordFields.h"

// One trade of the day in the client enquiry; Lots is signed by side.
class CDayTradeRecord
{
public:
    QString ContractFx() const { return m_ContractFx; }
    void setContractFx(const QString &value) { m_ContractFx = RecordFields::fixedText(value, 7); }

    QString BackOfficeRef() const { return m_BackOfficeRef; }
    // Width 7 equals BOCode's width in the day-trade layout built by Act_InitRS_ClientEnquiry.
    void setBackOfficeRef(const QString &value) { m_BackOfficeRef = RecordFields::fixedText(value, 7); }

    double Rate() const { return m_Rate; }
    void setRate(double value) { m_Rate = value; }

    double Lots() const { return m_Lots; }
    void setLots(double value) { m_Lots = value; }

    qint32 Size() const;

private:
    QString m_ContractFx = RecordFields::nulText(7);
    QString m_BackOfficeRef = RecordFields::nulText(7);
    double m_Rate = 0.0;
    double m_Lots = 0.0;
};
