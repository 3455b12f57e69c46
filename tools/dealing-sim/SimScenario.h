#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

// The book the server deals from: loaded from a scenario file and changed by the requests.
// Records are JSON objects keyed by the field names of their messages.
struct SimScenario
{
    QByteArray codePage = "windows-1252";
    quint32 seed = 1;
    QDateTime serverClock; // fixed server time; invalid means the machine's clock
    QDate historyAsOf; // the day the book is written as of; invalid: its dates stand as written
    bool proxyRefuses = false;

    QList<QJsonObject> accounts; // user, password or passwordDigest, enquiry
    QList<QJsonObject> contracts;
    QList<QJsonObject> rates;
    QList<QPair<QString, QString>> systemInfo;
    QList<QJsonObject> trades;
    QList<QJsonObject> orders;
    QList<QJsonObject> openPositions;
    QList<QJsonObject> inactiveTrades;
    QList<QJsonObject> inactiveOrders;
    // Positions the server closed while running (ClientCode, ContractFx, Lots, Rate, Reveal, ProfitLoss).
    QList<QJsonObject> liquidations;

    // Returns an empty text on success, else what is wrong with the scenario.
    QString load(const QJsonObject &root);

    int indexOfAccount(const QString &user) const;
    int indexOfContract(const QString &code) const;
    int indexOfRate(const QString &code) const;
};
