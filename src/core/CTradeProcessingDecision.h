#pragma once

#include <QString>

#include "core/RecordFields.h"

// A dealer's decision on a trade. Part of the record model; no message fills it.
class CTradeProcessingDecision
{
public:
    qint32 TradeNum() const { return m_TradeNum; }
    void setTradeNum(qint32 value) { m_TradeNum = value; }

    QString DecidedAction() const { return m_DecidedAction; }
    void setDecidedAction(const QString &value) { m_DecidedAction = RecordFields::fixedText(value, 1); }

    double Lots() const { return m_Lots; }
    void setLots(double value) { m_Lots = value; }

    QString Remarks() const { return m_Remarks; }
    void setRemarks(const QString &value) { m_Remarks = RecordFields::fixedText(value, 100); }

    // The remarks are not counted.
    qint32 Size() const;

private:
    qint32 m_TradeNum = 0;
    QString m_DecidedAction = RecordFields::nulText(1);
    double m_Lots = 0.0;
    QString m_Remarks = RecordFields::nulText(100);
};
