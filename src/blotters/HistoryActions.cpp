// The procedures of the trade and order history windows.
#include "blotters/BlotterActions.h"

#include "core/ActionTrap.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"

namespace {

constexpr int kDaysBack = 60;

} // namespace

void BlotterActions::Act_Init_DTDate_Inactive(DatePicker &passStartDate, DatePicker &passEndDate)
{
    trapAction(QStringLiteral("Act_Init_DTDate_Inactive"), [&] {
        // Every value keeps T's time of day, so the same day in both pickers is a valid range.
        const QDateTime now = Clock::now();
        passStartDate.setValue(now.addDays(1 - now.date().day()));
        passStartDate.setMaxDate(now);
        passStartDate.setMinDate(now.addDays(-kDaysBack));
        passEndDate.setValue(now);
        passEndDate.setMinDate(now.addDays(-kDaysBack));
    });
}
