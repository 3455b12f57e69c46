#pragma once

#include <QString>
#include <QtGlobal>

// login.txt beside the program: the connect site, the connection values of each site and
// the last user name. Every access goes through clsIniFile, a fresh one per call.
class LoginSettings
{
public:
    // The values of a connection as text, as login.txt holds them.
    struct ConnectionDefaults
    {
        QString host;
        QString port;
        QString connectThruProxy;
        QString proxyConnectionName;
    };

    static QString filePath();
    static bool fileExists();
    // Present but not readable: its settings read as defaults, as for a missing file, and the
    // user is told why (unreadableText) rather than left with them silently.
    static bool isUnreadable();
    static QString unreadableText();

    static QString read(const QString &section, const QString &key, const QString &defaultValue);
    static bool write(const QString &section, const QString &key, const QString &value);

    // The last user name. It is written in the code page of the language chosen at that logon,
    // and the language is kept beside it ([ClientLogon] Language), so that the next start
    // reads a Chinese name back in the code page it was written in, not in the start-up one.
    static QString readUserName();
    // Call with the code page already following languageCode.
    static void writeUserName(const QString &name, const QString &languageCode);

    // Sets g_Host, g_Port, g_ConnectThruProxy and g_ProxyConnectionName from the keys of
    // `section`, in that order. A port or proxy flag that is not a number, or does not fit,
    // throws and leaves the values after it unread.
    static void loadConnectionValues(const QString &section, const ConnectionDefaults &defaults);

    // The first state read at start-up; no address is built in, so a missing host stays empty.
    static ConnectionDefaults startupDefaults();
    // The demo site as the logon reads it.
    static ConnectionDefaults demoDefaults();
    // The production site: a setting of its own, with the broker's port, proxy and proxy name.
    static ConnectionDefaults productionDefaults();

    static QString productionSection() { return QStringLiteral("ProductionConnectionSettings"); }
    static QString demoSection() { return QStringLiteral("DemoConnectionSettings"); }

    // A settings number as a 32-bit (or 16-bit) integer: blanks around it allowed, a
    // fraction rounded half to even. Not a number throws NotNumeric, out of range Overflow.
    static qint32 toLong(const QString &text);
    static qint16 toInteger(const QString &text);
};
