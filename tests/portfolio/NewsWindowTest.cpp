// The news window over a fake browser: the address by language and host setting, the steps
// of its load, its life cycle, its resize and its hidden toolbar with the busy caption.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QToolBar>

#include "core/Global.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/PrivateProfile.h"
#include "platform/ProgramFolder.h"
#include "platform/Timer.h"
#include "platform/Twips.h"
#include "portfolio/NewsPage.h"
#include "portfolio/frmNews.h"
#include "support/FakeWebBrowser.h"
#include "support/MsgBoxRecorder.h"
#include "support/StoreReset.h"

namespace {

TEST(NewsPage, AddressFollowsTheLogonLanguageAndTheHostSetting)
{
    const struct
    {
        const char *host;
        const char *language;
        const char *address;
    } cases[] = {
        {"news.example", "T", "http://news.example/DJNews/DJ_headlines.asp?lang=0&Page=1"},
        {"news.example", "S", "http://news.example/DJNews/DJ_headlines.asp?lang=2&Page=1"},
        {"news.example", "E", "http://news.example/DJNews/DJ_headlines.asp?lang=1&Page=1"},
        // The comparison is exact: anything but "T" and "S" is English.
        {"news.example", "t", "http://news.example/DJNews/DJ_headlines.asp?lang=1&Page=1"},
        {"news.example", "", "http://news.example/DJNews/DJ_headlines.asp?lang=1&Page=1"},
        {" 127.0.0.1:56788/ ", "S", "http://127.0.0.1:56788/DJNews/DJ_headlines.asp?lang=2&Page=1"},
        {"https://news.example/broker", "T", "https://news.example/broker/DJNews/DJ_headlines.asp?lang=0&Page=1"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(NewsPage::address(QLatin1String(c.host), QLatin1String(c.language)), QUrl(QLatin1String(c.address)))
            << c.host << " " << c.language;
    }
    // A host of only spaces trims to nothing, so no address is made at all.
    EXPECT_TRUE(NewsPage::address(QStringLiteral("   "), QStringLiteral("E")).isEmpty());
}

// Each test gets its own empty program folder, so login.txt starts absent. It also gets the two
// caption words, logon language S (hence lang=2), and a browser factory that counts every browser
// made.
class NewsWindowTest : public ::testing::Test
{
protected:
    // The current folder override is saved first so the destructor can put it back after the
    // temporary folder goes.
    NewsWindowTest()
        : m_previousFolder(ProgramFolder::override())
    {
        resetStoreForTests();
        ProgramFolder::setOverride(m_folder.path());
        g_WordDict.Add(QStringLiteral("H185"), QStringLiteral("News"));
        g_WordDict.Add(QStringLiteral("H187"), QStringLiteral("News - Loading..."));
        g_LanguageCode = QStringLiteral("S");
        // Each browser the window makes is a FakeWebBrowser, which is what makes the cast in
        // browser() valid. m_browsersMade shows whether a window was built anew.
        WebBrowser::setFactory([this](QWidget *parent) {
            auto *made = new FakeWebBrowser(parent);
            ++m_browsersMade;
            return made;
        });
    }

    ~NewsWindowTest() override
    {
        FakeWebBrowser::install();
        resetStoreForTests();
        ProgramFolder::setOverride(m_previousFolder);
    }

    // The host goes into login.txt in the program folder, under the section and key NewsPage
    // names, where the window reads it on load.
    void setHost(const QString &host) const
    {
        PrivateProfile::putString(
            ProgramFolder::file(QStringLiteral("login.txt")), NewsPage::settingsSection(), NewsPage::hostKey(), host);
    }

    // As the News command opens it: hide, which loads it, then show.
    frmNews &newsCommand()
    {
        m_forms.registry().hide<frmNews>();
        return m_forms.registry().show<frmNews>();
    }

    static FakeWebBrowser &browser(frmNews &window) { return static_cast<FakeWebBrowser &>(*window.brwWebBrowser); }

    // The temporary folder, and login.txt with it, is deleted when the fixture is destroyed.
    QTemporaryDir m_folder;
    QString m_previousFolder;
    MsgBoxRecorder m_boxes;
    ScopedForms m_forms;
    int m_browsersMade = 0;
};

// The window navigates once, to lang=2 for logon language S. Its caption is word H185, the status
// bar is off, the toolbar is hidden, and the height is 5700 twips.
TEST_F(NewsWindowTest, LoadNavigatesOnceToTheLanguagePageWithTheToolbarHidden)
{
    setHost(QStringLiteral("127.0.0.1:56788"));
    frmNews &window = newsCommand();
    EXPECT_EQ(browser(window).navigations(),
        QList<QUrl> {QUrl(QStringLiteral("http://127.0.0.1:56788/DJNews/DJ_headlines.asp?lang=2&Page=1"))});
    EXPECT_EQ(window.Caption(), QStringLiteral("News"));
    EXPECT_FALSE(window.brwWebBrowser->StatusBar());
    EXPECT_TRUE(window.tbToolBar->isHidden());
    EXPECT_EQ(window.Height(), 5700);
    EXPECT_TRUE(window.Visible());

    // Shown again, or hidden and shown, without a new navigation.
    EXPECT_EQ(&newsCommand(), &window);
    EXPECT_EQ(browser(window).navigations().size(), 1);

    // Closed with its close box and opened again: a fresh window navigates again.
    window.close();
    EXPECT_FALSE(m_forms.registry().isLoaded<frmNews>());
    EXPECT_EQ(browser(newsCommand()).navigations().size(), 1);
    EXPECT_EQ(m_browsersMade, 2);
    EXPECT_EQ(m_boxes.count(), 0);
}

// A null host writes no setting, leaving login.txt absent, while "  " writes a blank one. Both
// must give no navigation and one local page that explains.
TEST_F(NewsWindowTest, WithoutAHostTheWindowSaysSoInsteadOfStayingBlank)
{
    for (const QString &host : {QString(), QStringLiteral("  ")}) {
        if (!host.isNull())
            setHost(host);
        frmNews &window = newsCommand();
        EXPECT_TRUE(browser(window).navigations().isEmpty());
        ASSERT_EQ(browser(window).localPages().size(), 1);
        EXPECT_TRUE(browser(window).localPages().first().contains(QStringLiteral("No news host is set")));
        // Unloading makes the next pass start from a fresh window and browser.
        window.Unload();
    }
}

// Only addresses with the configured scheme, host and port pass. A different port, a different
// host, another site and a local file are all refused.
TEST_F(NewsWindowTest, ThePageStaysOnTheNewsHostAndUnloadReleasesTheBrowser)
{
    setHost(QStringLiteral("127.0.0.1:56788"));
    frmNews &window = newsCommand();
    FakeWebBrowser &fake = browser(window);
    const struct
    {
        const char *target;
        bool allowed;
    } cases[] = {
        {"http://127.0.0.1:56788/DJNews/DJ_headlines.asp?lang=2&Page=2", true},
        {"http://127.0.0.1:56788/DJNews/story.asp?id=7", true},
        {"http://127.0.0.1:8080/DJNews/DJ_headlines.asp", false},
        {"http://127.0.0.2:56788/", false},
        {"https://example.com/", false},
        {"file:///etc/passwd", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fake.allowsNavigation(QUrl(QLatin1String(c.target))), c.allowed) << c.target;

    EXPECT_FALSE(fake.released());
    window.close();
    EXPECT_TRUE(fake.released());
}

// When the fake says it cannot fetch pages, word H189 becomes the local page with HTML escaped, so
// <root> appears as &lt;root&gt;. No message box is raised.
TEST_F(NewsWindowTest, WhereTheEngineIsRefusedTheWindowSaysWhyInTheLogonLanguage)
{
    setHost(QStringLiteral("127.0.0.1:56788"));
    g_WordDict.Add(QStringLiteral("H189"), QStringLiteral("无法显示新闻 <root>"));
    WebBrowser::setFactory([](QWidget *parent) {
        auto *made = new FakeWebBrowser(parent);
        made->setCanFetchPages(false);
        return made;
    });
    frmNews &window = newsCommand();
    EXPECT_TRUE(browser(window).navigations().isEmpty());
    ASSERT_EQ(browser(window).localPages().size(), 1);
    EXPECT_TRUE(browser(window).localPages().first().contains(QStringLiteral("无法显示新闻 &lt;root&gt;")));
    EXPECT_EQ(m_boxes.count(), 0);
}

// The first browser call fails, which skips the navigation. The later load steps still set the
// status bar, toolbar and height. get loads the form without showing it.
TEST_F(NewsWindowTest, ALoadStepThatFailsIsPassedOverSilently)
{
    setHost(QStringLiteral("news.example"));
    FakeWebBrowser *made = nullptr;
    WebBrowser::setFactory([&made](QWidget *parent) {
        made = new FakeWebBrowser(parent);
        made->failNextCall();
        return made;
    });
    frmNews &window = m_forms.registry().get<frmNews>();
    EXPECT_TRUE(made->navigations().isEmpty());
    EXPECT_FALSE(window.brwWebBrowser->StatusBar());
    EXPECT_TRUE(window.tbToolBar->isHidden());
    EXPECT_EQ(window.Height(), 5700);
    EXPECT_EQ(m_boxes.count(), 0);
}

// At 15 twips per pixel, 300 pixels inside is 4500 twips. Less the 500-twip band that gives 4000
// twips for the browser, which sits 480 twips down.
TEST_F(NewsWindowTest, BrowserTakesTheInnerSizeLessTheToolbarBand)
{
    frmNews &window = newsCommand();
    window.resize(400, 300);
    EXPECT_EQ(window.brwWebBrowser->width(), 400);
    EXPECT_EQ(window.brwWebBrowser->height(), Twips::toPixels(300 * 15 - 500));
    EXPECT_EQ(window.brwWebBrowser->y(), Twips::toPixels(480));

    // 500 twips or less inside: no room for the page at all.
    for (const int innerPixels : {33, 20}) {
        window.resize(400, innerPixels);
        EXPECT_EQ(window.brwWebBrowser->height(), 0) << innerPixels;
    }
}

TEST_F(NewsWindowTest, ToolbarCommandsDriveTheBrowserAndTheBusyCaption)
{
    frmNews &window = newsCommand();
    FakeWebBrowser &fake = browser(window);
    for (const QString &key : {QStringLiteral("Back"), QStringLiteral("Forward"), QStringLiteral("Refresh")}) {
        // The timer is switched off first so that only the click can turn it back on.
        window.timTimer->setEnabled(false);
        window.tbToolBar_ButtonClick(key);
        EXPECT_TRUE(window.timTimer->isEnabled()) << key.toStdString();
    }
    EXPECT_EQ(fake.commands(), (QStringList {"Back", "Forward", "Refresh"}));

    // While the page loads the caption says so; once it is done the timer stops.
    fake.setBusy(true);
    ASSERT_TRUE(window.timTimer->fire());
    EXPECT_EQ(window.Caption(), QStringLiteral("News - Loading..."));
    fake.setBusy(false);
    ASSERT_TRUE(window.timTimer->fire());
    EXPECT_EQ(window.Caption(), QStringLiteral("News"));
    EXPECT_FALSE(window.timTimer->isEnabled());

    // Stop: timer off, browser stopped, the page's title as caption.
    fake.setTitle(QStringLiteral("Headlines"));
    window.tbToolBar_ButtonClick(QStringLiteral("Stop"));
    EXPECT_FALSE(window.timTimer->isEnabled());
    EXPECT_EQ(fake.commands().last(), QStringLiteral("Stop"));
    EXPECT_EQ(window.Caption(), QStringLiteral("Headlines"));

    // A failing browser command is passed over; an unknown key only starts the timer.
    fake.failNextCall();
    window.tbToolBar_ButtonClick(QStringLiteral("Back"));
    window.tbToolBar_ButtonClick(QStringLiteral("Home"));
    EXPECT_EQ(fake.commands().size(), 4);
    EXPECT_TRUE(window.timTimer->isEnabled());
    EXPECT_EQ(m_boxes.count(), 0);
}

// Each button's objectName is its key, and triggering the fourth sends Refresh to the browser.
TEST_F(NewsWindowTest, ToolbarButtonsAreKeyedInOrder)
{
    frmNews &window = newsCommand();
    QStringList keys;
    for (const QAction *button : window.tbToolBar->actions())
        keys.append(button->objectName());
    EXPECT_EQ(keys, (QStringList {"Back", "Forward", "Stop", "Refresh"}));
    window.tbToolBar->actions().at(3)->trigger();
    EXPECT_EQ(browser(window).commands(), QStringList {"Refresh"});
}

} // namespace
