#pragma once

#include <QList>
#include <QStringList>
#include <QUrl>

#include "platform/WebBrowser.h"

// A browser that fetches nothing: it records what it is told, and a test sets its busy
// state and the title of the page "shown".
class FakeWebBrowser : public WebBrowser
{
    Q_OBJECT

public:
    explicit FakeWebBrowser(QWidget *parent);

    void Navigate(const QUrl &address) override;
    void showLocalPage(const QString &html) override;
    bool Busy() const override { return m_busy; }
    void GoBack() override;
    void GoForward() override;
    void Refresh() override;
    void Stop() override;
    QString LocationName() const override { return m_title; }
    bool canFetchPages() const override { return m_canFetch; }
    void release() override { m_released = true; }

    const QList<QUrl> &navigations() const { return m_navigations; }
    const QStringList &localPages() const { return m_localPages; }
    // "Back", "Forward", "Refresh" and "Stop" in the order they were asked for.
    const QStringList &commands() const { return m_commands; }
    void setBusy(bool busy) { m_busy = busy; }
    void setTitle(const QString &title) { m_title = title; }
    // As the control made where the engine refuses to start.
    void setCanFetchPages(bool can) { m_canFetch = can; }
    bool released() const { return m_released; }
    // Test seam: the next call of any operation throws, as a failing control would.
    void failNextCall() { m_fail = true; }

    // Installs FakeWebBrowser as the factory of every browser made from now on.
    static void install();

private:
    void record(const QString &command);
    void throwIfFailing();

    QList<QUrl> m_navigations;
    QStringList m_localPages;
    QStringList m_commands;
    QString m_title;
    bool m_busy = false;
    bool m_fail = false;
    bool m_canFetch = true;
    bool m_released = false;
};
