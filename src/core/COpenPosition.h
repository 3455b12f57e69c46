/*
 * Holds one open position of the client: reference, client, contract and side as fixed-width text,
 * lots and rate, trade and value dates, the current rate, the floating profit or loss and its
 * currency. Text setters run values through RecordFields::fixedText at the width of each member's
 * nulText default.
 */
#pragma once

#include <QDateTime>
#include <QString>

#include "core/RecordFields.h"

// One open position of the client; PLCCY is the profit-and-loss currency of its contract.
class COpenPosition
{
public:
    // The members follow buildOpenPositionsRS's field order, where this one is named RefNum; that
    // layout adds isNewOpenPosition before PLCCY.
    QString ReferenceID() const { return m_ReferenceID; }
    void setReferenceID(const QString &value) { m_ReferenceID = RecordFields::fixedText(value, 10); }

    QString ClientCode() const { return m_ClientCode; }
    void setClientCode(const QString &value) { m_ClientCode = RecordFields::fixedText(value, 15); }

    QString ContractFx() const { return m_ContractFx; }
    void setContractFx(const QString &value) { m_ContractFx = RecordFields::fixedText(value, 10); }

    QString BuySellCode() const { return m_BuySellCode; }
    // BuySellCode is kept at width 1, the width it has in the open-positions layout.
    void setBuySellCode(const QString &value) { m_BuySellCode = RecordFields::fixedText(value, 1); }

    double Lots() const { return m_Lots; }
    void setLots(double value) { m_Lots = value; }

    double Rate() const { return m_Rate; }
    void setRate(double value) { m_Rate = value; }

    QDateTime TradeDate() const { return m_TradeDate; }
    void setTradeDate(const QDateTime &value) { m_TradeDate = value; }

    QDateTime ValueDate() const { return m_ValueDate; }
    void setValueDate(const QDateTime &value) { m_ValueDate = value; }

    double CurrentRate() const { return m_CurrentRate; }
    void setCurrentRate(double value) { m_CurrentRate = value; }

    double FloatingPL() const { return m_FloatingPL; }
    void setFloatingPL(double value) { m_FloatingPL = value; }

    QString PLCCY() const { return m_PLCCY; }
    void setPLCCY(const QString &value) { m_PLCCY = RecordFields::fixedText(value, 4); }

    qint32 Size() const;

private:
    QString m_ReferenceID = RecordFields::nulText(10);
    QString m_ClientCode = RecordFields::nulText(15);
    QString m_ContractFx = RecordFields::nulText(10);
    QString m_BuySellCode = RecordFields::nulText(1);
    double m_Lots = 0.0;
    double m_Rate = 0.0;
    // Both dates start at RecordFields::oleZeroDate, not an invalid QDateTime.
    QDateTime m_TradeDate = RecordFields::oleZeroDate();
    QDateTime m_ValueDate = RecordFields::oleZeroDate();
    double m_CurrentRate = 0.0;
    double m_FloatingPL = 0.0;
    QString m_PLCCY = RecordFields::nulText(4);
};
