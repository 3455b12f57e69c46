#pragma once

#include "SimDealer.h"
#include "SimDelivery.h"
#include "SimQuoteDesk.h"
#include "SimRequest.h"

#include <QHash>
#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QTcpServer;
class QTimer;
class SimSession;

// A local dealing server on loopback for tests and the demo. It answers the logon, the
// heartbeat and the download chain from a scenario, streams prices and breaks links on command.
class DealingSim : public QObject
{
    Q_OBJECT

public:
    enum class Logon { Direct, ThroughProxy };
    using QuoteAnswer = SimDealer::QuoteAnswer;

    explicit DealingSim(QObject *parent = nullptr);
    ~DealingSim() override;

    bool loadScenario(const QString &path);
    bool loadScenario(const QJsonObject &scenario);
    QString errorString() const { return m_error; }

    // Returns the port listened on, 0 on failure. Loopback unless another address is given.
    quint16 listen(quint16 port = 0, const QHostAddress &address = QHostAddress(QHostAddress::LocalHost));
    quint16 port() const;
    void stopListening(); // new connections are refused; open ones stay
    void setLogon(Logon logon) { m_logon = logon; } // for connections accepted afterwards
    void setProxyRefuses(bool refuses) { m_dealer.setProxyRefuses(refuses); }
    void setQuoteAnswer(QuoteAnswer answer) { m_dealer.setQuoteAnswer(answer); }
    // A dealer's answer waits this long; 0 answers at once. A cancel withdraws a waiting one.
    void setDealerDelay(int milliseconds) { m_quoteDesk->setDealerDelay(milliseconds); }
    int pendingDealerAnswers() const { return m_quoteDesk->pendingCount(); }
    // Accepted deals and orders answered with the status byte alone instead of 51 bytes.
    void setShortAcceptance(bool shortForm) { m_dealer.setShortAcceptance(shortForm); }
    void setServerClock(const QDateTime &clock) { m_dealer.setServerClock(clock); } // invalid: the machine's
    const SimScenario &scenario() const { return m_dealer.scenario(); }
    SimCodePage codePage() const { return m_dealer.codePage(); }

    // What the clients sent, in arrival order.
    QList<SimRequest> requests() const { return m_requests; }
    QList<SimRequest> requests(int id) const;
    void clearRequests();
    // The next request of this id not yet returned by an earlier call; waits up to timeoutMs.
    std::optional<SimRequest> waitForRequest(int id, int timeoutMs = 3000);
    bool waitForConnections(int count, int timeoutMs = 3000);
    int connectionCount() const { return m_connectionNumber; } // accepted since the start

    // Prices: each tick moves one active contract chosen at random (seeded by the scenario).
    QString tick();
    // A tick also fills the working orders that the new price crosses.
    bool sendPriceTick(const QString &contract);
    // Sends a trade's new status to every logged-on connection; false for an unknown trade.
    bool sendTradeStatus(int tradeNum, const QString &status);
    bool suspendContract(const QString &contract);
    bool resumeContract(const QString &contract);
    void setTickRate(double ticksPerSecond); // 0 stops the ticking timer
    void sendUnit(int id, const QByteArray &body); // any unit, to every logged-on connection

    // Faults, for every open connection.
    void resetLinks();
    void closeLinks();
    void setSilent(bool silent) { m_silent = silent; }
    void setHeartbeatStalled(bool stalled) { m_dealer.setHeartbeatStalled(stalled); }
    void setDelivery(SimDelivery delivery);

signals:
    void requestReceived(const SimRequest &request);

private:
    void acceptConnections();
    void handle(SimSession *session, const SimRequest &request);
    void answer(SimSession *session, const SimRequest &request);
    void broadcast(const QByteArray &unit);
    bool waitUntil(const std::function<bool()> &done, int timeoutMs);

    QTcpServer *m_server;
    QTimer *m_tickTimer;
    SimQuoteDesk *m_quoteDesk;
    SimDealer m_dealer;
    QList<QPointer<SimSession>> m_sessions;
    QList<SimRequest> m_requests;
    QHash<int, int> m_taken; // per id: how many requests waitForRequest has returned
    QString m_error;
    Logon m_logon = Logon::Direct;
    SimDelivery m_delivery = SimDelivery::Normal;
    bool m_silent = false;
    int m_connectionNumber = 0;
};
