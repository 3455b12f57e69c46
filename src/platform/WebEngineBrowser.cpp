#include "platform/WebEngineBrowser.h"

#ifdef VELMORA_HAVE_WEBENGINE

#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

WebEngineBrowser::WebEngineBrowser(QWidget *parent)
    : WebBrowser(parent)
    , m_view(new QWebEngineView(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    connect(m_view, &QWebEngineView::loadFinished, this, &WebBrowser::DownloadComplete);
}

void WebEngineBrowser::Navigate(const QUrl &address)
{
    m_view->load(address);
}

void WebEngineBrowser::showLocalPage(const QString &html)
{
    m_view->setHtml(html);
}

bool WebEngineBrowser::Busy() const
{
    return m_view->page()->isLoading();
}

void WebEngineBrowser::GoBack()
{
    m_view->back();
}

void WebEngineBrowser::GoForward()
{
    m_view->forward();
}

void WebEngineBrowser::Refresh()
{
    m_view->reload();
}

void WebEngineBrowser::Stop()
{
    m_view->stop();
}

QString WebEngineBrowser::LocationName() const
{
    return m_view->title();
}

#endif
