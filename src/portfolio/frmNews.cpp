/*
 * Builds and runs the news window. The constructor lays out the embedded browser, a toolbar of
 * four navigation actions and a timer, each wired through connectGuarded. Form_Load sizes the
 * window and navigates once through navigateToNews, which shows either a notice page, the no-host
 * page or the address NewsPage builds. A toolbar click starts the timer, whose ticks show a busy
 * caption until the browser is idle and then restore the window's caption. Form_Resize fits the
 * browser below the toolbar band, and Form_Unload releases the browser engine.
 */
#include "portfolio/frmNews.h"

#include <QAction>
#include <QStyle>
#include <QToolBar>

#include "core/Global.h"
#include "core/ProgramIcon.h"
#include "platform/EventGuard.h"
#include "platform/Timer.h"
#include "platform/Twips.h"
#include "platform/WebBrowser.h"
#include "portfolio/NewsPage.h"

namespace {

const QString kFormName = QStringLiteral("frmNews");
// Twips: the browser's top edge, the height Form_Resize keeps back from the browser, and the
// toolbar's height.
constexpr int kBrowserTop = 480;
constexpr int kBrowserMargin = 500;
constexpr int kToolbarHeight = 540;

// The window's steps go on past one that fails, and the client is told nothing.
template<typename Step> void passOver(Step step)
{
    try {
        step();
    } catch (...) { }
}

} // namespace

frmNews::frmNews()
    : Form(kFormName)
    , brwWebBrowser(WebBrowser::create(this))
    , tbToolBar(new QToolBar(this))
    , timTimer(new Timer(this))
{
    brwWebBrowser->setObjectName(QStringLiteral("brwWebBrowser"));
    brwWebBrowser->setGeometry(0, Twips::toPixels(kBrowserTop), Twips::toPixels(7185), Twips::toPixels(4335));
    connectGuarded(brwWebBrowser, &WebBrowser::DownloadComplete, this, kFormName,
        QStringLiteral("brwWebBrowser_DownloadComplete"), &frmNews::brwWebBrowser_DownloadComplete);

    buildToolbar();

    timTimer->setObjectName(QStringLiteral("timTimer"));
    // Disabled until a toolbar click; each tick then checks whether the browser is still busy.
    timTimer->setInterval(5);
    timTimer->setEnabled(false);
    timTimer->setOwner(OwnerKind::Form, kFormName, QStringLiteral("timTimer_Timer"));
    timTimer->onTick([this] { timTimer_Timer(); });
}

void frmNews::buildToolbar()
{
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setMovable(false);
    tbToolBar->setGeometry(0, 0, Twips::toPixels(7185), Twips::toPixels(kToolbarHeight));
    // Each key is both the action's object name and the Key passed to tbToolBar_ButtonClick.
    const std::pair<const char *, QStyle::StandardPixmap> buttons[] = {
        {"Back", QStyle::SP_ArrowBack},
        {"Forward", QStyle::SP_ArrowForward},
        {"Stop", QStyle::SP_BrowserStop},
        {"Refresh", QStyle::SP_BrowserReload},
    };
    for (const auto &[key, picture] : buttons) {
        QAction *button = tbToolBar->addAction(style()->standardIcon(picture), QLatin1String(key));
        button->setObjectName(QLatin1String(key));
        connectGuarded(button, &QAction::triggered, this, kFormName, QStringLiteral("tbToolBar_ButtonClick"),
            [this, key = QString::fromLatin1(key)] { tbToolBar_ButtonClick(key); });
    }
}

void frmNews::Form_Load()
{
    // The designed size; the load then sets the height.
    passOver([this] {
        setWidth(7170);
        setHeight(4800);
    });
    passOver([this] { setCaption(G_ReturnWords(QStringLiteral("H185"))); });
    passOver([this] { navigateToNews(); });
    passOver([this] { brwWebBrowser->setStatusBar(false); });
    passOver([this] { tbToolBar->hide(); });
    // The final height is set after the navigation has begun; Form_Resize takes kBrowserMargin off
    // whatever height it reads.
    passOver([this] { setHeight(5700); });
    passOver([this] { setIconFromFile(ProgramIcon::file()); });
}

void frmNews::Form_Unload()
{
    // A browser engine left running keeps working while prices stream.
    brwWebBrowser->release();
}

void frmNews::navigateToNews()
{
    // A browser that cannot fetch pages gets a local notice in the H189 words, and no address is
    // built.
    if (!brwWebBrowser->canFetchPages()) {
        brwWebBrowser->showLocalPage(NewsPage::noticePage(G_ReturnWords(QStringLiteral("H189"))));
        return;
    }
    const QUrl address = NewsPage::address(NewsPage::webHost(), g_LanguageCode);
    // An empty host gives an empty QUrl from NewsPage::address, so the window explains instead of
    // showing a blank page.
    if (address.isEmpty()) {
        brwWebBrowser->showLocalPage(NewsPage::noHostPage());
        return;
    }
    // The browser is kept to the news address's host before the first navigation begins.
    brwWebBrowser->keepWithinHostOf(address);
    brwWebBrowser->Navigate(address);
}

void frmNews::Form_Resize()
{
    const int innerHeight = Twips::fromPixels(height());
    // Clamped at 0, so a short window gives the browser no height rather than a negative one: 3000
    // twips leave 2500, and 400 twips leave 0.
    const int browserHeight = innerHeight > kBrowserMargin ? innerHeight - kBrowserMargin : 0;
    brwWebBrowser->resize(width(), Twips::toPixels(browserHeight));
}

void frmNews::tbToolBar_ButtonClick(const QString &Key)
{
    // Every button starts the timer, so the caption shows busy while a page loads; Stop turns the
    // timer straight off.
    passOver([this] { timTimer->setEnabled(true); });
    if (Key == QLatin1String("Back")) {
        passOver([this] { brwWebBrowser->GoBack(); });
    } else if (Key == QLatin1String("Forward")) {
        passOver([this] { brwWebBrowser->GoForward(); });
    } else if (Key == QLatin1String("Refresh")) {
        passOver([this] { brwWebBrowser->Refresh(); });
    } else if (Key == QLatin1String("Stop")) {
        passOver([this] { timTimer->setEnabled(false); });
        passOver([this] { brwWebBrowser->Stop(); });
        // After stopping, the caption shows the current page's location name instead of the window
        // title.
        passOver([this] { setCaption(brwWebBrowser->LocationName()); });
    }
}

void frmNews::timTimer_Timer()
{
    // Each busy tick rewrites the H187 caption; the first idle tick stops the timer and restores
    // H185.
    if (brwWebBrowser->Busy()) {
        setCaption(G_ReturnWords(QStringLiteral("H187")));
        return;
    }
    timTimer->setEnabled(false);
    setCaption(G_ReturnWords(QStringLiteral("H185")));
}

void frmNews::brwWebBrowser_DownloadComplete()
{
    // Nothing: the application reads nothing from the page.
}
