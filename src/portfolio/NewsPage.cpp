/*
 * Builds what the news window needs: the headlines path for the logon language, the host read from
 * the login settings, the address that joins them, and two small HTML pages shown in place of the
 * news. Each function is static and stands alone; address joins a trimmed host to pathAndQuery.
 */
#include "portfolio/NewsPage.h"

#include "connection/LoginSettings.h"
#include "core/Global.h"

QString NewsPage::pathAndQuery(const QString &languageCode)
{
    QChar lang = u'1';
    if (languageCode == QLatin1String("T"))
        lang = u'0';
    else if (languageCode == QLatin1String("S"))
        lang = u'2';
    return QStringLiteral("/DJNews/DJ_headlines.asp?lang=") + lang + QStringLiteral("&Page=1");
}

QString NewsPage::webHost()
{
    return trimBlanks(LoginSettings::read(settingsSection(), hostKey(), QString()));
}

QUrl NewsPage::address(const QString &host, const QString &languageCode)
{
    QString base = trimBlanks(host);
    if (base.isEmpty())
        return QUrl();
    if (!base.contains(QStringLiteral("://")))
        base.prepend(QStringLiteral("http://"));
    while (base.endsWith(u'/'))
        base.chop(1);
    return QUrl(base + pathAndQuery(languageCode));
}

QString NewsPage::noHostPage()
{
    return QStringLiteral("<html><head><title>News</title></head><body>"
                          "<p>No news host is set. Set Host under [NewsSettings] in login.txt.</p>"
                          "</body></html>");
}

QString NewsPage::noticePage(const QString &text)
{
    // The text is HTML-escaped, so '<' or '&' in the words show literally instead of being read as
    // markup.
    return QStringLiteral("<html><body><p>") + text.toHtmlEscaped() + QStringLiteral("</p></body></html>");
}
