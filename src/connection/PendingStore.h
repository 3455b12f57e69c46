/*
 * Inline globals that every including file shares: the connection settings, the logon state and
 * the server-time offset.
 */
#pragma once
// TEMPORARY: local stand-ins for store variables until core/Global.h provides them.
#include <QDateTime>
#include <QString>

#include "platform/Clock.h"
#include "platform/OrderedDict.h"

inline QString g_Host;
inline qint32 g_Port = 0;
inline qint16 g_ConnectThruProxy = 0;
inline QString g_ProxyConnectionName;
inline bool g_HasLoggedOn = false;
inline QString g_ClientCode;
inline QString g_Password;
inline QString g_ServerTimeOffset;
inline OrderedDict<QString, QString> g_SystemInfoDict;
// The offset text is read as whole seconds. toLongLong gives 0 for empty or non-numeric text, so
// Clock::now is then returned unchanged.
inline QDateTime G_CalSystemTime()
{
    return Clock::now().addSecs(g_ServerTimeOffset.toLongLong());
}
