/*
 * Holds one trade with client, contract, side, lots, rates, margin, dates, status texts and the
 * number of the order it relates to. Its fixed text widths match buildTradesRS in CoreActions, and
 * Act_Add_TradeToRS copies these getters into that layout field by field, so a width or member
 * changed here needs the same change there.
 */
#pragma once

#include <QDateTime>
#include <QString>

#include "core/RecordFields.h"

// One trade as the dealing server reports it. Fixed-width text members start as NULs and
// are cut or blank-filled when set; AcceptedBy keeps whatever it is given.
class CSTTradeRecord
{
public:
    // Member order differs from buildTradesRS's order; Act_Add_TradeToRS maps each value by field
    // name, so the order here does not matter to it.
    qint32 TradeNum() const { return m_TradeNum; }
    void setTradeNum(qint32 value) { m_TradeNum = value; }

    QString ClientCode() const { return m_ClientCode; }
    void setClientCode(const QString &value) { m_ClientCode = RecordFields::fixedText(value, 15); }

    QString ContractFx() const { return m_ContractFx; }
    void setContractFx(const QString &value) { m_ContractFx = RecordFields::fixedText(value, 10); }

    QString BSCode() const { return m_BSCode; }
    // BSCode is written to the BuySellCode field of the trades layout.
    void setBSCode(const QString &value) { m_BSCode = RecordFields::fixedText(value, 1); }

    double Lots() const { return m_Lots; }
    void setLots(double value) { m_Lots = value; }

    double Rate() const { return m_Rate; }
    void setRate(double value) { m_Rate = value; }

    QDateTime TradeDate() const { return m_TradeDate; }
    void setTradeDate(const QDateTime &value) { m_TradeDate = value; }

    double ContractMargin() const { return m_ContractMargin; }
    void setContractMargin(double value) { m_ContractMargin = value; }

    QString isLockTrade() const { return m_isLockTrade; }
    void setIsLockTrade(const QString &value) { m_isLockTrade = RecordFields::fixedText(value, 1); }

    QString TradeType() const { return m_TradeType; }
    void setTradeType(const QString &value) { m_TradeType = RecordFields::fixedText(value, 20); }

    QString TradeStatus() const { return m_TradeStatus; }
    void setTradeStatus(const QString &value) { m_TradeStatus = RecordFields::fixedText(value, 20); }

    QString Remarks() const { return m_Remarks; }
    void setRemarks(const QString &value) { m_Remarks = RecordFields::fixedText(value, 100); }

    // ExecutedLots is written to the ExecuteLots field of the trades layout.
    double ExecutedLots() const { return m_ExecutedLots; }
    void setExecutedLots(double value) { m_ExecutedLots = value; }

    double ClientSpread() const { return m_ClientSpread; }
    void setClientSpread(double value) { m_ClientSpread = value; }

    qint32 RelatedOrderNum() const { return m_RelatedOrderNum; }
    // RelatedOrderNum is a qint32 like TradeNum and goes to an integer field of the trades layout.
    void setRelatedOrderNum(qint32 value) { m_RelatedOrderNum = value; }

    QDateTime EntryDate() const { return m_EntryDate; }
    void setEntryDate(const QDateTime &value) { m_EntryDate = value; }

    QDateTime ValueDate() const { return m_ValueDate; }
    void setValueDate(const QDateTime &value) { m_ValueDate = value; }

    double CCY1Amt() const { return m_CCY1Amt; }
    void setCCY1Amt(double value) { m_CCY1Amt = value; }

    double CCY2Amt() const { return m_CCY2Amt; }
    void setCCY2Amt(double value) { m_CCY2Amt = value; }

    double ReferenceRate() const { return m_ReferenceRate; }
    void setReferenceRate(double value) { m_ReferenceRate = value; }

    QString AcceptedBy() const { return m_AcceptedBy; }
    // AcceptedBy has no fixedText call, so it keeps any length and raises Size by one per
    // character: "DEALER1" gives 263 + 7 = 270. Act_Add_TradeToRS writes it into a text field of
    // width 50.
    void setAcceptedBy(const QString &value) { m_AcceptedBy = value; }

    QString OpenSquareIndicator() const { return m_OpenSquareIndicator; }
    // OpenSquareIndicator is kept at width 10, matching its field in the trades layout.
    void setOpenSquareIndicator(const QString &value) { m_OpenSquareIndicator = RecordFields::fixedText(value, 10); }

    // Widths of every member but OpenSquareIndicator: 263 plus the length of AcceptedBy.
    qint32 Size() const;

private:
    qint32 m_TradeNum = 0;
    QString m_ClientCode = RecordFields::nulText(15);
    QString m_ContractFx = RecordFields::nulText(10);
    QString m_BSCode = RecordFields::nulText(1);
    double m_Lots = 0.0;
    double m_Rate = 0.0;
    // The three date members start at RecordFields::oleZeroDate, and Act_Add_TradeToRS copies them
    // as they are, so an unset date reaches the record set as that value.
    QDateTime m_TradeDate = RecordFields::oleZeroDate();
    double m_ContractMargin = 0.0;
    QString m_isLockTrade = RecordFields::nulText(1);
    QString m_TradeType = RecordFields::nulText(20);
    QString m_TradeStatus = RecordFields::nulText(20);
    QString m_Remarks = RecordFields::nulText(100);
    double m_ExecutedLots = 0.0;
    double m_ClientSpread = 0.0;
    qint32 m_RelatedOrderNum = 0;
    QDateTime m_EntryDate = RecordFields::oleZeroDate();
    QDateTime m_ValueDate = RecordFields::oleZeroDate();
    double m_CCY1Amt = 0.0;
    double m_CCY2Amt = 0.0;
    double m_ReferenceRate = 0.0;
    QString m_AcceptedBy;
    QString m_OpenSquareIndicator = RecordFields::nulText(10);
};
