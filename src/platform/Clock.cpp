/*
 * Gives the local time from the system clock or a function set by tests, passed through
 * NaiveDateTime::of either way.
 */
#include "Clock.h"

#include "platform/NaiveDateTime.h"

namespace {
std::function<QDateTime()> &source()
{
    static std::function<QDateTime()> instance;
    return instance;
}
} // namespace

QDateTime Clock::now()
{
    return NaiveDateTime::of(source() ? source()() : QDateTime::currentDateTime());
}

void Clock::setSource(std::function<QDateTime()> s)
{
    source() = std::move(s);
}

void Clock::reset()
{
    source() = nullptr;
}
