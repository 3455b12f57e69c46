/*
 * Test browser control: navigations, local pages and commands are appended to lists the test reads
 * back, each only after a one-shot failure check, and install() makes the browser factory create
 * this class.
 */
#include "support/FakeWebBrowser.h"

#include "platform/RuntimeError.h"

FakeWebBrowser::FakeWebBrowser(QWidget *parent)
    : WebBrowser(parent)
{ }

void FakeWebBrowser::Navigate(const QUrl &address)
{
    // Checked first, so a failing call records nothing.
    throwIfFailing();
    m_navigations.append(address);
}

void FakeWebBrowser::showLocalPage(const QString &html)
{
    throwIfFailing();
    m_localPages.append(html);
}

void FakeWebBrowser::GoBack()
{
    record(QStringLiteral("Back"));
}

void FakeWebBrowser::GoForward()
{
    record(QStringLiteral("Forward"));
}

void FakeWebBrowser::Refresh()
{
    record(QStringLiteral("Refresh"));
}

void FakeWebBrowser::Stop()
{
    record(QStringLiteral("Stop"));
}

void FakeWebBrowser::install()
{
    WebBrowser::setFactory([](QWidget *parent) { return new FakeWebBrowser(parent); });
}

void FakeWebBrowser::record(const QString &command)
{
    throwIfFailing();
    m_commands.append(command);
}

void FakeWebBrowser::throwIfFailing()
{
    if (!m_fail)
        return;
    // Cleared before the throw, so only the next call fails and later ones succeed.
    m_fail = false;
    throw RuntimeError(RuntimeError::Kind::InvalidState, QStringLiteral("browser failed"));
}
