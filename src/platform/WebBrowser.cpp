#include "platform/WebBrowser.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/WebEngineBrowser.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Stands in for the engine where it cannot run: the control says why instead of a page.
class NoEngineBrowser : public WebBrowser
{
public:
    NoEngineBrowser(QWidget *parent, const QString &reason)
        : WebBrowser(parent)
        , m_label(new QLabel(reason, this))
    {
        m_label->setTextFormat(Qt::PlainText);
        m_label->setAlignment(Qt::AlignCenter);
        m_label->setWordWrap(true);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(m_label);
    }

    void Navigate(const QUrl &) override { }
    void showLocalPage(const QString &) override { }
    bool Busy() const override { return false; }
    void GoBack() override { }
    void GoForward() override { }
    void Refresh() override { }
    void Stop() override { }
    QString LocationName() const override { return QString(); }

private:
    QLabel *m_label;
};

WebBrowser *makeDefault(QWidget *parent)
{
    const QString reason = WebBrowser::unavailableReason();
    if (!reason.isEmpty())
        return new NoEngineBrowser(parent, reason);
#ifdef VELMORA_HAVE_WEBENGINE
    return new WebEngineBrowser(parent);
#else
    return nullptr; // unreachable: without the engine there is always a reason
#endif
}

WebBrowser::Factory &factory()
{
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
    factory() = made ? std::move(made) : Factory(makeDefault);
}

void WebBrowser::resetFactory()
{
    factory() = makeDefault;
}

bool WebBrowser::engineAvailable()
{
#ifdef VELMORA_HAVE_WEBENGINE
    return true;
#else
    return false;
#endif
}

QString WebBrowser::unavailableReason()
{
    if (!engineAvailable())
        return QStringLiteral("This build has no web browser.");
#ifdef Q_OS_UNIX
    // Chromium ends the whole program when it starts as root with its sandbox on.
    const bool sandboxOff = !qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")
        || qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox");
    if (::geteuid() == 0 && !sandboxOff)
        return QStringLiteral("The web browser does not run for the root user. Start the program as an ordinary user.");
#endif
    return QString();
}

void WebBrowser::prepareApplication()
{
    // The engine shares its OpenGL contexts with the widgets'.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
