#include "platform/WebBrowser.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/WebEngineBrowser.h"

namespace {

#ifndef VELMORA_HAVE_WEBENGINE
// Built without the engine: the control says so instead of showing a page.
class NoEngineBrowser : public WebBrowser
{
public:
    explicit NoEngineBrowser(QWidget *parent)
        : WebBrowser(parent)
        , m_label(new QLabel(QStringLiteral("This build has no web browser."), this))
    {
        m_label->setTextFormat(Qt::PlainText);
        m_label->setAlignment(Qt::AlignCenter);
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
#endif

WebBrowser *makeDefault(QWidget *parent)
{
#ifdef VELMORA_HAVE_WEBENGINE
    return new WebEngineBrowser(parent);
#else
    return new NoEngineBrowser(parent);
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
{
}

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

void WebBrowser::prepareApplication()
{
    // The engine shares its OpenGL contexts with the widgets'.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
