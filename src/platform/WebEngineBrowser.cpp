/*
 * Implements the browser control on Qt WebEngine. The constructor gives the control a private
 * profile and a view whose page is a GuardedPage, which asks the control's allowsNavigation before
 * any main-frame move. The view's loadFinished is forwarded as DownloadComplete. Once release has
 * cleared the view, every public method does nothing or reports an empty title and not busy.
 */
#include "platform/WebEngineBrowser.h"

#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

// Asks the control before the main frame moves: a page may not take the view off its host.
class GuardedPage : public QWebEnginePage
{
public:
    GuardedPage(QWebEngineProfile *profile, const WebBrowser &owner, QObject *parent)
        : QWebEnginePage(profile, parent)
        , m_owner(owner)
    { }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        // Subframe loads always pass; only a move of the main frame is held to the control's home
        // host.
        return !isMainFrame || m_owner.allowsNavigation(url);
    }

private:
    const WebBrowser &m_owner;
};

} // namespace

WebEngineBrowser::WebEngineBrowser(QWidget *parent)
    : WebBrowser(parent)
    , m_profile(new QWebEngineProfile(this))
    , m_view(new QWebEngineView(this))
{
    // The page is parented to the view, so deleting the view in release takes the page with it,
    // ahead of the profile.
    m_view->setPage(new GuardedPage(m_profile, *this, m_view));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    connect(m_view, &QWebEngineView::loadFinished, this, &WebBrowser::DownloadComplete);
}

WebEngineBrowser::~WebEngineBrowser()
{
    // The page must go before its profile.
    release();
}

void WebEngineBrowser::release()
{
    delete m_view;
    // Nulling both pointers makes a second release a no-op, such as the destructor's call after an
    // explicit one.
    m_view = nullptr;
    delete m_profile;
    m_profile = nullptr;
}

void WebEngineBrowser::Navigate(const QUrl &address)
{
    if (m_view)
        m_view->load(address);
}

void WebEngineBrowser::showLocalPage(const QString &html)
{
    if (m_view)
        m_view->setHtml(html);
}

bool WebEngineBrowser::Busy() const
{
    return m_view && m_view->page()->isLoading();
}

void WebEngineBrowser::GoBack()
{
    if (m_view)
        m_view->back();
}

void WebEngineBrowser::GoForward()
{
    if (m_view)
        m_view->forward();
}

void WebEngineBrowser::Refresh()
{
    if (m_view)
        m_view->reload();
}

void WebEngineBrowser::Stop()
{
    if (m_view)
        m_view->stop();
}

QString WebEngineBrowser::LocationName() const
{
    return m_view ? m_view->title() : QString();
}
