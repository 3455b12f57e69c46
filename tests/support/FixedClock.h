#pragma once

#include <QDateTime>

#include "platform/Clock.h"

// While alive, Clock::now() answers this fixed moment; the system clock comes back after.
class FixedClock
{
public:
    explicit FixedClock(const QDateTime &at);
    ~FixedClock();
    FixedClock(const FixedClock &) = delete;
    FixedClock &operator=(const FixedClock &) = delete;
    void set(const QDateTime &at) { m_at = at; }
    void advanceSeconds(qint64 seconds) { m_at = m_at.addSecs(seconds); }

private:
    QDateTime m_at;
};
