/*
 * Holds one order with its client, contract, side, amounts, rates, dates, status texts and the
 * numbers of linked orders. Its fixed text widths match the fields of buildOrdersRS in
 * CoreActions: ClientCode 15, ContractFx 10, OrderStatus and OrderType 20, Remarks 100, Creator
 * 50, LastModifiedBy 20 and ClosingPosition 10.
 */
#pragma once

#include <QDateTime>
#include <QString>

#include "core/RecordFields.h"

// One order as the dealing server reports it. Fixed-width text members start as NULs and
// are cut or blank-filled when set; AcceptedBy keeps whatever it is given.
class CSTOrderRecord
{
public:
    qint32 OrderNum() const { return m_OrderNum; }
    void setOrderNum(qint32 value) { m_OrderNum = value; }

    QString ClientCode() const { return m_ClientCode; }
    void setClientCode(const QString &value) { m_ClientCode = RecordFields::fixedText(value, 15); }

    QString ContractFx() const { return m_ContractFx; }
    void setContractFx(const QString &value) { m_ContractFx = RecordFields::fixedText(value, 10); }

    QString BSCode() const { return m_BSCode; }
    // BSCode is kept at width 1, like BuySellCode in the orders layout.
    void setBSCode(const QString &value) { m_BSCode = RecordFields::fixedText(value, 1); }

    double Lots() const { return m_Lots; }
    void setLots(double value) { m_Lots = value; }

    double Rate() const { return m_Rate; }
    void setRate(double value) { m_Rate = value; }

    double ContractMargin() const { return m_ContractMargin; }
    void setContractMargin(double value) { m_ContractMargin = value; }

    QDateTime OrderDate() const { return m_OrderDate; }
    void setOrderDate(const QDateTime &value) { m_OrderDate = value; }

    QString OrderStatus() const { return m_OrderStatus; }
    void setOrderStatus(const QString &value) { m_OrderStatus = RecordFields::fixedText(value, 20); }

    // isLockTrade is a one-character text flag, not a bool; the getter keeps the lower-case name
    // while the setter is setIsLockTrade.
    QString isLockTrade() const { return m_isLockTrade; }
    void setIsLockTrade(const QString &value) { m_isLockTrade = RecordFields::fixedText(value, 1); }

    QString ExpiryMode() const { return m_ExpiryMode; }
    void setExpiryMode(const QString &value) { m_ExpiryMode = RecordFields::fixedText(value, 1); }

    // ExpiryDate starts at oleZeroDate. buildOrdersRS marks its field Nullable, as it does for
    // PriceHitDate, ExecutionRate, OCOOrderNum and TriggerOrderNum, but this class has no null
    // state, so these members hold their defaults instead.
    QDateTime ExpiryDate() const { return m_ExpiryDate; }
    void setExpiryDate(const QDateTime &value) { m_ExpiryDate = value; }

    QString OrderType() const { return m_OrderType; }
    void setOrderType(const QString &value) { m_OrderType = RecordFields::fixedText(value, 20); }

    double ClientSpread() const { return m_ClientSpread; }
    void setClientSpread(double value) { m_ClientSpread = value; }

    QString Remarks() const { return m_Remarks; }
    void setRemarks(const QString &value) { m_Remarks = RecordFields::fixedText(value, 100); }

    double CCY1Amt() const { return m_CCY1Amt; }
    void setCCY1Amt(double value) { m_CCY1Amt = value; }

    double CCY2Amt() const { return m_CCY2Amt; }
    void setCCY2Amt(double value) { m_CCY2Amt = value; }

    double ReferenceRate() const { return m_ReferenceRate; }
    void setReferenceRate(double value) { m_ReferenceRate = value; }

    // AcceptedBy is stored as given, without fixedText, so its length varies and feeds Size: with
    // "DEALER1" Size returns 252 + 7 = 259.
    QString AcceptedBy() const { return m_AcceptedBy; }
    void setAcceptedBy(const QString &value) { m_AcceptedBy = value; }

    QDateTime PriceHitDate() const { return m_PriceHitDate; }
    void setPriceHitDate(const QDateTime &value) { m_PriceHitDate = value; }

    QString Creator() const { return m_Creator; }
    void setCreator(const QString &value) { m_Creator = RecordFields::fixedText(value, 50); }

    double ExecutionRate() const { return m_ExecutionRate; }
    void setExecutionRate(double value) { m_ExecutionRate = value; }

    QDateTime LastModifiedDate() const { return m_LastModifiedDate; }
    void setLastModifiedDate(const QDateTime &value) { m_LastModifiedDate = value; }

    QString LastModifiedBy() const { return m_LastModifiedBy; }
    void setLastModifiedBy(const QString &value) { m_LastModifiedBy = RecordFields::fixedText(value, 20); }

    QString ClosingPosition() const { return m_ClosingPosition; }
    // Width 10 matches ClosePositionRefNum, the field in this place of buildOrdersRS's order.
    void setClosingPosition(const QString &value) { m_ClosingPosition = RecordFields::fixedText(value, 10); }

    qint32 OCOOrderNum() const { return m_OCOOrderNum; }
    // OCOOrderNum and TriggerOrderNum are order numbers like OrderNum; both default to 0 and are
    // Nullable integers in the orders layout.
    void setOCOOrderNum(qint32 value) { m_OCOOrderNum = value; }

    qint32 TriggerOrderNum() const { return m_TriggerOrderNum; }
    void setTriggerOrderNum(qint32 value) { m_TriggerOrderNum = value; }

    // Widths of OrderNum to PriceHitDate: 252 plus the length of AcceptedBy.
    qint32 Size() const;

private:
    // The members run in buildOrdersRS's field order; that layout adds isNewOrder after
    // AcceptedBy, which this class lacks.
    qint32 m_OrderNum = 0;
    QString m_ClientCode = RecordFields::nulText(15);
    QString m_ContractFx = RecordFields::nulText(10);
    QString m_BSCode = RecordFields::nulText(1);
    double m_Lots = 0.0;
    double m_Rate = 0.0;
    double m_ContractMargin = 0.0;
    // Dates start at RecordFields::oleZeroDate rather than an invalid QDateTime.
    QDateTime m_OrderDate = RecordFields::oleZeroDate();
    QString m_OrderStatus = RecordFields::nulText(20);
    QString m_isLockTrade = RecordFields::nulText(1);
    QString m_ExpiryMode = RecordFields::nulText(1);
    QDateTime m_ExpiryDate = RecordFields::oleZeroDate();
    QString m_OrderType = RecordFields::nulText(20);
    double m_ClientSpread = 0.0;
    QString m_Remarks = RecordFields::nulText(100);
    double m_CCY1Amt = 0.0;
    double m_CCY2Amt = 0.0;
    double m_ReferenceRate = 0.0;
    QString m_AcceptedBy;
    QDateTime m_PriceHitDate = RecordFields::oleZeroDate();
    QString m_Creator = RecordFields::nulText(50);
    double m_ExecutionRate = 0.0;
    QDateTime m_LastModifiedDate = RecordFields::oleZeroDate();
    QString m_LastModifiedBy = RecordFields::nulText(20);
    QString m_ClosingPosition = RecordFields::nulText(10);
    qint32 m_OCOOrderNum = 0;
    qint32 m_TriggerOrderNum = 0;
};
