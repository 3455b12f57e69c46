#pragma once

#include <functional>

#include <QDateTime>

// The local wall clock, as a naive value (NaiveDateTime). setSource() replaces it (tests hold it still); reset() goes
// back to the system clock.
class Clock
{
public:
    static QDateTime now();
    static void setSource(std::function<QDateTime()> source);
    static void reset();
};
