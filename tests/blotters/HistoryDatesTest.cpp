/*
 * Under a fixed clock, Act_Init_DTDate_Inactive sets the start picker to the first of the current
 * month and caps it at the current moment, sets the end picker to that moment, and floors both
 * pickers at sixty days back; the end's latest date stays as it was and no message box appears.
 */
#include <gtest/gtest.h>

#include "app/CAction.h"
#include "platform/DatePicker.h"
#include "support/FixedClock.h"
#include "support/MsgBoxRecorder.h"

TEST(HistoryDates, DefaultsAndLimitsFollowTheLocalClock)
{
    struct Case
    {
        const char *name;
        QDateTime now;
        QDateTime start;
        QDateTime earliest;
    };
    // The time of day is kept throughout, so start and earliest carry 14:03:07 as well. For
    // example, 2025-02-10 minus sixty days is 2024-12-12.
    const QTime at(14, 3, 7);
    const Case cases[] = {
        {"mid-month", QDateTime(QDate(2024, 3, 15), at), QDateTime(QDate(2024, 3, 1), at),
            QDateTime(QDate(2024, 1, 15), at)},
        {"first of a month: the start is the moment itself", QDateTime(QDate(2024, 3, 1), at),
            QDateTime(QDate(2024, 3, 1), at), QDateTime(QDate(2024, 1, 1), at)},
        {"sixty days back across the year", QDateTime(QDate(2025, 2, 10), at), QDateTime(QDate(2025, 2, 1), at),
            QDateTime(QDate(2024, 12, 12), at)},
    };
    // A single recorder spans every case, so the final count covers all of them.
    MsgBoxRecorder boxes;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FixedClock clock(c.now);
        DatePicker start;
        DatePicker end;
        // This is read before the call so the test can prove the call leaves it alone.
        const QDateTime endLatest = end.MaxDate();
        CAction::Act_Init_DTDate_Inactive(start, end);
        EXPECT_EQ(start.Value(), c.start);
        EXPECT_EQ(start.MaxDate(), c.now);
        EXPECT_EQ(start.MinDate(), c.earliest);
        EXPECT_EQ(end.Value(), c.now);
        EXPECT_EQ(end.MinDate(), c.earliest);
        EXPECT_EQ(end.MaxDate(), endLatest); // every later day stays on offer
    }
    EXPECT_EQ(boxes.count(), 0);
}
