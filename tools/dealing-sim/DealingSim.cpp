/*
 * A scripted dealing server: each accepted connection becomes a SimSession whose requests are
 * logged, signalled and answered by SimDealer, unless the quote desk holds one for a delayed
 * dealer answer that returns through answerDue. Price, status and contract units go only to
 * logged-on sessions, and silence stops every answer and broadcast. Tests synchronise through
 * waitUntil, a local event loop ended by its condition or by a deadline.
 */
#include "DealingSim.h"

#include "SimMessageId.h"
#include "SimSession.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

DealingSim::DealingSim(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
    , m_tickTimer(new QTimer(this))
    , m_quoteDesk(new SimQuoteDesk(this))
{
    connect(m_quoteDesk, &SimQuoteDesk::answerDue, this, &DealingSim::answer);
    connect(m_server, &QTcpServer::newConnection, this, &DealingSim::acceptConnections);
    connect(m_tickTimer, &QTimer::timeout, this, &DealingSim::tick);
}

DealingSim::~DealingSim() = default;

bool DealingSim::loadScenario(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!document.isObject()) {
        m_error = QStringLiteral("%1 is no JSON object: %2").arg(path, parseError.errorString());
        return false;
    }
    return loadScenario(document.object());
}

bool DealingSim::loadScenario(const QJsonObject &scenario)
{
    // The quote desk is configured only once the dealer has accepted the scenario, and an empty
    // m_error means both succeeded.
    m_error = m_dealer.loadScenario(scenario);
    if (m_error.isEmpty())
        m_error = SimQuoteDesk::configure(scenario, m_dealer, *m_quoteDesk);
    return m_error.isEmpty();
}

quint16 DealingSim::listen(quint16 port, const QHostAddress &address)
{
    if (!m_server->listen(address, port)) {
        m_error = m_server->errorString();
        return 0;
    }
    return m_server->serverPort();
}

quint16 DealingSim::port() const
{
    return m_server->serverPort();
}

void DealingSim::stopListening()
{
    m_server->close();
}

void DealingSim::acceptConnections()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        const auto logon = m_logon == Logon::ThroughProxy ? SimSession::Logon::ThroughProxy : SimSession::Logon::Direct;
        auto *session
            = new SimSession(socket, ++m_connectionNumber, logon, SimRequestDecoder(m_dealer.codePage()), this);
        session->setDelivery(m_delivery);
        connect(session, &SimSession::requestReceived, this,
            [this, session](const SimRequest &request) { handle(session, request); });
        // The session is removed and deleted later rather than at once, since the signal comes
        // from the session itself.
        connect(session, &SimSession::finished, this, [this, session] {
            m_sessions.removeAll(session);
            session->deleteLater();
        });
        m_sessions << session;
    }
}

void DealingSim::handle(SimSession *session, const SimRequest &request)
{
    // Requests are logged and signalled before the silence check, so waits still see requests that
    // go unanswered.
    m_requests << request;
    emit requestReceived(request);
    if (m_silent)
        return;
    if (request.id == SimMessageId::CancelQuoteRequest)
        m_quoteDesk->withdraw(session);
    // A held request gets no answer now, and the desk's answerDue later calls answer for it.
    if (m_quoteDesk->hold(session, request, m_dealer.quoteAnswer()))
        return;
    answer(session, request);
}

void DealingSim::answer(SimSession *session, const SimRequest &request)
{
    // Checked again because a held answer may come due after silence was set.
    if (m_silent)
        return;
    for (const QByteArray &unit : m_dealer.answer(request, session->link()))
        session->send(unit);
}

QList<SimRequest> DealingSim::requests(int id) const
{
    QList<SimRequest> matching;
    for (const SimRequest &request : m_requests) {
        if (request.id == id)
            matching << request;
    }
    return matching;
}

void DealingSim::clearRequests()
{
    m_requests.clear();
    m_taken.clear();
}

bool DealingSim::waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    // A new request or connection may finish the wait.
    const auto check = [&] {
        if (done())
            loop.quit();
    };
    // done is rechecked only on a new request or connection and once after the loop, so a
    // condition turned true by anything else is seen only at the deadline.
    connect(this, &DealingSim::requestReceived, &loop, check);
    connect(m_server, &QTcpServer::newConnection, &loop, check);
    deadline.start(timeoutMs);
    loop.exec();
    return done();
}

std::optional<SimRequest> DealingSim::waitForRequest(int id, int timeoutMs)
{
    // With 2 requests of this id already returned, the call waits until a third exists and returns
    // requests(id).at(2). clearRequests empties m_taken too, which keeps the counts in step.
    const int taken = m_taken.value(id);
    if (!waitUntil([&] { return requests(id).size() > taken; }, timeoutMs))
        return std::nullopt;
    m_taken[id] = taken + 1;
    return requests(id).at(taken);
}

bool DealingSim::waitForConnections(int count, int timeoutMs)
{
    return waitUntil([&] { return m_connectionNumber >= count; }, timeoutMs);
}

QString DealingSim::tick()
{
    const QString contract = m_dealer.randomActiveContract();
    if (!contract.isEmpty())
        sendPriceTick(contract);
    return contract;
}

bool DealingSim::sendPriceTick(const QString &contract)
{
    const QByteArray unit = m_dealer.priceTick(contract);
    broadcast(unit);
    if (!m_silent) {
        // Crossed orders are asked for per session link, and the fills go back over that session
        // alone. Silence skips them, as it does the broadcast.
        for (const QPointer<SimSession> &session : std::as_const(m_sessions)) {
            if (!session)
                continue;
            for (const QByteArray &fill : m_dealer.fillCrossedOrders(contract, session->link()))
                session->send(fill);
        }
    }
    // True when the dealer produced a unit, even if no session was logged on to receive it.
    return !unit.isEmpty();
}

bool DealingSim::sendTradeStatus(int tradeNum, const QString &status)
{
    const QByteArray unit = m_dealer.setTradeStatus(tradeNum, status);
    broadcast(unit);
    return !unit.isEmpty();
}

bool DealingSim::suspendContract(const QString &contract)
{
    const QByteArray unit = m_dealer.setContractActive(contract, false);
    broadcast(unit);
    return !unit.isEmpty();
}

bool DealingSim::resumeContract(const QString &contract)
{
    const QByteArray unit = m_dealer.setContractActive(contract, true);
    broadcast(unit);
    return !unit.isEmpty();
}

void DealingSim::setTickRate(double ticksPerSecond)
{
    if (ticksPerSecond <= 0) {
        m_tickTimer->stop();
        return;
    }
    // 4 ticks per second gives a 250 ms period, and above 1000 per second the period stays at 1 ms
    // instead of 0.
    m_tickTimer->start(std::max(1, static_cast<int>(1000.0 / ticksPerSecond)));
}

void DealingSim::sendUnit(int id, const QByteArray &body)
{
    broadcast(SimMessageBuilder::unit(id, body));
}

void DealingSim::broadcast(const QByteArray &unit)
{
    if (m_silent || unit.isEmpty())
        return;
    for (const QPointer<SimSession> &session : std::as_const(m_sessions)) {
        if (session && session->link().loggedOn)
            session->send(unit);
    }
}

void DealingSim::resetLinks()
{
    // Iterates a copy, so m_sessions may change while sessions are reset.
    for (const QPointer<SimSession> &session : QList<QPointer<SimSession>>(m_sessions)) {
        if (session)
            session->reset();
    }
}

void DealingSim::closeLinks()
{
    for (const QPointer<SimSession> &session : QList<QPointer<SimSession>>(m_sessions)) {
        if (session)
            session->closeInOrder();
    }
}

void DealingSim::setDelivery(SimDelivery delivery)
{
    m_delivery = delivery;
    // The mode is kept for sessions accepted later and applied to the open ones now.
    for (const QPointer<SimSession> &session : std::as_const(m_sessions)) {
        if (session)
            session->setDelivery(delivery);
    }
}
