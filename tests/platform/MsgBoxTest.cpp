/*
 * Checks the standard error box: its text for a class, form, module procedure or module function,
 * ending with the time from FixedClock, and MsgBox::isOpen being true only while a box is shown.
 * The guard helpers run a body and turn any exception, RuntimeError or not, into that box instead
 * of letting it escape; connectGuarded does the same for a handler wired to a Qt signal.
 * MsgBoxRecorder captures each box's text and title so no box appears on screen.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "platform/EventGuard.h"
#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"
#include "support/FixedClock.h"
#include "support/MsgBoxRecorder.h"

namespace {
// Only the time part appears in the box texts, as 09:05:07.
const QDateTime kAt(QDate(2026, 3, 4), QTime(9, 5, 7));
}

TEST(MsgBox, StandardErrorTextsAndTitle)
{
    FixedClock clock(kAt);
    MsgBoxRecorder boxes;
    MsgBox::ShowClassError(QStringLiteral("CAction"), QStringLiteral("Act_LoginIniLoad"));
    MsgBox::ShowFormError(QStringLiteral("frmMain"), QStringLiteral("MDIForm_Load"));
    // A module error names no module; its text reads "Modules = Global".
    MsgBox::ShowModuleError(QStringLiteral("G_CleanRS"));
    // A function is labelled Function rather than Sub.
    MsgBox::ShowFunctionError(QStringLiteral("NumberFormat"));
    const QStringList expected {
        QStringLiteral("Error Detected: Class = CAction, Sub = Act_LoginIniLoad()  09:05:07"),
        QStringLiteral("Error Detected: Form = frmMain, Sub = MDIForm_Load()  09:05:07"),
        QStringLiteral("Error Detected: Modules = Global, Sub = G_CleanRS()  09:05:07"),
        QStringLiteral("Error Detected: Modules = Global, Function = NumberFormat()  09:05:07"),
    };
    EXPECT_EQ(boxes.texts(), expected);
    EXPECT_EQ(boxes.titles(), QStringList(4, QStringLiteral("Velmora")));
}

TEST(MsgBox, IsOpenOnlyWhileShown)
{
    MsgBoxRecorder boxes;
    bool openInside = false;
    // The callback runs while the box is being shown, so isOpen is sampled inside Show.
    boxes.onShow([&](const QString &) { openInside = MsgBox::isOpen(); });
    MsgBox::Show(QStringLiteral("hello"), QStringLiteral("Other"));
    EXPECT_TRUE(openInside);
    EXPECT_FALSE(MsgBox::isOpen());
    EXPECT_EQ(boxes.titles().value(0), QStringLiteral("Other"));
}

TEST(EventGuard, AnyErrorBecomesTheStandardBoxAndNeverEscapes)
{
    FixedClock clock(kAt);
    MsgBoxRecorder boxes;
    guardEvent(OwnerKind::Form, QStringLiteral("frmMain"), QStringLiteral("tmrHeartBeat_Timer"),
        [] { throw RuntimeError(RuntimeError::Kind::ShortBody, QStringLiteral("short")); });
    // A thrown int, not a RuntimeError, still becomes the standard box.
    guardEvent(OwnerKind::Class, QStringLiteral("CAction"), QStringLiteral("Act_X"), [] { throw 42; });
    // trapErrors returns true when the body finishes without error, and then shows no box, which
    // is why only two boxes are recorded.
    EXPECT_TRUE(trapErrors(OwnerKind::Module, QString(), QStringLiteral("G_X"), [] {}));
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.texts()[0], QStringLiteral("Error Detected: Form = frmMain, Sub = tmrHeartBeat_Timer()  09:05:07"));
    EXPECT_EQ(boxes.texts()[1], QStringLiteral("Error Detected: Class = CAction, Sub = Act_X()  09:05:07"));
}

TEST(EventGuard, ConnectedHandlerGetsTheSignalsArgumentsAndItsErrorBecomesTheBox)
{
    FixedClock clock(kAt);
    MsgBoxRecorder boxes;
    QPushButton cmdOK;
    cmdOK.setCheckable(true);
    // A bool parameter would also take the receiver's pointer: each click must bring its own state.
    QList<bool> checkedSeen;
    // The handler gets clicked's checked flag, alternating true, false, true over three clicks of
    // the checkable button, and each throw becomes a box instead of leaving click.
    connectGuarded(&cmdOK, &QPushButton::clicked, &cmdOK, QStringLiteral("frmLogin"), QStringLiteral("cmdOK_Click"),
        [&](bool checked) {
            checkedSeen.append(checked);
            throw RuntimeError(RuntimeError::Kind::NotNumeric, QStringLiteral("x"));
        });
    for (int click = 0; click < 3; ++click)
        EXPECT_NO_THROW(cmdOK.click());
    EXPECT_EQ(checkedSeen, (QList<bool> {true, false, true}));
    const QString box = QStringLiteral("Error Detected: Form = frmLogin, Sub = cmdOK_Click()  09:05:07");
    EXPECT_EQ(boxes.texts(), (QStringList {box, box, box}));
}
