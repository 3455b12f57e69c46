/*
 * Holds a warning text for one contract together with a display interval; ContractFx is kept at
 * width 10 and WarningMessage at 100 through RecordFields::fixedText.
 */
#pragma once

#include <QString>

#include "core/RecordFields.h"

// A price warning for one contract. Part of the record model; no message fills it.
class CPriceWarningMessage
{
public:
    QString ContractFx() const { return m_ContractFx; }
    void setContractFx(const QString &value) { m_ContractFx = RecordFields::fixedText(value, 10); }

    qint32 WarningDisplayInterval() const { return m_WarningDisplayInterval; }
    // The interval is a bare qint32, and nothing here fixes its unit or range.
    void setWarningDisplayInterval(qint32 value) { m_WarningDisplayInterval = value; }

    QString WarningMessage() const { return m_WarningMessage; }
    void setWarningMessage(const QString &value) { m_WarningMessage = RecordFields::fixedText(value, 100); }

    qint32 Size() const;

private:
    QString m_ContractFx = RecordFields::nulText(10);
    qint32 m_WarningDisplayInterval = 0;
    QString m_WarningMessage = RecordFields::nulText(100);
};
