#pragma once

#include "platform/WebBrowser.h"

class QWebEngineProfile;
class QWebEngineView;

// The browser control on Qt WebEngine. A page that cannot be fetched shows the engine's
// own error page. Each control has a profile of its own, kept in memory only, so releasing
// the control lets the whole engine state it started go.
class WebEngineBrowser : public WebBrowser
{
    Q_OBJECT

public:
    explicit WebEngineBrowser(QWidget *parent);
    ~WebEngineBrowser() override;

    void Navigate(const QUrl &address) override;
    void showLocalPage(const QString &html) override;
    bool Busy() const override;
    void GoBack() override;
    void GoForward() override;
    void Refresh() override;
    void Stop() override;
    QString LocationName() const override;
    void release() override;

private:
    QWebEngineProfile *m_profile;
    QWebEngineView *m_view;
};
