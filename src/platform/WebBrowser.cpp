/*
 * Builds browser widgets through a replaceable factory. By default it makes the web engine widget,
 * or a text-only substitute where the engine would refuse to run. create always calls the current
 * factory, and setFactory and resetFactory replace it.
 */
#include "platform/WebBrowser.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/WebEngineBrowser.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Stands in for the engine where it would refuse to start: it shows the program's own pages
// as text and never starts the engine.
class RefusedBrowser : public WebBrowser
{
public:
    explicit RefusedBrowser(QWidget *parent)
        : WebBrowser(parent)
        , m_label(new QLabel(this))
    {
        m_label->setTextFormat(Qt::RichText);
        m_label->setAlignment(Qt::AlignCenter);
        m_label->setWordWrap(true);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(m_label);
    }

    void Navigate(const QUrl &) override { }
    // The label renders rich text, so only the simple HTML that QLabel supports is shown as
    // markup.
    void showLocalPage(const QString &html) override { m_label->setText(html); }
    bool Busy() const override { return false; }
    void GoBack() override { }
    void GoForward() override { }
    void Refresh() override { }
    void Stop() override { }
    QString LocationName() const override { return QString(); }
    bool canFetchPages() const override { return false; }
    void release() override { }

private:
    QLabel *m_label;
};

WebBrowser *makeDefault(QWidget *parent)
{
    if (WebBrowser::engineRefused())
        return new RefusedBrowser(parent);
    return new WebEngineBrowser(parent);
}

WebBrowser::Factory &factory()
{
    // Initialised on first call, so create works before any setFactory.
    static WebBrowser::Factory installed = makeDefault;
    return installed;
}

} // namespace

WebBrowser::WebBrowser(QWidget *parent)
    : QWidget(parent)
{ }

WebBrowser *WebBrowser::create(QWidget *parent)
{
    return factory()(parent);
}

void WebBrowser::setFactory(Factory made)
{
    // An empty factory puts the default back rather than leaving create with nothing to call.
    factory() = made ? std::move(made) : Factory(makeDefault);
}

void WebBrowser::resetFactory()
{
    factory() = makeDefault;
}

bool WebBrowser::engineRefused()
{
#ifdef Q_OS_UNIX
    const bool sandboxOff = !qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")
        || qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox");
    // Only a process running as root with the sandbox still on counts as refused; either variable
    // turning the sandbox off clears it.
    return ::geteuid() == 0 && !sandboxOff;
#else
    return false;
#endif
}

void WebBrowser::prepareApplication()
{
    // The engine shares its OpenGL contexts with the widgets'.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

bool WebBrowser::withinHost(const QUrl &home, const QUrl &target)
{
    const auto web = [](const QUrl &url) {
        return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    };
    // Both URLs must be http or https and the home must name a host, so e.g. a file URL is never
    // within it.
    if (!web(home) || !web(target) || home.host().isEmpty())
        return false;
    // Host names compare without regard to case.
    if (target.host().compare(home.host(), Qt::CaseInsensitive) != 0)
        return false;
    // A home without an explicit port accepts any target port; a home on :8080 rejects a target
    // that gives no port.
    return home.port() == -1 || target.port() == home.port();
}
