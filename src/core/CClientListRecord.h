#pragma once

#include <QString>

#include "core/RecordFields.h"

// A client of a client list. Part of the record model; no message fills it.
class CClientListRecord
{
public:
    QString ClientCode() const { return m_ClientCode; }
    void setClientCode(const QString &value) { m_ClientCode = RecordFields::fixedText(value, 10); }

    QString ClientName() const { return m_ClientName; }
    void setClientName(const QString &value) { m_ClientName = RecordFields::fixedText(value, 20); }

    QString ClientPwd() const { return m_ClientPwd; }
    void setClientPwd(const QString &value) { m_ClientPwd = RecordFields::fixedText(value, 10); }

    qint32 Size() const;

private:
    QString m_ClientCode = RecordFields::nulText(10);
    QString m_ClientName = RecordFields::nulText(20);
    QString m_ClientPwd = RecordFields::nulText(10);
};
