/*
 * Holds a client's account summary for the enquiry. It has five text fields for identity and
 * contact, a one-wide suspend flag, a five-wide currency, and eleven amounts from the balance to
 * post-dated amounts. Each text setter passes its value to RecordFields::fixedText with the width
 * its field starts at through nulText. The amounts are plain doubles that start at zero and are
 * stored as given. Size returns a fixed number that is not worked out from these fields, so a
 * change to any width here leaves it the same.
 */
#pragma once

#include <QDateTime>
#include <QString>

#include "core/RecordFields.h"

// The account summary of the client enquiry.
class CClientRecord
{
public:
    QString ClientCode() const { return m_ClientCode; }
    // Width 15 here, where CClientListRecord gives a client code width 10.
    void setClientCode(const QString &value) { m_ClientCode = RecordFields::fixedText(value, 15); }

    QString ClientName() const { return m_ClientName; }
    void setClientName(const QString &value) { m_ClientName = RecordFields::fixedText(value, 35); }

    QString HKID() const { return m_HKID; }
    void setHKID(const QString &value) { m_HKID = RecordFields::fixedText(value, 25); }

    QString HomeTel() const { return m_HomeTel; }
    void setHomeTel(const QString &value) { m_HomeTel = RecordFields::fixedText(value, 20); }

    QString Suspend() const { return m_Suspend; }
    // One character wide; the class stores whatever it is given and checks no values.
    void setSuspend(const QString &value) { m_Suspend = RecordFields::fixedText(value, 1); }

    double Balance() const { return m_Balance; }
    void setBalance(double value) { m_Balance = value; }

    QString CCY() const { return m_CCY; }
    // Width 5, the same as the CCY of CClientCCYBalance.
    void setCCY(const QString &value) { m_CCY = RecordFields::fixedText(value, 5); }

    double ProfitLoss() const { return m_ProfitLoss; }
    void setProfitLoss(double value) { m_ProfitLoss = value; }

    double Equity() const { return m_Equity; }
    void setEquity(double value) { m_Equity = value; }

    double InitialMargin() const { return m_InitialMargin; }
    void setInitialMargin(double value) { m_InitialMargin = value; }

    double MaintenMargin() const { return m_MaintenMargin; }
    void setMaintenMargin(double value) { m_MaintenMargin = value; }

    double AvailFund() const { return m_AvailFund; }
    void setAvailFund(double value) { m_AvailFund = value; }

    double PrevEquity() const { return m_PrevEquity; }
    void setPrevEquity(double value) { m_PrevEquity = value; }

    double FreeMargin() const { return m_FreeMargin; }
    void setFreeMargin(double value) { m_FreeMargin = value; }

    double Exposure() const { return m_Exposure; }
    void setExposure(double value) { m_Exposure = value; }

    double Collateral() const { return m_Collateral; }
    void setCollateral(double value) { m_Collateral = value; }

    double PostDateAmount() const { return m_PostDateAmount; }
    void setPostDateAmount(double value) { m_PostDateAmount = value; }

    // Returns the constant 157 from the .cpp; it does not add up the widths here.
    qint32 Size() const;

private:
    // Text fields start at their full widths through nulText, never as empty strings.
    QString m_ClientCode = RecordFields::nulText(15);
    QString m_ClientName = RecordFields::nulText(35);
    QString m_HKID = RecordFields::nulText(25);
    QString m_HomeTel = RecordFields::nulText(20);
    QString m_Suspend = RecordFields::nulText(1);
    // Amounts start at zero.
    double m_Balance = 0.0;
    QString m_CCY = RecordFields::nulText(5);
    double m_ProfitLoss = 0.0;
    double m_Equity = 0.0;
    double m_InitialMargin = 0.0;
    double m_MaintenMargin = 0.0;
    double m_AvailFund = 0.0;
    double m_PrevEquity = 0.0;
    double m_FreeMargin = 0.0;
    double m_Exposure = 0.0;
    double m_Collateral = 0.0;
    double m_PostDateAmount = 0.0;
};
