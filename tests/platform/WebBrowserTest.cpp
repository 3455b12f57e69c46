// The browser control's factory and where the engine must not be started.
#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

#include "platform/WebBrowser.h"
#include "support/FakeWebBrowser.h"

namespace {

// Sets or clears one environment variable for a test and puts it back afterwards.
class EnvScope
{
public:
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
    EXPECT_NE(dynamic_cast<FakeWebBrowser *>(made), nullptr);
    EXPECT_EQ(made->parent(), &parent);
    EXPECT_TRUE(made->StatusBar());
}

TEST(WebBrowser, AsRootTheEngineIsNotStartedWithItsSandboxOn)
{
    if (!WebBrowser::engineAvailable())
        GTEST_SKIP() << "built without Qt WebEngine";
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
    for (const auto &c : cases) {
        const EnvScope sandbox("QTWEBENGINE_DISABLE_SANDBOX", c.disableSandbox);
        const EnvScope flags("QTWEBENGINE_CHROMIUM_FLAGS", c.flags);
        EXPECT_EQ(WebBrowser::unavailableReason().isEmpty(), c.runs) << c.disableSandbox.data() << c.flags.data();
    }

    // The control made then explains itself and never starts the engine.
    const EnvScope sandbox("QTWEBENGINE_DISABLE_SANDBOX", QByteArray());
    const EnvScope flags("QTWEBENGINE_CHROMIUM_FLAGS", QByteArray());
    WebBrowser::resetFactory();
    QWidget parent;
    WebBrowser *made = WebBrowser::create(&parent);
    FakeWebBrowser::install();
    made->Navigate(QUrl(QStringLiteral("http://127.0.0.1:1/")));
    EXPECT_FALSE(made->Busy());
    EXPECT_EQ(made->LocationName(), QString());
}

} // namespace
