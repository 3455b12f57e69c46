/*
 * Drives the main window through start-up, logon, menu commands, language switching and socket
 * traffic, each test on a fresh MainWindowTest fixture. Menu enablement is checked as one compact
 * string built from kStateEntries, so a whole phase reads as a single comparison. Several tests
 * end by asserting that no message box was recorded, and print the last box's text if one was.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

#include "MainWindowFixture.h"
#include "app/CAction.h"
#include "blotters/frmViewAllOpenPos.h"
#include "blotters/frmViewInactiveOrders.h"
#include "blotters/frmViewInactiveTraders.h"
#include "blotters/frmViewOrderApproval.h"
#include "blotters/frmViewOrders.h"
#include "blotters/frmViewTraders.h"
#include "connection/MainMenu.h"
#include "connection/MainSocket.h"
#include "connection/frmChangePassword.h"
#include "connection/frmLogin.h"
#include "connection/frmMain.h"
#include "core/CFxRecord.h"
#include "core/Global.h"
#include "dealing/frmAddOrder.h"
#include "dealing/frmPriceFeed.h"
#include "platform/AnsiCodec.h"
#include "platform/FormRegistry.h"
#include "platform/ImageList.h"
#include "platform/MenuRegistry.h"
#include "platform/StatusBar.h"
#include "platform/Timer.h"
#include "portfolio/FrmClientEnquiry.h"
#include "portfolio/frmNews.h"
#include "portfolio/frmRateMonList.h"
#include "support/FakeWinsock.h"

namespace {

// The enabled state of the entries that the phases set; '+' on, '-' off. Chart is left out:
// it is hidden, and a hidden entry reads as disabled.
const QStringList kStateEntries
    = {"mnuConnect", "mnuLogin", "mnuDisconnect", "mnuRate", "mnuRatePrice", "mnuRateMonitorMaster", "mnuView",
        "mnuActiveTrade", "mnuAddNewOrder", "mnuClientEnquiry", "mnuChangePassword", "mnuNews"};

// Each entry yields one character, in kStateEntries order. For example, "++---+-+----" means
// mnuConnect, mnuLogin, mnuRateMonitorMaster and mnuActiveTrade are enabled and every other listed
// entry is disabled.
QString menuStates(const MenuRegistry &menus)
{
    QString states;
    for (const QString &name : kStateEntries)
        states += menus.Enabled(name) ? QLatin1Char('+') : QLatin1Char('-');
    return states;
}

bool samePicture(const QPixmap &a, const QPixmap &b)
{
    // QPixmap has no equality operator, so the pictures are compared as QImages. A null first
    // picture never matches, even against another null, so an empty status panel cannot pass.
    return !a.isNull() && a.toImage() == b.toImage();
}

} // namespace

TEST_F(MainWindowTest, StartsAtTopLeftWithVersionCaptionLoggedOutMenusAndTheLogonDialog)
{
    startUp();

    EXPECT_EQ(frmMain::instance(), main.get());
    EXPECT_EQ(main->windowTitle(), QStringLiteral("ZORVANE Platform - Velmora Version 12.0.10"));
    EXPECT_EQ(main->pos(), QPoint(0, 0));
    EXPECT_EQ(main->size(), QSize(1027, 740)); // 15400 x 11100 twips
    // On failure, the streamed text shows the message of the unexpected box.
    EXPECT_EQ(boxes.count(), 0) << boxes.last().toStdString();

    const MenuRegistry &menus = *main->menus;
    // Before logon, only Connect, Login, the rate monitor list and Active Trade are available.
    EXPECT_EQ(menuStates(menus), QStringLiteral("++---+-+----"));
    EXPECT_TRUE(menus.Checked(QStringLiteral("mnuLogin")));
    EXPECT_FALSE(menus.Visible(QStringLiteral("mnuChart")));
    EXPECT_FALSE(menus.Visible(QStringLiteral("mnuRefreshPL")));
    for (const MainMenuEntry &entry : mainMenuEntries())
        EXPECT_EQ(menus.Caption(entry.name), entry.caption);
    EXPECT_EQ(menus.action(QStringLiteral("mnuRefreshPL"))->iconText(), QStringLiteral("Refresh Floating P&L"));

    EXPECT_TRUE(Forms().isLoaded<frmLogin>());
    EXPECT_TRUE(login().Visible());
    // The logon dialog lives as a subwindow inside the main window's MDI area, not as a separate
    // top-level window.
    EXPECT_EQ(login().subWindow()->mdiArea(), main->mdiArea);
    EXPECT_EQ(login().Width(), 15250);
    EXPECT_EQ(login().size(), login().subWindow()->size()) << "the dialog fills its frame";
    EXPECT_FALSE(g_HasLoggedOn);
    ASSERT_TRUE(g_PriceRS);

    // The heartbeat timer runs from start-up at 10 seconds, while the reconnect timer waits,
    // disabled, at 3 seconds.
    EXPECT_TRUE(main->tmrHeartBeat->isEnabled());
    EXPECT_EQ(main->tmrHeartBeat->interval(), 10000);
    EXPECT_FALSE(main->tmrReConnect->isEnabled());
    EXPECT_EQ(main->tmrReConnect->interval(), 3000);
    EXPECT_EQ(MainSocket::get(), main->Winsock1);
    // The image-list counts are checked after start-up because the pictures are loaded during
    // MDIForm_Load.
    EXPECT_EQ(main->MasterImageList->count(), 4);
    EXPECT_EQ(main->ButtonImageList->count(), 6);
}

TEST_F(MainWindowTest, TheBoardsPicturesAreRedAndCyanPlatesAndGreenAndRedArrows)
{
    // Hue in degrees of the picture's middle, which each picture fills.
    const struct
    {
        int number;
        QSize size;
        int hue;
    } pictures[] = {{3, {59, 18}, 0}, {4, {59, 18}, 180}, {5, {15, 17}, 120}, {6, {15, 17}, 0}};
    for (const auto &p : pictures) {
        SCOPED_TRACE(p.number);
        const QImage image = main->ButtonImageList->picture(p.number).toImage();
        EXPECT_EQ(image.size(), p.size);
        // Integer halves pick the middle pixel; for example, a 59 by 18 plate is sampled at (29,
        // 9).
        const QColor middle = image.pixelColor(image.width() / 2, image.height() / 2);
        EXPECT_EQ(middle.alpha(), 255);
        // A saturation above 128 of 255 rules out grey or washed-out pictures before the hue is
        // compared within 10 degrees.
        EXPECT_GT(middle.hsvSaturation(), 128);
        EXPECT_NEAR(middle.hsvHue(), p.hue, 10);
    }
}

TEST_F(MainWindowTest, MissingIconIsReportedOnceAndStartUpGoesOn)
{
    folder.remove(QStringLiteral("IMG/kw.ico"));
    // MDIForm_Load is called directly instead of startUp, so the box list is not cleared and the
    // icon error stays recorded.
    main->MDIForm_Load();

    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().startsWith(QStringLiteral("Error Detected: Form = frmMain, Sub = MDIForm_Load()  ")));
    // Even after the error, the window keeps its start-up caption and still reaches the logged-out
    // state with the logon dialog shown.
    EXPECT_EQ(main->windowTitle(), frmMain::startupCaption());
    EXPECT_TRUE(main->menus->Checked(QStringLiteral("mnuLogin")));
    EXPECT_TRUE(login().Visible());
}

TEST_F(MainWindowTest, MenuStatesFollowThePhases)
{
    startUp();
    MenuRegistry &menus = *main->menus;

    logOn(QStringLiteral("dealer"), QStringLiteral("secret"));
    // Once OK is pressed, Login is greyed and unticked and Disconnect becomes available, while the
    // view and order entries stay off until the download finishes.
    EXPECT_EQ(menuStates(menus), QStringLiteral("+-+--+-+----")) << "after the logon dialog's OK";
    EXPECT_FALSE(menus.Checked(QStringLiteral("mnuLogin")));
    EXPECT_FALSE(login().Visible());

    CAction::Act_AfterGetInitDataAllowMenu_Main();
    // After the initial data arrives, every listed entry except Login is enabled.
    EXPECT_EQ(menuStates(menus), QStringLiteral("+-++++++++++")) << "download finished";

    menus.click(QStringLiteral("mnuDisconnect"));
    // Rate Monitor List stays greyed until the next download has finished.
    EXPECT_EQ(menuStates(menus), QStringLiteral("++-----+----")) << "after Disconnect";
    EXPECT_TRUE(menus.Checked(QStringLiteral("mnuLogin")));
    EXPECT_TRUE(login().Visible());
    EXPECT_TRUE(login().cmdOK->isEnabled());
    // Disconnect closes the socket and clears the stored password, so the next logon has to type
    // it again.
    EXPECT_EQ(socket->State(), 0);
    EXPECT_TRUE(g_Password.isEmpty());
    // Status panel 2 switches to master picture 2; the socket test shows a heartbeat reply setting
    // picture 1 there.
    EXPECT_TRUE(samePicture(main->sbrStatus->panelPicture(2), main->MasterImageList->picture(2)));
    EXPECT_EQ(boxes.count(), 0) << boxes.last().toStdString();
}

TEST_F(MainWindowTest, CommandsOpenTheirWindowsAndTickTheirEntries)
{
    startUp();
    CAction::Act_AfterGetInitDataAllowMenu_Main();
    socket->simulateConnected(); // the enquiry window sends its request as it opens
    MenuRegistry &menus = *main->menus;
    // A logged-on user has prices: the order form opens on one.
    auto rate = std::make_shared<CFxRecord>();
    rate->setContractID(QStringLiteral("EURUSD"));
    rate->setBid(1.1);
    rate->setAsk(1.2);
    g_RateDict.Add(QStringLiteral("EURUSD"), rate);

    // The window is looked up through a function, after the click, because the form may only be
    // loaded by that click. ticks says whether the entry gets a tick mark while its window is
    // open.
    struct Command
    {
        const char *entry;
        bool ticks;
        std::function<Form *()> window;
    };
    const Command commands[] = {
        {"mnuRatePrice", false, [] { return Forms().find<frmPriceFeed>(); }},
        {"mnuActiveTrade", true, [] { return Forms().find<frmViewTraders>(); }},
        {"mnuInactiveTrade", true, [] { return Forms().find<frmViewInactiveTraders>(); }},
        {"mnuActiveOrder", true, [] { return Forms().find<frmViewOrders>(); }},
        {"mnuViewInactiveOrders", true, [] { return Forms().find<frmViewInactiveOrders>(); }},
        {"mnuOpenPos", true, [] { return Forms().find<frmViewAllOpenPos>(); }},
        {"mnuOrderApproval", true, [] { return Forms().find<frmViewOrderApproval>(); }},
        {"mnuAddNewOrder", false, [] { return Forms().find<frmAddOrder>(); }},
        {"mnuClientEnquiry", false, [] { return Forms().find<FrmClientEnquiry>(); }},
        {"mnuChangePassword", false, [] { return Forms().find<frmChangePassword>(); }},
        {"mnuNews", false, [] { return Forms().find<frmNews>(); }},
        {"mnuRateMonitorMaster", false, [] { return Forms().find<frmRateMonList>(); }},
    };
    // The commands run in table order, and each newly opened window must become the MDI area's
    // active subwindow. Only the view blotters tick their entries.
    for (const Command &command : commands) {
        SCOPED_TRACE(command.entry);
        menus.click(QLatin1String(command.entry));
        Form *window = command.window();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->Visible());
        EXPECT_EQ(window->subWindow(), main->mdiArea->activeSubWindow());
        EXPECT_EQ(menus.Checked(QLatin1String(command.entry)), command.ticks);
    }
    // The rate monitor list was opened last in the loop, and its entry stays greyed while the list
    // is on screen.
    EXPECT_FALSE(menus.Enabled(QStringLiteral("mnuRateMonitorMaster")));

    // Given again while open: brought to the front, still ticked.
    menus.click(QStringLiteral("mnuActiveTrade"));
    // Clicking an entry whose window is already open reuses that window and only activates it.
    EXPECT_EQ(Forms().find<frmViewTraders>()->subWindow(), main->mdiArea->activeSubWindow());
    EXPECT_TRUE(menus.Checked(QStringLiteral("mnuActiveTrade")));
    EXPECT_EQ(boxes.count(), 0) << boxes.last().toStdString();
}

TEST_F(MainWindowTest, RateMonitorListIsGreyedWhileOnScreenAndFreedByHideOrClosing)
{
    startUp();
    CAction::Act_AfterGetInitDataAllowMenu_Main();
    MenuRegistry &menus = *main->menus;
    const QString entry = QStringLiteral("mnuRateMonitorMaster");

    menus.click(entry);
    EXPECT_FALSE(menus.Enabled(entry));
    frmRateMonList &list = *Forms().find<frmRateMonList>();
    // The Hide button only hides the list, and that alone frees the menu entry again.
    QTest::mouseClick(list.cmdHide, Qt::LeftButton);
    EXPECT_FALSE(list.Visible());
    EXPECT_TRUE(menus.Enabled(entry));

    menus.click(entry);
    // list still refers to the hidden form, so this shows that the second click re-showed the same
    // instance instead of loading another.
    EXPECT_TRUE(list.Visible());
    // After the unload, list must not be used again; the check only reads the menu.
    Forms().unload<frmRateMonList>();
    EXPECT_TRUE(menus.Enabled(entry));
    EXPECT_EQ(boxes.count(), 0) << boxes.last().toStdString();
}

TEST_F(MainWindowTest, LoadingTheViewWindowsLeavesThemHidden)
{
    startUp();
    // This action loads the five blotters in the background. They must exist but stay off screen
    // until their menu entries are clicked.
    CAction::Act_AfterGetInitDataLoadViewForm_Main();

    const QList<Form *> views
        = {Forms().find<frmViewTraders>(), Forms().find<frmViewOrders>(), Forms().find<frmViewInactiveOrders>(),
            Forms().find<frmViewInactiveTraders>(), Forms().find<frmViewAllOpenPos>()};
    for (const Form *view : views) {
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(view->Visible()) << view->name().toStdString();
    }
}

TEST_F(MainWindowTest, MenuCaptionsTakeTheWordsOfTheChosenLanguage)
{
    const struct
    {
        const char *option;
        const char *file;
        const char *codePage;
    } languages[] = {{"optEng", "DefinEng.dat", "windows-1252"}, {"optChi", "DefinChi.dat", "GBK"},
        {"optTB", "DefinTB.dat", "Big5"}};
    startUp();
    for (const auto &language : languages) {
        SCOPED_TRACE(language.file);
        // Each pass goes through the login entry and the dialog again, so the language is chosen
        // the way a user would choose it.
        main->menus->click(QStringLiteral("mnuLogin"));
        logOn(QStringLiteral("dealer"), QStringLiteral("pw"), language.option);
        CAction::Act_InitMenuWords_frmMain(*main);
        // The process codec must switch to the code page of the chosen language's word file.
        EXPECT_EQ(AnsiCodec::codePage(), QByteArray(language.codePage)) << "the process follows the language";
        for (const MainMenuEntry &entry : mainMenuEntries()) {
            // shippedWord decodes the file with its own fixed code page, independently of
            // AnsiCodec, so a wrong codec shows up as mismatched captions.
            const QString word = shippedWord(QLatin1String(language.file), entry.word);
            // Without this assert, an empty expected word could wrongly match an empty caption.
            ASSERT_FALSE(word.isEmpty()) << entry.word.toStdString();
            EXPECT_EQ(main->menus->Caption(entry.name), word) << entry.name.toStdString();
        }
        // The title is the C189 word followed by the version number.
        EXPECT_EQ(main->windowTitle(),
            shippedWord(QLatin1String(language.file), QStringLiteral("C189")) + QStringLiteral(" 12.0.10"));
        // Closing the socket and re-enabling Login lets the next language pass through the logon
        // dialog again.
        socket->Close();
        main->menus->setEnabled(QStringLiteral("mnuLogin"), true);
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.last().toStdString();
}

TEST_F(MainWindowTest, WordMissingFromTheFileShowsItsCode)
{
    const QByteArray english = folder.read(QStringLiteral("lang/DefinEng.dat"));
    QByteArray without;
    // Splitting on '\n' leaves each line's trailing '\r' in place, so adding '\n' back restores
    // the CRLF endings. The empty piece after the last newline is dropped, so no blank line is
    // added.
    for (const QByteArray &line : english.split('\n')) {
        if (!line.startsWith("G103\t") && !line.isEmpty())
            without += line + '\n';
    }
    folder.write(QStringLiteral("lang/DefinEng.dat"), without);
    startUp();
    logOn(QStringLiteral("dealer"), QStringLiteral("pw"));
    CAction::Act_InitMenuWords_frmMain(*main);

    // A word missing from the file shows its own code as the caption, here in both entries that
    // use G103.
    EXPECT_EQ(main->menus->Caption(QStringLiteral("mnuRate")), QStringLiteral("G103"));
    EXPECT_EQ(main->menus->Caption(QStringLiteral("mnuRatePrice")), QStringLiteral("G103"));
    // mnuView uses a word that is still present, so the missing word affects only its own entries.
    EXPECT_EQ(main->menus->Caption(QStringLiteral("mnuView")),
        shippedWord(QStringLiteral("DefinEng.dat"), QStringLiteral("G104")));
}

TEST_F(MainWindowTest, SocketEventsReachTheReaderAndTheHeartBeatGoesOutWhileConnected)
{
    startUp();
    g_ConnectThruProxy = 0;
    // The heartbeat is switched off first, so the connect event has to switch it on again.
    main->tmrHeartBeat->setEnabled(false);
    socket->setState(6);
    socket->simulateConnected();
    EXPECT_TRUE(main->tmrHeartBeat->isEnabled());
    ASSERT_FALSE(socket->sends().isEmpty());
    EXPECT_EQ(socket->sends().first().left(2), QByteArray("\x66\x00", 2)) << "LogonToServer, id 102";

    // Earlier sends are cleared so that only what the heartbeat timer sends is compared.
    socket->clearSent();
    EXPECT_TRUE(main->tmrHeartBeat->fire());
    EXPECT_EQ(socket->sent(), QByteArray("\xC7\x00\x00\x00", 4));

    socket->feed(QByteArray("\xC7\x00\x00\x00", 4)); // a heartbeat reply
    // A heartbeat reply from the server changes status panel 2 to master picture 1.
    EXPECT_TRUE(samePicture(main->sbrStatus->panelPicture(2), main->MasterImageList->picture(1)));

    socket->clearSent();
    socket->Close();
    // Once the socket is closed, a heartbeat tick must send nothing.
    main->tmrHeartBeat->fire();
    EXPECT_TRUE(socket->sends().isEmpty());
}
