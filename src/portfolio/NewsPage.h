#pragma once

#include <QString>
#include <QUrl>

// Where the news window finds its page: the broker's web host, a setting of login.txt, and
// the headlines path of the logon language.
class NewsPage
{
public:
    // "/DJNews/DJ_headlines.asp?lang=N&Page=1": N is 0 for "T", 2 for "S", 1 for any other code.
    static QString pathAndQuery(const QString &languageCode);

    // [NewsSettings] Host of login.txt; empty when no host is set.
    static QString webHost();

    // The page of the language on the host; a host given without a scheme is reached over
    // plain HTTP. Empty when the host is empty.
    static QUrl address(const QString &host, const QString &languageCode);

    // What the window shows when no host is set, rather than a blank page.
    static QString noHostPage();
    // A page that shows text, for when the browser cannot fetch the news.
    static QString noticePage(const QString &text);

    static QString settingsSection() { return QStringLiteral("NewsSettings"); }
    static QString hostKey() { return QStringLiteral("Host"); }
};
