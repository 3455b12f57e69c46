/*
 * Holds dealer-answered quote requests for a set delay, one per session. hold parks a request with
 * its own single-shot timer. When the timer expires, it removes the entry and emits answerDue if
 * the session still exists. withdraw removes the entry and stops its timer, so no answer goes out.
 * configure reads both settings from a scenario before applying either.
 */
#include "SimQuoteDesk.h"

#include "SimMessageId.h"
#include "SimSession.h"

#include <QTimer>

SimQuoteDesk::SimQuoteDesk(QObject *parent)
    : QObject(parent)
{ }

std::optional<SimQuoteDesk::QuoteAnswer> SimQuoteDesk::answerNamed(const QString &name)
{
    if (name == QLatin1String("auto"))
        return QuoteAnswer::Automatic;
    if (name == QLatin1String("none"))
        return QuoteAnswer::NoQuoteManager;
    if (name == QLatin1String("accept"))
        return QuoteAnswer::DealerAccepts;
    if (name == QLatin1String("refuse"))
        return QuoteAnswer::DealerRefuses;
    return std::nullopt;
}

QString SimQuoteDesk::configure(const QJsonObject &scenario, SimDealer &dealer, SimQuoteDesk &desk)
{
    const QJsonObject quotes = scenario.value(QLatin1String("quotes")).toObject();
    // Without a quotes object or an answer key, quotes are answered automatically with no delay.
    const QString name = quotes.value(QLatin1String("answer")).toString(QStringLiteral("auto"));
    const std::optional<QuoteAnswer> answer = answerNamed(name);
    if (!answer)
        return QStringLiteral("quotes.answer is not auto, none, accept or refuse");
    const int delay = quotes.value(QLatin1String("dealerDelayMs")).toInt(0);
    if (delay < 0)
        return QStringLiteral("quotes.dealerDelayMs is negative");
    // This is reached only when both values are valid, so a bad scenario leaves the dealer and the
    // desk unchanged.
    dealer.setQuoteAnswer(*answer);
    desk.setDealerDelay(delay);
    return QString();
}

bool SimQuoteDesk::hold(SimSession *session, const SimRequest &request, QuoteAnswer answer)
{
    const bool byDealer = answer == QuoteAnswer::DealerAccepts || answer == QuoteAnswer::DealerRefuses;
    // With a delay of 0 the request is not held, and the caller answers it at once.
    if (request.id != SimMessageId::QuoteRequest || !byDealer || m_delayMs <= 0)
        return false;
    withdraw(session); // a new request replaces the one still waiting
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    m_pending.insert(session, {session, request, timer});
    // The raw session pointer is the hash key. The QPointer in the entry becomes null if the
    // session is destroyed first, and then no signal is emitted.
    connect(timer, &QTimer::timeout, this, [this, session] {
        const Pending pending = m_pending.take(session);
        pending.timer->deleteLater();
        if (pending.session)
            emit answerDue(pending.session, pending.request);
    });
    timer->start(m_delayMs);
    return true;
}

void SimQuoteDesk::withdraw(SimSession *session)
{
    if (!m_pending.contains(session))
        return;
    const Pending pending = m_pending.take(session);
    // Stopping the timer keeps its timeout from firing after the entry is gone.
    pending.timer->stop();
    pending.timer->deleteLater();
}
