#pragma once

#include "platform/WebBrowser.h"

#ifdef VELMORA_HAVE_WEBENGINE

class QWebEngineView;

// The browser control on Qt WebEngine. A page that cannot be fetched shows the engine's
// own error page.
class WebEngineBrowser : public WebBrowser
{
    Q_OBJECT

public:
    explicit WebEngineBrowser(QWidget *parent);

    void Navigate(const QUrl &address) override;
    void showLocalPage(const QString &html) override;
    bool Busy() const override;
    void GoBack() override;
    void GoForward() override;
    void Refresh() override;
    void Stop() override;
    QString LocationName() const override;

private:
    QWebEngineView *m_view;
};

#endif
