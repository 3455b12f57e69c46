#pragma once

#include "SimCodePage.h"
#include "SimLinkState.h"
#include "SimMessageBuilder.h"
#include "SimRequest.h"
#include "SimScenario.h"

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>

// The dealing desk: answers each decoded request from the scenario's book and moves prices.
// It knows nothing of sockets; answers are framed units ready to send.
class SimDealer
{
public:
    enum class QuoteAnswer { Automatic, NoQuoteManager, DealerAccepts, DealerRefuses };

    SimDealer();

    QString loadScenario(const QJsonObject &root); // empty on success
    const SimScenario &scenario() const { return m_scenario; }
    SimCodePage codePage() const { return SimCodePage(m_scenario.codePage); }

    // The proxy logon is answered with three raw bytes; every other answer is whole units.
    QList<QByteArray> answer(const SimRequest &request, SimLinkState &link);

    QByteArray priceTick(const QString &contract); // moves the price; empty for an unknown contract
    QString randomActiveContract(); // empty when no contract is active
    QByteArray setContractActive(const QString &contract, bool active); // the status unit
    // Fills the working orders of the link's client in the contract that its price now
    // crosses: each gives its status update, the new trade and the position changes.
    QList<QByteArray> fillCrossedOrders(const QString &contract, const SimLinkState &link);
    // Gives a trade a new status; the status unit, or empty for an unknown trade.
    QByteArray setTradeStatus(int tradeNum, const QString &status);

    void setHeartbeatStalled(bool stalled) { m_heartbeatStalled = stalled; }
    bool heartbeatStalled() const { return m_heartbeatStalled; }
    void setQuoteAnswer(QuoteAnswer answer) { m_quoteAnswer = answer; }
    QuoteAnswer quoteAnswer() const { return m_quoteAnswer; }
    void setProxyRefuses(bool refuses) { m_scenario.proxyRefuses = refuses; }
    // An accepted deal or order answered with its status byte alone, as some servers answer.
    void setShortAcceptance(bool shortForm) { m_shortAcceptance = shortForm; }
    void setServerClock(const QDateTime &clock) { m_scenario.serverClock = clock; }
    QDateTime serverTime() const;

    static QString passwordDigest(const QString &password, const SimCodePage &codePage);

private:
    QList<QByteArray> logon(const SimRequest &request, SimLinkState &link, int acceptedId, int failedId);
    bool passwordMatches(const QJsonObject &account, const QByteArray &passwordBytes) const;
    QList<QByteArray> changePassword(const SimRequest &request, const SimLinkState &link);
    QList<QByteArray> quote(const SimRequest &request, const SimLinkState &link);
    QList<QByteArray> deal(const SimRequest &request, const SimLinkState &link);
    QList<QByteArray> placeOrder(const SimRequest &request, const SimLinkState &link);
    QList<QByteArray> fillOrder(int index, double executionRate, const SimLinkState &link);
    QList<QByteArray> cancelOrder(const SimRequest &request, const SimLinkState &link);
    QList<QByteArray> orderHistory(const SimRequest &request, const SimLinkState &link) const;
    QList<QByteArray> tradeHistory(const SimRequest &request, const SimLinkState &link) const;
    QList<QByteArray> enquiry(const SimLinkState &link) const;
    QList<QByteArray> list(int recordId, int endId, const QList<QByteArray> &bodies) const;
    QByteArray accepted(int resultId) const;

    QJsonObject &refreshPosition(QJsonObject &position) const;
    void closePosition(int index, double rate, double &remaining, const SimLinkState &link, QList<QByteArray> &units);
    bool belongsTo(const QJsonObject &record, const SimLinkState &link) const;
    QJsonObject withClient(QJsonObject record, const SimLinkState &link) const;

    SimScenario m_scenario;
    SimMessageBuilder m_builder;
    QRandomGenerator m_random;
    bool m_heartbeatStalled = false;
    bool m_shortAcceptance = false;
    QuoteAnswer m_quoteAnswer = QuoteAnswer::Automatic;
    int m_nextTradeNum = 1;
    int m_nextOrderNum = 1;
    int m_nextPositionRef = 1;
    int m_quoteCount = 0;
};
