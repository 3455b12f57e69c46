/*
 * Holds one outstanding position for the client enquiry: contract and reference as 7-character
 * text, lots, rate, reveal and profit or loss as doubles, and the record date as 10-character
 * text. Text setters run values through RecordFields::fixedText at the width of each nulText
 * default.
 */
#pragma once

#include <QDateTime>
#include <QString>

#include "core/RecordFields.h"

// One outstanding position in the client enquiry; Lots is signed by side.
class COutstandingPosition
{
public:
    QString ContractFx() const { return m_ContractFx; }
    void setContractFx(const QString &value) { m_ContractFx = RecordFields::fixedText(value, 7); }

    QString Ref() const { return m_Ref; }
    void setRef(const QString &value) { m_Ref = RecordFields::fixedText(value, 7); }

    double Lots() const { return m_Lots; }
    void setLots(double value) { m_Lots = value; }

    double Rate() const { return m_Rate; }
    void setRate(double value) { m_Rate = value; }

    double Reveal() const { return m_Reveal; }
    void setReveal(double value) { m_Reveal = value; }

    double ProfitLoss() const { return m_ProfitLoss; }
    void setProfitLoss(double value) { m_ProfitLoss = value; }

    QString RecordDate() const { return m_RecordDate; }
    // RecordDate is plain text of width 10, as in g_OutstandingPositionRS; no date parsing happens
    // here.
    void setRecordDate(const QString &value) { m_RecordDate = RecordFields::fixedText(value, 10); }

    qint32 Size() const;

private:
    QString m_ContractFx = RecordFields::nulText(7);
    QString m_Ref = RecordFields::nulText(7);
    double m_Lots = 0.0;
    double m_Rate = 0.0;
    double m_Reveal = 0.0;
    double m_ProfitLoss = 0.0;
    QString m_RecordDate = RecordFields::nulText(10);
};
