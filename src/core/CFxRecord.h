/*
 * Holds the live quote of one contract: bid and ask with their highs and lows, a closing price,
 * decimal places, update time, a status flag and a quote reference. Text setters run values
 * through RecordFields::fixedText at each nulText default's width, so ContractID stays at 10,
 * ActiveOrSuspend at 1 and QuoteRef at 130.
 */
#pragma once

#include <QDateTime>
#include <QString>

#include "core/RecordFields.h"

// The live price of one contract. ContractType is 1 when the contract quotes in its traded
// currency, 2 otherwise, and stays 0 for a contract the contract dictionary lacks.
class CFxRecord
{
public:
    QString ContractID() const { return m_ContractID; }
    void setContractID(const QString &value) { m_ContractID = RecordFields::fixedText(value, 10); }

    double HighBid() const { return m_HighBid; }
    void setHighBid(double value) { m_HighBid = value; }

    double LowBid() const { return m_LowBid; }
    void setLowBid(double value) { m_LowBid = value; }

    double HighAsk() const { return m_HighAsk; }
    void setHighAsk(double value) { m_HighAsk = value; }

    double LowAsk() const { return m_LowAsk; }
    void setLowAsk(double value) { m_LowAsk = value; }

    // Closing and ContractType have no field in buildPriceRS's layout, which in turn has a
    // SequenceNumber this class lacks.
    double Closing() const { return m_Closing; }
    void setClosing(double value) { m_Closing = value; }

    double Ask() const { return m_Ask; }
    void setAsk(double value) { m_Ask = value; }

    double Bid() const { return m_Bid; }
    void setBid(double value) { m_Bid = value; }

    qint32 PriceDecimalPlace() const { return m_PriceDecimalPlace; }
    void setPriceDecimalPlace(qint32 value) { m_PriceDecimalPlace = value; }

    QDateTime LastUpdated() const { return m_LastUpdated; }
    void setLastUpdated(const QDateTime &value) { m_LastUpdated = value; }

    QString ActiveOrSuspend() const { return m_ActiveOrSuspend; }
    void setActiveOrSuspend(const QString &value) { m_ActiveOrSuspend = RecordFields::fixedText(value, 1); }

    int ContractType() const { return m_ContractType; }
    void setContractType(int value) { m_ContractType = value; }

    QString QuoteRef() const { return m_QuoteRef; }
    // Width 130 equals QuoteRef's width in g_PriceRS, so the two need to change together.
    void setQuoteRef(const QString &value) { m_QuoteRef = RecordFields::fixedText(value, 130); }

    int PosNum() const { return m_PosNum; }
    void setPosNum(int value) { m_PosNum = value; }

    // The result is a constant and does not follow QuoteRef's width or any member's content.
    qint32 Size() const;

private:
    QString m_ContractID = RecordFields::nulText(10);
    double m_HighBid = 0.0;
    double m_LowBid = 0.0;
    double m_HighAsk = 0.0;
    double m_LowAsk = 0.0;
    double m_Closing = 0.0;
    double m_Ask = 0.0;
    double m_Bid = 0.0;
    qint32 m_PriceDecimalPlace = 0;
    // LastUpdated starts at RecordFields::oleZeroDate rather than an invalid QDateTime.
    QDateTime m_LastUpdated = RecordFields::oleZeroDate();
    QString m_ActiveOrSuspend = RecordFields::nulText(1);
    int m_ContractType = 0;
    QString m_QuoteRef = RecordFields::nulText(130);
    int m_PosNum = 0;
};
