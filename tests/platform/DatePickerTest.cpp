/*
 * Checks that DatePicker, given a value and bounds 60 days apart, keeps the time of day when a day
 * is picked and keeps days and values inside its bounds.
 */
#include <gtest/gtest.h>

#include "platform/DatePicker.h"

namespace {
const QDateTime setUp(QDate(2024, 3, 15), QTime(9, 41, 7));
}

TEST(DatePickerTest, PickingADayKeepsTheTimeOfDayWithinTheBounds)
{
    DatePicker picker;
    picker.setValue(setUp);
    picker.setMaxDate(setUp);
    picker.setMinDate(setUp.addDays(-60));
    EXPECT_EQ(picker.Value(), setUp);
    EXPECT_EQ(picker.text(), QStringLiteral("15/Mar/2024"));

    picker.setDate(QDate(2024, 2, 1)); // as the client picks it
    EXPECT_EQ(picker.Value(), QDateTime(QDate(2024, 2, 1), QTime(9, 41, 7)));

    // Days beyond the bounds are not offered.
    picker.setDate(QDate(2024, 3, 16));
    // 16 March lies past the maximum, so the value stays on 15 March.
    EXPECT_EQ(picker.Value().date(), QDate(2024, 3, 15));
    picker.setValue(setUp.addDays(-61));
    EXPECT_EQ(picker.Value(), setUp.addDays(-60));
}
