/*
 * Holds one deposit or withdrawal for the client enquiry as five fixed-width texts and one amount.
 * Text setters run values through RecordFields::fixedText at the width of each member's nulText
 * default.
 */
#pragma once

#include <QDateTime>
#include <QString>

#include "core/RecordFields.h"

// One deposit or withdrawal in the client enquiry; dates are yyyymmdd text.
class CDepositInOut
{
public:
    QString DateInput() const { return m_DateInput; }
    // A yyyymmdd date has 8 characters and fits in width 10; the member is a QString, so nothing
    // here checks that it is a real date.
    void setDateInput(const QString &value) { m_DateInput = RecordFields::fixedText(value, 10); }

    QString BORef() const { return m_BORef; }
    void setBORef(const QString &value) { m_BORef = RecordFields::fixedText(value, 10); }

    QString Cheque() const { return m_Cheque; }
    void setCheque(const QString &value) { m_Cheque = RecordFields::fixedText(value, 10); }

    QString CCY() const { return m_CCY; }
    // Width 5 equals CCY in g_DepositInOutRS; the other texts match that layout's width 10.
    void setCCY(const QString &value) { m_CCY = RecordFields::fixedText(value, 5); }

    double Amount() const { return m_Amount; }
    void setAmount(double value) { m_Amount = value; }

    QString ValueDate() const { return m_ValueDate; }
    void setValueDate(const QString &value) { m_ValueDate = RecordFields::fixedText(value, 10); }

    qint32 Size() const;

private:
    QString m_DateInput = RecordFields::nulText(10);
    QString m_BORef = RecordFields::nulText(10);
    QString m_Cheque = RecordFields::nulText(10);
    QString m_CCY = RecordFields::nulText(5);
    double m_Amount = 0.0;
    QString m_ValueDate = RecordFields::nulText(10);
};
