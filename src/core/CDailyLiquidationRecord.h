/*
 * Holds one day-liquidation line as a 7-character ContractFx and four doubles: lots, rate, reveal
 * and profit or loss. The text setter runs values through RecordFields::fixedText at the same
 * width 7 that nulText gives the default.
 */
#pragma once

#include <QDateTime>
#include <QString>

#include "core/RecordFields.h"

// One liquidation of the day in the client enquiry.
class CDailyLiquidationRecord
{
public:
    QString ContractFx() const { return m_ContractFx; }
    void setContractFx(const QString &value) { m_ContractFx = RecordFields::fixedText(value, 7); }

    double Lots() const { return m_Lots; }
    void setLots(double value) { m_Lots = value; }

    double Rate() const { return m_Rate; }
    void setRate(double value) { m_Rate = value; }

    double Reveal() const { return m_Reveal; }
    void setReveal(double value) { m_Reveal = value; }

    double ProfitLoss() const { return m_ProfitLoss; }
    void setProfitLoss(double value) { m_ProfitLoss = value; }

    qint32 Size() const;

private:
    // Width 7 equals ContractFx's width in the day-liquidation layout built by
    // Act_InitRS_ClientEnquiry, and it is the 7 in Size's 39.
    QString m_ContractFx = RecordFields::nulText(7);
    double m_Lots = 0.0;
    double m_Rate = 0.0;
    double m_Reveal = 0.0;
    double m_ProfitLoss = 0.0;
};
