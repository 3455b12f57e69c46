/*
 * Checks the conversion between OLE automation date numbers and naive date-times, in both
 * directions. A number's whole part counts days from 1899-12-30 and its fraction gives the time of
 * day, rounded to the millisecond. Results are held as UTC, so local daylight saving cannot shift
 * them. The tests cover round trips and times that fall in a local clock's daylight-saving gap or
 * repeated hour. Inputs that are no date must throw RuntimeError of kind BadDate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/NaiveDateTime.h"
#include "platform/OleDate.h"
#include "platform/RuntimeError.h"
#include "support/ScopedTimeZone.h"

namespace {

QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

// One millisecond as a fraction of a day, which has 86,400,000 of them; 0.5 plus 0.4 of it still
// rounds to 12:00:00.000, while 0.5 plus 0.6 of it gives 12:00:00.001.
constexpr double kMsec = 1.0 / 86'400'000.0;

} // namespace

TEST(OleDate, ToDateTime)
{
    const struct
    {
        double ole;
        QDateTime expected;
    } cases[] = {
        {0.0, at(1899, 12, 30)},
        {1.5, at(1899, 12, 31, 12)},
        {2.0, at(1900, 1, 1)},
        {45658.75, at(2025, 1, 1, 18)},
        // Before the epoch the integer part is the day; the fraction still counts forward.
        {-1.0, at(1899, 12, 29)},
        {-1.25, at(1899, 12, 29, 6)},
        {-0.5, at(1899, 12, 30, 12)},
        {-2.75, at(1899, 12, 28, 18)},
        // Millisecond rounding, including the carry into the next midnight.
        {0.5 + 0.4 * kMsec, at(1899, 12, 30, 12)},
        {0.5 + 0.6 * kMsec, at(1899, 12, 30, 12, 0, 0, 1)},
        {45658.0 + 86'399'999.0 * kMsec, at(2025, 1, 1, 23, 59, 59, 999)},
        {1.0 - 0.2 * kMsec, at(1899, 12, 31)},
        {-1.0 - (1.0 - 0.2 * kMsec), at(1899, 12, 30)},
    };
    for (const auto &c : cases) {
        // For -1.0 - (1.0 - 0.2 * kMsec), about -1.9999999977, the day is -1 (1899-12-29), and the
        // fraction, a hair under a whole day, rounds up and carries into 1899-12-30.
        const QDateTime actual = OleDate::toDateTime(c.ole);
        EXPECT_EQ(actual, c.expected) << c.ole << " gave " << actual.toString(Qt::ISODateWithMs).toStdString();
        EXPECT_EQ(actual.timeSpec(), Qt::UTC) << "naive: held as UTC, which has no daylight saving";
    }
}

TEST(OleDate, FromDateTimeAndRoundTrip)
{
    const struct
    {
        QDateTime dateTime;
        double ole;
    } cases[] = {
        {at(1899, 12, 30), 0.0},
        {at(1899, 12, 31, 12), 1.5},
        {at(2025, 1, 1, 18), 45658.75},
        {at(1899, 12, 29), -1.0},
        {at(1899, 12, 29, 6), -1.25},
        {at(1899, 12, 30, 12), 0.5},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(OleDate::fromDateTime(c.dateTime), c.ole) << c.ole;

    // Each round trip must give back the exact millisecond, from year 100 to 9999 and on both
    // sides of the epoch.
    const QDateTime samples[] = {
        at(2026, 3, 4, 9, 5, 7, 123),
        at(2000, 2, 29, 23, 59, 59, 999),
        at(1899, 12, 29, 6, 0, 0, 1),
        at(1800, 1, 1, 0, 0, 0, 500),
        at(9999, 12, 31, 23, 59, 59, 999),
        at(100, 1, 1, 12),
    };
    for (const QDateTime &sample : samples)
        EXPECT_EQ(OleDate::toDateTime(OleDate::fromDateTime(sample)), sample) << sample.toString().toStdString();
}

// The server's times are wall-clock values of its own: the local clock's daylight saving has
// nothing to say about them.
TEST(OleDate, TimesInTheLocalClocksDaylightSavingChangesStayAsTheyRead)
{
    const ScopedTimeZone london("Europe/London");
    // Confirms the premise first: under the London zone this wall time has no local instant, so
    // any conversion that went through local time would fail or shift it.
    ASSERT_FALSE(QDateTime(QDate(2024, 3, 31), QTime(1, 30)).isValid()) << "01:30 is in London's spring gap";
    const struct
    {
        const char *name;
        QDate date;
        QTime time;
    } cases[] = {
        {"inside the spring-forward gap", QDate(2024, 3, 31), QTime(1, 30)},
        {"the gap's first second", QDate(2024, 3, 31), QTime(1, 0)},
        {"the repeated autumn hour", QDate(2024, 10, 27), QTime(1, 30, 15)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The number is built by hand: 2024-03-31 is day 45382, and 01:30 adds 5,400,000 ms, which
        // is 0.0625 of a day.
        const double ole = double(QDate(1899, 12, 30).daysTo(c.date)) + c.time.msecsSinceStartOfDay() * kMsec;
        const QDateTime read = OleDate::toDateTime(ole);
        ASSERT_TRUE(read.isValid());
        EXPECT_EQ(read.date(), c.date);
        EXPECT_EQ(read.time(), c.time);
        EXPECT_DOUBLE_EQ(OleDate::fromDateTime(read), ole);
        EXPECT_DOUBLE_EQ(OleDate::fromDateTime(NaiveDateTime::of(c.date, c.time)), ole);
    }
    // Across the gap, naive times differ by what the clock face says.
    EXPECT_EQ(
        NaiveDateTime::of(QDate(2024, 3, 31), QTime(0, 59)).secsTo(OleDate::toDateTime(45382.0 + 2.0 / 24)), 3660);
}

// Uses a try block rather than EXPECT_THROW so that the error's kind can be checked; the last two
// values are finite but must still be refused.
TEST(OleDate, ValuesThatAreNoDateThrowBadDate)
{
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), 1e300, 2'958'466.0, -657'435.0};
    for (const double value : bad) {
        try {
            OleDate::toDateTime(value);
            ADD_FAILURE() << value << " was accepted";
        } catch (const RuntimeError &e) {
            EXPECT_EQ(e.kind(), RuntimeError::Kind::BadDate);
        }
    }
    EXPECT_THROW(OleDate::fromDateTime(QDateTime()), RuntimeError);
}
