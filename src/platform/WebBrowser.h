#pragma once

#include <functional>

#include <QUrl>
#include <QWidget>

// An embedded web browser control: navigate to an address, busy state, back, forward,
// refresh, stop, the title of the page shown and a download-complete event. The program
// gets the Qt WebEngine one; tests install a factory of their own, so they never reach the
// network or start a browser engine.
class WebBrowser : public QWidget
{
    Q_OBJECT

public:
    using Factory = std::function<WebBrowser *(QWidget *parent)>;

    // A new browser owned by parent, made by the installed factory.
    static WebBrowser *create(QWidget *parent);
    static void setFactory(Factory factory);
    static void resetFactory();
    // Whether the engine refuses to start here: Chromium ends the whole program when it
    // starts as root with its sandbox on. The control made then shows pages of the
    // program's own only.
    static bool engineRefused();
    // Application attributes the engine needs; call before the QApplication is made.
    static void prepareApplication();
    // Whether target lies within home's host: http or https, the same host name and, when
    // home names a port, that port.
    static bool withinHost(const QUrl &home, const QUrl &target);

    virtual void Navigate(const QUrl &address) = 0;
    // A page that the program writes itself, for when there is no address to fetch.
    virtual void showLocalPage(const QString &html) = 0;
    virtual bool Busy() const = 0;
    virtual void GoBack() = 0;
    virtual void GoForward() = 0;
    virtual void Refresh() = 0;
    virtual void Stop() = 0;
    // The title of the page shown.
    virtual QString LocationName() const = 0;
    // False when this control cannot fetch pages (see engineRefused).
    virtual bool canFetchPages() const { return true; }
    // Lets the engine go (its page, its processes and its timers) before the control itself
    // goes; the control shows nothing afterwards.
    virtual void release() = 0;

    // From now on the page moves only within home's host; a move elsewhere is refused.
    void keepWithinHostOf(const QUrl &home) { m_home = home; }
    // Whether the page may move to target; anything while no home is set.
    bool allowsNavigation(const QUrl &target) const { return m_home.isEmpty() || withinHost(m_home, target); }

    // Kept for the caller only: the engine has no status bar of its own to switch.
    bool StatusBar() const { return m_statusBar; }
    void setStatusBar(bool visible) { m_statusBar = visible; }

signals:
    // A page, or an attempt at one, has finished loading.
    void DownloadComplete();

protected:
    explicit WebBrowser(QWidget *parent);

private:
    QUrl m_home;
    bool m_statusBar = true;
};
