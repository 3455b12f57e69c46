// The browser control's factory and where the engine must not be started.
#include <gtest/gtest.h>

#include <memory>

#include <QLabel>

#include <unistd.h>

#include "platform/WebBrowser.h"
#include "support/FakeWebBrowser.h"

namespace {

// Sets or clears one environment variable for a test and puts it back afterwards.
class EnvScope
{
public:
    // A null value unsets the variable, while an empty but non-null value sets it to empty. The
    // old value and whether it existed are captured first, so the destructor can tell an unset
    // variable from an empty one.
    EnvScope(const char *name, const QByteArray &value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_previous(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvScope()
    {
        if (m_had)
            qputenv(m_name, m_previous);
        else
            qunsetenv(m_name);
    }
    // Copying is disabled so that only one object restores a given variable.
    EnvScope(const EnvScope &) = delete;
    EnvScope &operator=(const EnvScope &) = delete;

private:
    const char *m_name;
    bool m_had;
    QByteArray m_previous;
};

TEST(WebBrowser, TheInstalledFactoryMakesEveryBrowser)
{
    QWidget parent;
    WebBrowser *made = WebBrowser::create(&parent);
    // create builds the control through the installed factory; here that is a FakeWebBrowser
    // parented to the widget passed in.
    EXPECT_NE(dynamic_cast<FakeWebBrowser *>(made), nullptr);
    EXPECT_EQ(made->parent(), &parent);
    EXPECT_TRUE(made->StatusBar());
}

TEST(WebBrowser, AsRootTheEngineIsNotStartedWithItsSandboxOn)
{
    // The refusal applies only to the effective root user, so other users skip the test.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the root user meets this";
    const struct
    {
        QByteArray disableSandbox;
        QByteArray flags;
        bool runs;
    } cases[] = {
        {QByteArray(), QByteArray(), false},
        {QByteArray(), QByteArray("--disable-gpu"), false},
        {QByteArray("1"), QByteArray(), true},
        {QByteArray(), QByteArray("--disable-gpu --no-sandbox"), true},
    };
    // As root, the engine may run only when QTWEBENGINE_DISABLE_SANDBOX is set or the Chromium
    // flags contain --no-sandbox; other flags alone do not help. Each EnvScope restores its
    // variable at the end of its iteration.
    for (const auto &c : cases) {
        const EnvScope sandbox("QTWEBENGINE_DISABLE_SANDBOX", c.disableSandbox);
        const EnvScope flags("QTWEBENGINE_CHROMIUM_FLAGS", c.flags);
        EXPECT_EQ(WebBrowser::engineRefused(), !c.runs) << c.disableSandbox.data() << c.flags.data();
    }

    // The control made then shows the program's own page and never starts the engine.
    const EnvScope sandbox("QTWEBENGINE_DISABLE_SANDBOX", QByteArray());
    const EnvScope flags("QTWEBENGINE_CHROMIUM_FLAGS", QByteArray());
    // resetFactory returns to the real factory so create meets the root refusal.
    // FakeWebBrowser::install then puts the fake factory back before any check runs.
    WebBrowser::resetFactory();
    QWidget parent;
    WebBrowser *made = WebBrowser::create(&parent);
    FakeWebBrowser::install();
    EXPECT_FALSE(made->canFetchPages());
    // Navigating a refused control does nothing: it stays idle with no location, while
    // showLocalPage still puts the HTML into a QLabel.
    made->Navigate(QUrl(QStringLiteral("http://127.0.0.1:1/")));
    made->showLocalPage(QStringLiteral("<p>why</p>"));
    EXPECT_FALSE(made->Busy());
    EXPECT_EQ(made->LocationName(), QString());
    const QLabel *shown = made->findChild<QLabel *>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), QStringLiteral("<p>why</p>"));
}

TEST(WebBrowser, NavigationStaysWithinTheHomeHost)
{
    const struct
    {
        const char *home;
        const char *target;
        bool allowed;
    } cases[] = {
        // A home without a port keeps the host on any port and either web scheme.
        {"http://news.example/broker/DJNews/a.asp", "https://NEWS.example/b", true},
        {"http://news.example/broker/DJNews/a.asp", "http://news.example:8080/b", true},
        {"http://news.example/", "http://news.example.evil/", false},
        {"http://news.example/", "http://evil.example/?news.example", false},
        {"http://news.example/", "javascript:alert(1)", false},
        {"http://news.example/", "data:text/html,hi", false},
        // A port named in the home must be kept.
        {"http://127.0.0.1:56788/", "http://127.0.0.1/", false},
    };
    FakeWebBrowser browser(nullptr);
    // Before keepWithinHostOf is called, any URL is allowed.
    EXPECT_TRUE(browser.allowsNavigation(QUrl(QStringLiteral("http://anywhere.example/"))));
    // Each case replaces the home. Host comparison ignores case, and a lookalike suffix, the home
    // host hidden in a query, and non-web schemes are refused.
    for (const auto &c : cases) {
        browser.keepWithinHostOf(QUrl(QLatin1String(c.home)));
        EXPECT_EQ(browser.allowsNavigation(QUrl(QLatin1String(c.target))), c.allowed) << c.home << " " << c.target;
    }
}

} // namespace
