#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

// One order-approval request: the action asked for an order and that order's terms, read
// from the 278-byte approval layout. A text member always holds exactly its width: the
// cleaned text (NUL to blank, trimmed), cut to the width and filled with NULs.
class StructOrdAppReq
{
public:
    // The approval layout's size in bytes.
    static constexpr int RecordSize = 278;

    StructOrdAppReq();

    qint32 orderApprovalNo() const { return m_orderApprovalNo; }
    void setOrderApprovalNo(qint32 value) { m_orderApprovalNo = value; }
    QString ActionType() const { return m_ActionType; }
    void setActionType(const QString &value);
    QString OrderStatus() const { return m_OrderStatus; }
    void setOrderStatus(const QString &value);
    QString BuySell() const { return m_BuySell; }
    void setBuySell(const QString &value);
    QString BoContractCode() const { return m_BoContractCode; }
    void setBoContractCode(const QString &value);
    QString ClientCode() const { return m_ClientCode; }
    void setClientCode(const QString &value);
    QString ContractCode() const { return m_ContractCode; }
    void setContractCode(const QString &value);
    QDateTime ExpiryDate() const { return m_ExpiryDate; }
    void setExpiryDate(const QDateTime &value) { m_ExpiryDate = value; }
    QString ExpiryMode() const { return m_ExpiryMode; }
    void setExpiryMode(const QString &value);
    QString IsLockOrder() const { return m_IsLockOrder; }
    void setIsLockOrder(const QString &value);
    double Lot() const { return m_Lot; }
    void setLot(double value) { m_Lot = value; }
    QString OrderType() const { return m_OrderType; }
    void setOrderType(const QString &value);
    double Rate() const { return m_Rate; }
    void setRate(double value) { m_Rate = value; }
    QString ClosePositionRefNum() const { return m_ClosePositionRefNum; }
    void setClosePositionRefNum(const QString &value);
    QString TriggerOrder() const { return m_TriggerOrder; }
    void setTriggerOrder(const QString &value);
    double ExecutionRate() const { return m_ExecutionRate; }
    void setExecutionRate(double value) { m_ExecutionRate = value; }
    QString Remarks() const { return m_Remarks; }
    void setRemarks(const QString &value);
    QString AnalysisCode() const { return m_AnalysisCode; }
    void setAnalysisCode(const QString &value);
    double OcoStopRate() const { return m_OcoStopRate; }
    void setOcoStopRate(double value) { m_OcoStopRate = value; }
    qint32 OrderNo() const { return m_OrderNo; }
    void setOrderNo(qint32 value) { m_OrderNo = value; }
    qint32 OcoRefNo() const { return m_OcoRefNo; }
    void setOcoRefNo(qint32 value) { m_OcoRefNo = value; }

    // Fills every member from the layout, in offset order. A short array stops at the first
    // field it does not hold whole: the members before it keep their new values, the rest
    // their old ones, and the error (ShortBody) passes to the caller.
    void readDataFromByteArray(QByteArrayView data);

    static constexpr qint16 ContractCodeLen = 15;
    static constexpr qint16 ExpiryModeLen = 15;
    static constexpr qint16 IsLockOrderLen = 1;
    static constexpr qint16 OrderStatusLen = 15;
    static constexpr qint16 ActionTypeLen = 15;
    static constexpr qint16 BuySellLen = 1;
    static constexpr qint16 BoContractCodeLen = 15;
    static constexpr qint16 ClientCodeLen = 12;
    static constexpr qint16 OrderTypeLen = 20;
    static constexpr qint16 ClosePositionRefNoLen = 10;
    static constexpr qint16 DecisionLen = 0; // the record has no decision field
    static constexpr qint16 RemarksLen = 100;
    static constexpr qint16 AnalysisCodeLen = 3;
    static constexpr qint16 ExecutionRateLen = 8;
    static constexpr qint16 TriggerOrderLen = 4;
    static constexpr qint16 OcoStopRateLen = 8;
    static constexpr qint16 OrderNoLen = 4;
    static constexpr qint16 OcoRefNoLen = 4;

private:
    qint32 m_orderApprovalNo = 0;
    QString m_ActionType;
    QString m_OrderStatus;
    QString m_BuySell;
    QString m_BoContractCode;
    QString m_ClientCode;
    QString m_ContractCode;
    QDateTime m_ExpiryDate;
    QString m_ExpiryMode;
    QString m_IsLockOrder;
    double m_Lot = 0.0;
    QString m_OrderType;
    double m_Rate = 0.0;
    QString m_ClosePositionRefNum;
    QString m_TriggerOrder;
    double m_ExecutionRate = 0.0;
    QString m_Remarks;
    QString m_AnalysisCode;
    double m_OcoStopRate = 0.0;
    qint32 m_OrderNo = 0;
    qint32 m_OcoRefNo = 0;
};
