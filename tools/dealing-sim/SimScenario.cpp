/*
 * Fills the struct from a scenario JSON root, checks it, and finds records by their key fields
 * with linear searches. load first resets every field to its default, so a repeated load keeps
 * nothing from the one before. It parses the scalar settings, copies the record lists, then checks
 * accounts, contracts and rates in that order, returning the first problem as text. The index
 * lookups return the first match or -1, and load uses indexOfContract to tie each rate to a
 * contract.
 */
#include "SimScenario.h"

#include <QJsonArray>

namespace {

// A missing key or a non-array value yields an empty list, and an element that is not an object
// becomes an empty object.
QList<QJsonObject> objectsOf(const QJsonObject &root, const char *key)
{
    QList<QJsonObject> list;
    for (const QJsonValue &value : root.value(QLatin1String(key)).toArray())
        list << value.toObject();
    return list;
}

} // namespace

QString SimScenario::load(const QJsonObject &root)
{
    *this = SimScenario();
    if (root.contains(QLatin1String("codePage")))
        codePage = root.value(QLatin1String("codePage")).toString().toLatin1();
    // A missing or non-integer seed gives 1; the cast wraps out-of-range values modulo 2^32, so -1
    // becomes 4294967295.
    seed = static_cast<quint32>(root.value(QLatin1String("seed")).toInteger(1));
    if (root.contains(QLatin1String("serverClock"))) {
        // Parsed only when the key is present; an absent key leaves serverClock invalid.
        serverClock = QDateTime::fromString(root.value(QLatin1String("serverClock")).toString(), Qt::ISODate);
        if (!serverClock.isValid())
            return QStringLiteral("serverClock is not an ISO date and time");
    }
    if (root.contains(QLatin1String("historyAsOf"))) {
        historyAsOf = QDate::fromString(root.value(QLatin1String("historyAsOf")).toString(), Qt::ISODate);
        if (!historyAsOf.isValid())
            return QStringLiteral("historyAsOf is not an ISO date");
    }
    // An absent key gives false.
    proxyRefuses = root.value(QLatin1String("proxyRefuses")).toBool();

    accounts = objectsOf(root, "accounts");
    contracts = objectsOf(root, "contracts");
    rates = objectsOf(root, "rates");
    trades = objectsOf(root, "trades");
    orders = objectsOf(root, "orders");
    openPositions = objectsOf(root, "openPositions");
    inactiveTrades = objectsOf(root, "inactiveTrades");
    inactiveOrders = objectsOf(root, "inactiveOrders");
    // Each parameter value is turned into text, so a number 5 is stored as "5"; pairs follow the
    // object's key order.
    const QJsonObject parameters = root.value(QLatin1String("systemInfo")).toObject();
    for (auto it = parameters.begin(); it != parameters.end(); ++it)
        systemInfo.append({it.key(), it.value().toVariant().toString()});

    // The user must be a non-empty string, and the password key must exist, whatever its value.
    for (const QJsonObject &account : std::as_const(accounts)) {
        if (account.value(QLatin1String("user")).toString().isEmpty())
            return QStringLiteral("an account has no user");
        if (!account.contains(QLatin1String("password")))
            return QStringLiteral("account %1 has no password").arg(account.value(QLatin1String("user")).toString());
    }
    for (const QJsonObject &contract : std::as_const(contracts)) {
        if (contract.value(QLatin1String("ContractFx")).toString().isEmpty())
            return QStringLiteral("a contract has no ContractFx");
    }
    // Every rate's ContractID must equal some contract's ContractFx; a rate for an unknown
    // contract fails the whole load.
    for (const QJsonObject &rate : std::as_const(rates)) {
        const QString code = rate.value(QLatin1String("ContractID")).toString();
        if (indexOfContract(code) < 0)
            return QStringLiteral("rate %1 has no contract").arg(code);
    }
    // An empty text means success.
    return QString();
}

// Exact, case-sensitive match on user; with duplicate users the first one wins.
int SimScenario::indexOfAccount(const QString &user) const
{
    for (int i = 0; i < accounts.size(); ++i) {
        if (accounts.at(i).value(QLatin1String("user")).toString() == user)
            return i;
    }
    return -1;
}

int SimScenario::indexOfContract(const QString &code) const
{
    for (int i = 0; i < contracts.size(); ++i) {
        if (contracts.at(i).value(QLatin1String("ContractFx")).toString() == code)
            return i;
    }
    return -1;
}

// Matches rates on ContractID, not on ContractFx as contracts do.
int SimScenario::indexOfRate(const QString &code) const
{
    for (int i = 0; i < rates.size(); ++i) {
        if (rates.at(i).value(QLatin1String("ContractID")).toString() == code)
            return i;
    }
    return -1;
}
