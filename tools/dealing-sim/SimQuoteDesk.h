#pragma once

#include "SimDealer.h"
#include "SimRequest.h"
#include "SimSession.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPointer>

#include <optional>

class QTimer;

// The dealers' desk: a quote request that a dealer answers waits the dealer's delay, and the
// client's cancel withdraws it before the answer goes. Automatic quotes and the
// no-quote-manager word go at once.
class SimQuoteDesk : public QObject
{
    Q_OBJECT

public:
    using QuoteAnswer = SimDealer::QuoteAnswer;

    explicit SimQuoteDesk(QObject *parent = nullptr);

    // "auto", "none", "accept" or "refuse".
    static std::optional<QuoteAnswer> answerNamed(const QString &name);
    // The scenario's "quotes" object: {"answer": "accept", "dealerDelayMs": 1500}. Empty on
    // success, else what is wrong.
    static QString configure(const QJsonObject &scenario, SimDealer &dealer, SimQuoteDesk &desk);

    void setDealerDelay(int milliseconds) { m_delayMs = milliseconds; }
    int dealerDelay() const { return m_delayMs; }

    // Takes a quote request that a dealer answers while a delay is set; false otherwise, and
    // the request is answered at once as before.
    bool hold(SimSession *session, const SimRequest &request, QuoteAnswer answer);
    // The client's cancel: its pending request gets no answer.
    void withdraw(SimSession *session);
    int pendingCount() const { return static_cast<int>(m_pending.size()); }

signals:
    // The dealer's delay is over: answer the request now.
    void answerDue(SimSession *session, const SimRequest &request);

private:
    struct Pending
    {
        QPointer<SimSession> session;
        SimRequest request;
        QTimer *timer;
    };

    QHash<SimSession *, Pending> m_pending; // one running request per connection
    int m_delayMs = 0;
};
