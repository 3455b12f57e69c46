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
    // Whether this build has the real browser engine.
    static bool engineAvailable();
    // Why the engine cannot run here (no engine in the build, or root with the sandbox on);
    // empty when it can. The control made then only shows the reason.
    static QString unavailableReason();
    // Application attributes the engine needs; call before the QApplication is made.
    static void prepareApplication();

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

    // Kept for the caller only: the engine has no status bar of its own to switch.
    bool StatusBar() const { return m_statusBar; }
    void setStatusBar(bool visible) { m_statusBar = visible; }

signals:
    // A page, or an attempt at one, has finished loading.
    void DownloadComplete();

protected:
    explicit WebBrowser(QWidget *parent);

private:
    bool m_statusBar = true;
};
