/*
 * Holds one currency's balance for the account: a five-wide currency code and thirteen amounts
 * from the opening balance through margins to the margin status. The code passes through
 * RecordFields::fixedText with the width it starts at through nulText. The amounts are plain
 * doubles that start at zero and are stored exactly as given, with no rounding or checks. The
 * class only stores values and computes nothing from them, so a closing balance or equity is
 * whatever the caller last set.
 */
#pragma once

#include <QDateTime>
#include <QString>

#include "core/RecordFields.h"

// The balance of the account in one currency.
class CClientCCYBalance
{
public:
    QString CCY() const { return m_CCY; }
    // Width 5, the same as the CCY of CClientRecord.
    void setCCY(const QString &value) { m_CCY = RecordFields::fixedText(value, 5); }

    double Opening() const { return m_Opening; }
    // An amount is stored as given; a negative value is kept as it is.
    void setOpening(double value) { m_Opening = value; }

    double Deposit() const { return m_Deposit; }
    void setDeposit(double value) { m_Deposit = value; }

    double ExchLevy() const { return m_ExchLevy; }
    void setExchLevy(double value) { m_ExchLevy = value; }

    double Interest() const { return m_Interest; }
    void setInterest(double value) { m_Interest = value; }

    double Comm() const { return m_Comm; }
    void setComm(double value) { m_Comm = value; }

    double RealizedPL() const { return m_RealizedPL; }
    void setRealizedPL(double value) { m_RealizedPL = value; }

    double Closing() const { return m_Closing; }
    void setClosing(double value) { m_Closing = value; }

    double ForwPL() const { return m_ForwPL; }
    void setForwPL(double value) { m_ForwPL = value; }

    double FltPL() const { return m_FltPL; }
    void setFltPL(double value) { m_FltPL = value; }

    double Equity() const { return m_Equity; }
    void setEquity(double value) { m_Equity = value; }

    double InitMargin() const { return m_InitMargin; }
    void setInitMargin(double value) { m_InitMargin = value; }

    double MainMargin() const { return m_MainMargin; }
    void setMainMargin(double value) { m_MainMargin = value; }

    // MarginStatus is a double like the amounts, not a text code.
    double MarginStatus() const { return m_MarginStatus; }
    void setMarginStatus(double value) { m_MarginStatus = value; }

private:
    QString m_CCY = RecordFields::nulText(5);
    // Every amount starts at zero until a setter runs.
    double m_Opening = 0.0;
    double m_Deposit = 0.0;
    double m_ExchLevy = 0.0;
    double m_Interest = 0.0;
    double m_Comm = 0.0;
    double m_RealizedPL = 0.0;
    double m_Closing = 0.0;
    double m_ForwPL = 0.0;
    double m_FltPL = 0.0;
    double m_Equity = 0.0;
    double m_InitMargin = 0.0;
    double m_MainMargin = 0.0;
    double m_MarginStatus = 0.0;
};
