/*
 * Covers the small message windows: the shared message box, the loading marker and the
 * position-change reminder. Words are put straight into g_WordDict with loadWords, so captions do
 * not depend on the word files. A missing word shows as its code, which several checks rely on.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "MainWindowFixture.h"
#include "app/CAction.h"
#include "connection/frmLoading.h"
#include "connection/frmMain.h"
#include "connection/frmMsgbox.h"
#include "connection/frmWarning.h"
#include "core/CPosChange.h"
#include "core/Global.h"
#include "platform/FormRegistry.h"
#include "platform/PlainLabel.h"
#include "platform/Timer.h"

namespace {

void loadWords(const QList<std::pair<QString, QString>> &words)
{
    // The dictionary is emptied first, so only the listed words exist during the test.
    g_WordDict.RemoveAll();
    for (const auto &[code, text] : words)
        g_WordDict.Add(code, text);
}

} // namespace

TEST_F(MainWindowTest, SharedMessageWindowShowsOnlyTheLastMessageAsPlainText)
{
    main->show();
    loadWords({{QStringLiteral("A045"), QStringLiteral("OK!")}});
    frmMsgbox::showMessage(QStringLiteral("first"));
    // The second message replaces the first in the same window rather than opening another.
    frmMsgbox::showMessage(QStringLiteral("<b>second</b>\r\nline two"));

    frmMsgbox *window = Forms().find<frmMsgbox>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(window->txtMsg->text(), QStringLiteral("<b>second</b>\r\nline two"));
    // Plain text format makes markup such as <b> appear literally instead of being rendered.
    EXPECT_EQ(window->txtMsg->textFormat(), Qt::PlainText);
    EXPECT_EQ(window->Caption(), QStringLiteral("Velmora"));
    EXPECT_EQ(window->cmdOK->text(), QStringLiteral("OK!"));

    // OK unloads it; the next message loads a fresh one at its place, with the word as it is now.
    window->move(40, 40);
    // The words are removed before OK, so the next window's button shows the bare code A045. This
    // proves the word is read again at load.
    g_WordDict.RemoveAll();
    QTest::mouseClick(window->cmdOK, Qt::LeftButton);
    // Posted deferred deletions are run so that the unloaded window is actually destroyed before
    // the registry is searched.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Forms().find<frmMsgbox>(), nullptr);

    frmMsgbox::showMessage(QStringLiteral("third"));
    window = Forms().find<frmMsgbox>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Left(), 0);
    EXPECT_EQ(window->Top(), 0);
    EXPECT_EQ(window->Width(), 5625);
    EXPECT_EQ(window->cmdOK->text(), QStringLiteral("A045"));
    // The OK button's orange face, with RGB 255, 128, 0, comes with each freshly loaded window.
    EXPECT_EQ(window->cmdOK->palette().color(QPalette::Button), QColor(255, 128, 0));
    EXPECT_EQ(window->txtMsg->text(), QStringLiteral("third"));
    EXPECT_EQ(boxes.count(), 0) << boxes.last().toStdString();
}

TEST_F(MainWindowTest, MessageWindowWithoutIconReportsItAndStillShows)
{
    folder.remove(QStringLiteral("IMG/kw.ico"));
    frmMsgbox::showMessage(QStringLiteral("link lost"));
    ASSERT_EQ(boxes.count(), 1);
    // The missing icon produces exactly one box with the Form_Load error header, and the message
    // is still shown afterwards.
    EXPECT_TRUE(boxes.last().startsWith(QStringLiteral("Error Detected: Form = frmMsgbox, Sub = Form_Load()  ")));
    ASSERT_NE(Forms().find<frmMsgbox>(), nullptr);
    EXPECT_EQ(Forms().find<frmMsgbox>()->txtMsg->text(), QStringLiteral("link lost"));
}

TEST_F(MainWindowTest, LoadingMarkerGrowsToTenAndStartsOver)
{
    frmLoading &loading = Forms().show<frmLoading>();
    EXPECT_EQ(loading.lblDisplay->text(), QStringLiteral(">"));
    // No word for M119 is loaded here, so the title shows the code itself.
    EXPECT_EQ(loading.lblTitle->text(), QStringLiteral("M119"));
    EXPECT_TRUE(loading.tmrLoading->isEnabled());
    EXPECT_EQ(loading.tmrLoading->interval(), 500);

    // The marker starts at one '>' and each tick adds one, so nine ticks make ten. The tenth tick
    // starts over at a single '>'.
    for (int tick = 0; tick < 9; ++tick)
        loading.tmrLoading->fire();
    EXPECT_EQ(loading.lblDisplay->text(), QString(10, QLatin1Char('>')));
    loading.tmrLoading->fire();
    EXPECT_EQ(loading.lblDisplay->text(), QStringLiteral(">"));

    frmLoading::dismiss();
    EXPECT_FALSE(Forms().isLoaded<frmLoading>());
    // A dismiss with no loading window must not raise an error box.
    frmLoading::dismiss(); // nothing to unload: no error
    EXPECT_EQ(boxes.count(), 0) << boxes.last().toStdString();
}

TEST_F(MainWindowTest, PositionChangeReminderNamesTheOrderAndOkOnlyHidesIt)
{
    loadWords({{QStringLiteral("M178"), QStringLiteral("Order No.")},
        {QStringLiteral("M179"), QStringLiteral("changed")}, {QStringLiteral("G180"), QStringLiteral("Reminder")}});
    CPosChange change;
    change.setOrderNumber(123);
    // The reminder joins the words as M178, then the order number, a space, then M179. For
    // example, 123 gives "Order No.123 changed".
    CAction::Act_PosChangeReminder(change);

    frmWarning *warning = Forms().find<frmWarning>();
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(warning->Visible());
    EXPECT_EQ(warning->lblWaring->text(), QStringLiteral("Order No.123 changed"));
    EXPECT_EQ(warning->Caption(), QStringLiteral("Reminder"));
    EXPECT_EQ(warning->Top(), 2295);

    change.setOrderNumber(40000);
    // A second reminder rewrites the text of the window that is already shown.
    CAction::Act_PosChangeReminder(change);
    EXPECT_EQ(warning->lblWaring->text(), QStringLiteral("Order No.40000 changed"));

    warning->btnOK_Click();
    EXPECT_FALSE(warning->Visible());
    // OK only hides the window; the same instance stays loaded for the next reminder.
    EXPECT_EQ(Forms().find<frmWarning>(), warning);
    EXPECT_EQ(boxes.count(), 0) << boxes.last().toStdString();
}
