#pragma once

#include <ctime>

#include <QByteArray>
#include <QtGlobal>

// Runs a test under the named local time zone (TZ), restoring the earlier one afterwards.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char *zone)
        : m_earlier(qgetenv("TZ"))
        , m_hadOne(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_hadOne)
            qputenv("TZ", m_earlier);
        else
            qunsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone &) = delete;
    ScopedTimeZone &operator=(const ScopedTimeZone &) = delete;

private:
    QByteArray m_earlier;
    bool m_hadOne;
};
