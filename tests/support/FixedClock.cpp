/*
 * Points Clock at m_at while alive and resets it on destruction.
 */
#include "support/FixedClock.h"

FixedClock::FixedClock(const QDateTime &at)
    : m_at(at)
{
    Clock::setSource([this] { return m_at; });
}

FixedClock::~FixedClock()
{
    Clock::reset();
}
