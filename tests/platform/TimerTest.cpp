/*
 * Tests a timer wrapper that owns an inner QTimer. It runs only while it is enabled with a
 * positive interval, and it counts each restart. It skips ticks that arrive while its handler is
 * still running. It swallows errors thrown by the handler, showing them in a message box once an
 * owner is set. It also survives being deleted by its own handler. Ticks come either from fire(),
 * which returns whether the handler was invoked, or from deliverTick, which sends the inner
 * QTimer's own timer event so the tick path runs at once.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <QTimerEvent>

#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"
#include "platform/Timer.h"
#include "support/FixedClock.h"
#include "support/MsgBoxRecorder.h"

namespace {

// Delivers a tick the way the event loop does, without waiting for it.
void deliverTick(Timer &timer)
{
    // The ASSERTs return from this helper only, not from the calling test, when no running inner
    // QTimer child is found.
    QTimer *inner = timer.findChild<QTimer *>();
    ASSERT_NE(inner, nullptr);
    ASSERT_TRUE(inner->isActive());
    // QTimer emits timeout when it receives a QTimerEvent carrying its own id, so sendEvent runs
    // the wrapper's tick synchronously.
    QTimerEvent event(inner->timerId());
    QCoreApplication::sendEvent(inner, &event);
}

} // namespace

TEST(Timer, TicksOnlyWhenEnabledWithAnInterval)
{
    Timer timer;
    int ticks = 0;
    timer.onTick([&] { ++ticks; });
    EXPECT_FALSE(timer.isEnabled());
    EXPECT_EQ(timer.interval(), 0);

    timer.setInterval(1000);
    EXPECT_FALSE(timer.isActive());
    EXPECT_FALSE(timer.fire());

    timer.setEnabled(true);
    timer.setInterval(0); // Interval 0: enabled, but no ticks
    EXPECT_TRUE(timer.isEnabled());
    EXPECT_FALSE(timer.isActive());
    EXPECT_FALSE(timer.fire());

    timer.setInterval(1000);
    EXPECT_TRUE(timer.isActive());
    deliverTick(timer);
    EXPECT_TRUE(timer.fire());
    // One tick from deliverTick plus one from fire() makes 2.
    EXPECT_EQ(ticks, 2);

    // Disabling through the property name must stop the timer just as setEnabled(false) does.
    timer.setProperty("Enabled", false);
    EXPECT_FALSE(timer.isActive());
    EXPECT_FALSE(timer.fire());
    EXPECT_EQ(ticks, 2);
    EXPECT_THROW(timer.setInterval(-1), RuntimeError);
}

TEST(Timer, EnablingAgainDoesNotRestartButSettingTheIntervalDoes)
{
    Timer timer;
    timer.setInterval(10'000);
    timer.setEnabled(true);
    // Enabling a timer that is already enabled leaves it running. Each setInterval restarts it,
    // even with the same value, whether called directly or through the property. Enabling again
    // after a disable is the fourth start.
    EXPECT_EQ(timer.countStarts(), 1);
    timer.setEnabled(true);
    EXPECT_EQ(timer.countStarts(), 1);
    timer.setInterval(10'000);
    EXPECT_EQ(timer.countStarts(), 2);
    timer.setProperty("Interval", 3000);
    EXPECT_EQ(timer.countStarts(), 3);
    EXPECT_EQ(timer.findChild<QTimer *>()->interval(), 3000);
    timer.setEnabled(false);
    timer.setEnabled(true);
    EXPECT_EQ(timer.countStarts(), 4);
}

TEST(Timer, TicksDoNothingWhileTheHandlerIsStillRunning)
{
    MsgBoxRecorder boxes;
    Timer timer;
    timer.setInterval(500);
    timer.setEnabled(true);
    int ticks = 0;
    bool firedInside = true;
    int boxesOpened = 0;
    // The handler's box runs a nested event loop, in which the timer keeps ticking.
    boxes.onShow([&](const QString &) {
        if (boxesOpened++ > 0)
            return; // a stacked box: the fault itself, kept from recursing without end
        // Both ticks arrive inside the box's nested loop before the handler has returned, so both
        // must be skipped.
        deliverTick(timer);
        firedInside = timer.fire();
    });
    timer.onTick([&] {
        ++ticks;
        MsgBox::Show(QStringLiteral("unstable network"));
    });
    deliverTick(timer);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_FALSE(firedInside);
    // Once the handler returns, the timer is no longer ticking, so the next fire() runs the
    // handler again.
    EXPECT_FALSE(timer.isTicking());

    boxes.onShow({});
    EXPECT_TRUE(timer.fire());
    EXPECT_EQ(ticks, 2);
}

TEST(Timer, NoErrorEscapesATick)
{
    FixedClock clock(QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7)));
    MsgBoxRecorder boxes;
    Timer timer;
    timer.setInterval(10'000);
    timer.setEnabled(true);
    int ticks = 0;
    timer.onTick([&] {
        ++ticks;
        throw RuntimeError(RuntimeError::Kind::InvalidState, QStringLiteral("not connected"));
    });

    // Without an owner the error is dropped; the timer still ticks afterwards.
    EXPECT_NO_THROW(timer.fire());
    EXPECT_NO_THROW(deliverTick(timer));
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(boxes.count(), 0);

    // With an owner set, the swallowed error becomes one box naming the form, the sub and the
    // FixedClock's time, 09:05:07.
    timer.setOwner(OwnerKind::Form, QStringLiteral("frmMain"), QStringLiteral("tmrHeartBeat_Timer"));
    EXPECT_NO_THROW(deliverTick(timer));
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(boxes.texts(),
        QStringList {QStringLiteral("Error Detected: Form = frmMain, Sub = tmrHeartBeat_Timer()  09:05:07")});
    EXPECT_TRUE(timer.fire());
}

TEST(Timer, TheHandlerMayDestroyItsTimer)
{
    auto *timer = new Timer;
    timer->setInterval(100);
    timer->setEnabled(true);
    bool ran = false;
    timer->onTick([&] {
        // The test passes only if fire() does not use the deleted timer after the handler returns.
        delete timer;
        timer = nullptr;
        ran = true;
    });
    timer->fire();
    EXPECT_TRUE(ran);
    EXPECT_EQ(timer, nullptr);
}
