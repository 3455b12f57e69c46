/*
 * Holds a broadcast message as fixed-width fields. Each text setter passes its value to
 * RecordFields::fixedText with the same width its field starts at through nulText, so the widths
 * stay the same from construction on.
 */
#pragma once

#include <QDateTime>
#include <QString>

#include "core/RecordFields.h"

// A message broadcast to clients. Part of the record model; no message fills it.
class CBroadcastMessage
{
public:
    qint32 MsgID() const { return m_MsgID; }
    void setMsgID(qint32 value) { m_MsgID = value; }

    QString MsgTitle() const { return m_MsgTitle; }
    void setMsgTitle(const QString &value) { m_MsgTitle = RecordFields::fixedText(value, 100); }

    QString MsgBody() const { return m_MsgBody; }
    void setMsgBody(const QString &value) { m_MsgBody = RecordFields::fixedText(value, 300); }

    QDateTime MsgDate() const { return m_MsgDate; }
    void setMsgDate(const QDateTime &value) { m_MsgDate = value; }

    QString MsgType() const { return m_MsgType; }
    void setMsgType(const QString &value) { m_MsgType = RecordFields::fixedText(value, 1); }

    QString MsgAudience() const { return m_MsgAudience; }
    void setMsgAudience(const QString &value) { m_MsgAudience = RecordFields::fixedText(value, 1); }

    // 414 is 4 for the ID, 100 and 300 for title and body, 8 for the date, and 1 each for type and
    // audience.
    qint32 Size() const;

private:
    qint32 m_MsgID = 0;
    QString m_MsgTitle = RecordFields::nulText(100);
    QString m_MsgBody = RecordFields::nulText(300);
    // The date starts at oleZeroDate rather than at a null QDateTime.
    QDateTime m_MsgDate = RecordFields::oleZeroDate();
    QString m_MsgType = RecordFields::nulText(1);
    QString m_MsgAudience = RecordFields::nulText(1);
};
