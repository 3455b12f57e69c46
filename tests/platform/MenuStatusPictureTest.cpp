/*
 * Tests a menu registry that builds named entries on a menu bar and reads and sets their caption,
 * enabled, checked and visible states by control name; a status bar and an image list, both
 * numbered from one with out-of-range numbers raising RuntimeError; and a label that shows text as
 * plain text. Menu handlers are registered by name and run through the registry's click, and a
 * failing handler becomes the owner's standard error box, captured by MsgBoxRecorder with the time
 * fixed by FixedClock.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include "platform/ImageList.h"
#include "platform/MenuRegistry.h"
#include "platform/PlainLabel.h"
#include "platform/RuntimeError.h"
#include "platform/StatusBar.h"
#include "support/FixedClock.h"
#include "support/MsgBoxRecorder.h"

namespace {

// A 16-by-16 pixmap of one colour, for tests that need any picture.
QPixmap solid(const QColor &color)
{
    QPixmap picture(16, 16);
    picture.fill(color);
    return picture;
}

class MenuTest : public ::testing::Test
{
protected:
    MenuTest()
    {
        // HasSubEntries makes mnuConnect a QMenu; mnuLogin and mnuDisconnect name it as their
        // parent, and mnuRefreshPL has none.
        menus.add(QStringLiteral("mnuConnect"), QStringLiteral("Connect"), {}, MenuRegistry::EntryKind::HasSubEntries);
        menus.add(QStringLiteral("mnuLogin"), QStringLiteral("Login"), QStringLiteral("mnuConnect"));
        menus.add(QStringLiteral("mnuDisconnect"), QStringLiteral("Disconnect"), QStringLiteral("mnuConnect"));
        // The doubled ampersand is kept as given in the action text, so Qt shows a literal
        // ampersand rather than a mnemonic.
        menus.add(QStringLiteral("mnuRefreshPL"), QStringLiteral("Refresh Floating P&&L"));
    }

    QMenuBar bar;
    // Declared after bar, on which the registry builds its entries; "frmMain" is the owner name
    // used in error boxes, as the handler test shows.
    MenuRegistry menus {&bar, QStringLiteral("frmMain")};
};

} // namespace

TEST_F(MenuTest, EntriesByControlNameWithTheirStates)
{
    EXPECT_EQ(menus.names(),
        (QStringList {QStringLiteral("mnuConnect"), QStringLiteral("mnuLogin"), QStringLiteral("mnuDisconnect"),
            QStringLiteral("mnuRefreshPL")}));
    // Entries are found as children of the bar by object name: a parent entry as its QMenu, a leaf
    // as its QAction.
    EXPECT_EQ(bar.findChild<QMenu *>(QStringLiteral("mnuConnect")), menus.menu(QStringLiteral("mnuConnect")));
    QAction *login = bar.findChild<QAction *>(QStringLiteral("mnuLogin"));
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login, menus.action(QStringLiteral("mnuLogin")));
    // For a parent entry, action returns the menu's own menuAction, so disabling mnuConnect greys
    // the bar entry.
    EXPECT_EQ(menus.action(QStringLiteral("mnuConnect")), menus.menu(QStringLiteral("mnuConnect"))->menuAction());
    EXPECT_EQ(menus.action(QStringLiteral("mnuRefreshPL"))->text(), QStringLiteral("Refresh Floating P&&L"));

    menus.setCaption(QStringLiteral("mnuLogin"), QStringLiteral("G113"));
    menus.setEnabled(QStringLiteral("mnuDisconnect"), false);
    menus.setChecked(QStringLiteral("mnuLogin"), true);
    menus.setVisible(QStringLiteral("mnuRefreshPL"), false);
    menus.setEnabled(QStringLiteral("mnuConnect"), false);
    EXPECT_EQ(menus.Caption(QStringLiteral("mnuLogin")), QStringLiteral("G113"));
    EXPECT_FALSE(menus.Enabled(QStringLiteral("mnuDisconnect")));
    EXPECT_FALSE(menus.menu(QStringLiteral("mnuConnect"))->menuAction()->isEnabled());
    EXPECT_TRUE(menus.Checked(QStringLiteral("mnuLogin")));
    EXPECT_TRUE(login->isChecked());
    EXPECT_FALSE(menus.Checked(QStringLiteral("mnuDisconnect")));
    EXPECT_FALSE(menus.Visible(QStringLiteral("mnuRefreshPL")));

    // exists answers without error, while the setters throw MissingKey for an unknown name and
    // adding a name twice throws.
    EXPECT_FALSE(menus.exists(QStringLiteral("mnuChart")));
    try {
        menus.setEnabled(QStringLiteral("mnuChart"), true);
        FAIL() << "an unknown entry is an error";
    } catch (const RuntimeError &error) {
        EXPECT_EQ(error.kind(), RuntimeError::Kind::MissingKey);
    }
    EXPECT_THROW(menus.add(QStringLiteral("mnuLogin"), QStringLiteral("again")), RuntimeError);
}

TEST_F(MenuTest, ChoosingAnEntryRunsItsHandlerAndNeverTicksByItself)
{
    QStringList ran;
    menus.onClick(QStringLiteral("mnuLogin"), [&] { ran << QStringLiteral("login"); });
    menus.onClick(QStringLiteral("mnuDisconnect"), [&] { ran << QStringLiteral("disconnect"); });

    // A user's choice toggles a checkable action in Qt; the tick stays what the application set.
    menus.setChecked(QStringLiteral("mnuLogin"), true);
    // Triggering would toggle a checkable action in Qt, yet Login stays checked and Disconnect,
    // never checked, stays unchecked.
    menus.action(QStringLiteral("mnuLogin"))->trigger();
    menus.action(QStringLiteral("mnuDisconnect"))->trigger();
    EXPECT_TRUE(menus.Checked(QStringLiteral("mnuLogin")));
    EXPECT_TRUE(menus.action(QStringLiteral("mnuLogin"))->isChecked());
    EXPECT_FALSE(menus.action(QStringLiteral("mnuDisconnect"))->isChecked());
    EXPECT_EQ(ran, (QStringList {QStringLiteral("login"), QStringLiteral("disconnect")}));

    // A greyed or hidden entry cannot be chosen.
    menus.setEnabled(QStringLiteral("mnuLogin"), false);
    menus.setVisible(QStringLiteral("mnuDisconnect"), false);
    // The registry's click skips a disabled or hidden entry, so neither handler runs and ran keeps
    // its two entries.
    menus.click(QStringLiteral("mnuLogin"));
    menus.click(QStringLiteral("mnuDisconnect"));
    EXPECT_EQ(ran.size(), 2);

    // A failing handler shows the window's box for that procedure.
    FixedClock clock(QDateTime(QDate(2026, 1, 2), QTime(8, 0, 1)));
    MsgBoxRecorder boxes;
    menus.onClick(QStringLiteral("mnuRefreshPL"),
        [] { throw RuntimeError(RuntimeError::Kind::DivisionByZero, QStringLiteral("boom")); });
    // The handler's error is shown as the frmMain box with the entry name plus _Click as the Sub.
    menus.click(QStringLiteral("mnuRefreshPL"));
    EXPECT_EQ(boxes.texts(),
        QStringList {QStringLiteral("Error Detected: Form = frmMain, Sub = mnuRefreshPL_Click()  08:00:01")});
}

TEST(StatusBar, PanelsNumberedFromOneWithAPictureAndPlainText)
{
    // Three panels numbered 1 to 3; a panel has no picture until one is set.
    StatusBar bar(3);
    bar.setObjectName(QStringLiteral("sbrStatus"));
    EXPECT_EQ(bar.panelCount(), 3);
    EXPECT_TRUE(bar.panelPicture(2).isNull());

    const QPixmap up = solid(Qt::green);
    bar.setPanelPicture(2, up);
    EXPECT_EQ(bar.panelPicture(2).cacheKey(), up.cacheKey());
    EXPECT_TRUE(bar.panelPicture(1).isNull());
    // Panel labels are named from the bar's object name and the panel number, as in
    // sbrStatus_Panel2_Picture.
    const QLabel *shown = bar.findChild<QLabel *>(QStringLiteral("sbrStatus_Panel2_Picture"));
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->pixmap().isNull());
    // A null pixmap clears the picture shown in the panel.
    bar.setPanelPicture(2, QPixmap());
    EXPECT_TRUE(shown->pixmap().isNull());

    // Markup is stored verbatim and the label shows it as plain text.
    bar.setPanelText(1, QStringLiteral("<b>server</b>"));
    EXPECT_EQ(bar.panelText(1), QStringLiteral("<b>server</b>"));
    EXPECT_EQ(bar.findChild<QLabel *>(QStringLiteral("sbrStatus_Panel1_Text"))->textFormat(), Qt::PlainText);

    // 0 and one past the last panel are out of range.
    for (int bad : {0, 4})
        EXPECT_THROW(bar.setPanelPicture(bad, up), RuntimeError) << bad;
}

TEST(ImageList, PicturesNumberedFromOneFromFilesOrMade)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("plate.png"));
    QPixmap plate(59, 18);
    plate.fill(Qt::darkCyan);
    ASSERT_TRUE(plate.save(file));

    ImageList list;
    // add and addFile return the new picture's number, counting from 1.
    EXPECT_EQ(list.add(solid(Qt::green)), 1);
    EXPECT_EQ(list.addFile(file), 2);
    EXPECT_EQ(list.count(), 2);
    // A picture from a file keeps its own 59-by-18 size.
    EXPECT_EQ(list.picture(2).size(), QSize(59, 18));
    EXPECT_FALSE(list.icon(1).isNull());
    for (int bad : {0, 3})
        EXPECT_THROW(list.picture(bad), RuntimeError) << bad;
    try {
        list.addFile(dir.filePath(QStringLiteral("missing.ico")));
        FAIL() << "a missing file is an error";
    } catch (const RuntimeError &error) {
        EXPECT_EQ(error.kind(), RuntimeError::Kind::Io);
    }
    // A failed addFile adds nothing to the list.
    EXPECT_EQ(list.count(), 2);
}

TEST(PlainLabel, ServerTextIsPlainAndStopsAtNul)
{
    PlainLabel label;
    // The caption holds an embedded NUL; everything from it on is dropped.
    label.setCaption(QStringLiteral("<a href=\"x\">Order</a> 123") + QChar(u'\0') + QStringLiteral("rest"));
    EXPECT_EQ(label.text(), QStringLiteral("<a href=\"x\">Order</a> 123"));
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_FALSE(label.openExternalLinks());
}
