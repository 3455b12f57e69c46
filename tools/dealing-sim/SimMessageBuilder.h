#pragma once

#include "SimCodePage.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>

// Writes the bodies of the server's messages from records held as JSON objects whose keys
// are the field names. A missing key writes 0, an empty text or the date 0.
class SimMessageBuilder
{
public:
    explicit SimMessageBuilder(const SimCodePage &codePage);

    static QByteArray unit(int id, const QByteArray &body);

    QByteArray contractInfoRecord(const QJsonObject &contract) const; // 155 bytes
    QByteArray priceRecord(const QJsonObject &rate) const; // 209 bytes
    QByteArray systemInfoRecord(const QString &name, const QString &value) const; // 50 bytes
    QByteArray systemDayReply(const QDateTime &serverTime) const; // 8 bytes
    QByteArray packedOrder(const QJsonObject &order) const; // 406 bytes
    QByteArray packedTrade(const QJsonObject &trade) const; // 323 bytes
    QByteArray orderStatusUpdate(const QJsonObject &order) const; // 230 bytes
    QByteArray tradeStatusUpdate(const QJsonObject &trade) const; // 152 bytes
    QByteArray openPosition(const QJsonObject &position) const; // 88 bytes
    QByteArray openPositionClosed(const QString &referenceId) const; // 10 bytes
    QByteArray autoQuoteReply(const QString &contract, double lots, const QString &clientCode) const; // 33
    QByteArray qmQuoteReply(const QString &clientCode, const QString &contract, char action, double bid,
        double ask) const; // 42 bytes
    QByteArray posChangeReminder(const QString &clientCode, const QString &contract, const QString &boReference,
        qint32 orderNumber) const; // 39 bytes
    QByteArray requestResult(char status, const QString &reason) const; // 51 bytes
    static QByteArray shortAcceptance(); // the status "S" alone: 1 byte
    QByteArray changePasswordResult(char status, const QString &message) const; // 101 bytes
    QByteArray cancelResult(qint32 refCode, char ticketType, char status, const QString &remark) const; // 106
    QByteArray clientInfoRecord(const QJsonObject &client) const; // 189 bytes
    QByteArray dayTradeRecord(const QJsonObject &row) const; // 30 bytes
    QByteArray dailyLiquidationRecord(const QJsonObject &row) const; // 39 bytes
    QByteArray outstandingPositionRecord(const QJsonObject &row) const; // 56 bytes
    QByteArray depositInOutRecord(const QJsonObject &row) const; // 53 bytes
    QByteArray ccyBalanceRecord(const QJsonObject &row) const; // 109 bytes

    static QDateTime dateOf(const QJsonObject &record, const QString &key);

private:
    SimCodePage m_codePage;
};
