#pragma once

#include <functional>

#include <QDateTime>

// The local wall clock, replaceable in tests.
class Clock
{
public:
    static QDateTime now();
    static void setSource(std::function<QDateTime()> source);
    static void reset();
};

// Test seam: a fixed clock while alive.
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
