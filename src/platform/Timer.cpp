#include "Timer.h"

#include <QPointer>
#include <QTimer>
#include <QtDebug>

#include "platform/RuntimeError.h"

Timer::Timer(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &Timer::tick);
}

int Timer::interval() const
{
    return m_interval;
}

void Timer::setInterval(int milliseconds)
{
    if (milliseconds < 0)
        throw RuntimeError(RuntimeError::Kind::InvalidArgument, QStringLiteral("negative timer interval"));
    m_interval = milliseconds;
    apply();
}

bool Timer::isEnabled() const
{
    return m_enabled;
}

void Timer::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    apply();
}

void Timer::onTick(std::function<void()> handler)
{
    m_handler = std::move(handler);
}

void Timer::setOwner(OwnerKind kind, const QString &ownerName, const QString &procedure)
{
    m_owner = Owner {kind, ownerName, procedure};
}

bool Timer::fire()
{
    if (!m_enabled || m_interval == 0 || m_ticking)
        return false;
    tick();
    return true;
}

bool Timer::isTicking() const
{
    return m_ticking;
}

bool Timer::isActive() const
{
    return m_timer->isActive();
}

int Timer::countStarts() const
{
    return m_starts;
}

// (Re)starts the count from now, or stops it.
void Timer::apply()
{
    if (m_enabled && m_interval > 0) {
        m_timer->start(m_interval);
        ++m_starts;
    } else {
        m_timer->stop();
    }
}

void Timer::tick()
{
    if (m_ticking || !m_handler)
        return;
    // The handler may destroy this timer (a window unloading itself), so it runs from a copy
    // and the flag is reset only while the timer still exists.
    const std::function<void()> handler = m_handler;
    const QPointer<Timer> self(this);
    m_ticking = true;
    runHandler(handler);
    if (self)
        m_ticking = false;
}

void Timer::runHandler(const std::function<void()> &handler) const
{
    // Copied for the same reason as the handler.
    const std::optional<Owner> owner = m_owner;
    try {
        if (owner)
            guardEvent(owner->kind, owner->name, owner->procedure, handler);
        else
            handler();
    } catch (...) {
        // Last resort: nothing may cross the event loop.
        qWarning("Timer: an error escaped a tick handler");
    }
}
