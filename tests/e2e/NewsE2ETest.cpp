// The News command with the real browser engine against the local news host, offscreen.
#include "E2EHarness.h"

#include <QWebEngineView>

#include "SimNewsServer.h"
#include "connection/frmMain.h"
#include "platform/FormRegistry.h"
#include "platform/MenuRegistry.h"
#include "platform/WebBrowser.h"
#include "portfolio/frmNews.h"
#include "support/FakeWebBrowser.h"

namespace {

// The engine's sanitizer-free code would drown a sanitizer run in reports of its own.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The real engine for one test; every other test keeps the fake.
class RealBrowserScope
{
public:
    RealBrowserScope()
    {
        // Chromium refuses to run as root with its sandbox; the tests run headless in a
        // throw-away environment, so the sandbox is off here and only here.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
        WebBrowser::resetFactory();
    }
    ~RealBrowserScope() { FakeWebBrowser::install(); }
    RealBrowserScope(const RealBrowserScope &) = delete;
    RealBrowserScope &operator=(const RealBrowserScope &) = delete;
};

using NewsE2ETest = E2EHarness;

TEST_F(NewsE2ETest, NewsShowsTheLocalHeadlinesPageInTheLogonLanguage)
{
    if (kSanitized)
        GTEST_SKIP() << "the browser engine is not built for the sanitizers";

    SimNewsServer news;
    ASSERT_NE(news.listen(), 0) << news.errorString().toStdString();
    ASSERT_TRUE(startServer());
    startClient();
    writeLoginSetting(QStringLiteral("NewsSettings"), QStringLiteral("Host"),
        QStringLiteral("127.0.0.1:") + QString::number(news.port()));
    logOn(demoUser(), demoPassword(), QStringLiteral("T"));
    ASSERT_TRUE(waitUntilLive());
    ASSERT_TRUE(menuEnabled(QStringLiteral("mnuNews")));

    const RealBrowserScope realBrowser;
    mainWindow().menus->click(QStringLiteral("mnuNews"));
    frmNews *window = Forms().find<frmNews>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Visible());

    const QString expected = SimNewsServer::title(0);
    const bool shown = waitFor(
        [&] { return !window->brwWebBrowser->Busy() && window->brwWebBrowser->LocationName() == expected; }, 30000);
    ASSERT_TRUE(shown) << "page title after 30 s: " << window->brwWebBrowser->LocationName().toStdString();
    EXPECT_EQ(news.requests(), QStringList {QStringLiteral("/DJNews/DJ_headlines.asp?lang=0&Page=1")});
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QStringLiteral(" | ")).toStdString();

    // Unloaded with the engine still in use, before the scope puts the fake back: the page
    // and its engine go at once, not when the window is deleted.
    WebBrowser *browser = window->brwWebBrowser;
    window->Unload();
    EXPECT_EQ(browser->findChild<QWebEngineView *>(), nullptr);
}

} // namespace
