/*
 * Reads and writes login.txt in the program folder, one fresh clsIniFile per call, so no path or
 * section set by one call carries over into the next. The user name is read in the code page of
 * the language stored beside it, then the code page goes back to this run's language. Connection
 * values go from text into the g_Host, g_Port, g_ConnectThruProxy and g_ProxyConnectionName
 * globals. The port and proxy flag pass through toLong or toInteger, which turn settings text into
 * checked integers.
 */
#include "connection/LoginSettings.h"

#include <cmath>
#include <limits>

#include <QDir>
#include <QFileInfo>

#include "core/Global.h"
#include "core/clsIniFile.h"
#include "platform/AnsiCodec.h"
#include "platform/PrivateProfile.h"
#include "platform/ProgramFolder.h"
#include "platform/RuntimeError.h"

QString LoginSettings::filePath()
{
    return ProgramFolder::file(QStringLiteral("login.txt"));
}

bool LoginSettings::fileExists()
{
    return QFileInfo(filePath()).isFile();
}

bool LoginSettings::isUnreadable()
{
    return PrivateProfile::isUnreadable(filePath());
}

QString LoginSettings::unreadableText()
{
    return QStringLiteral("The login file %1 cannot be read, so its settings are not used. Please contact IT support.")
        .arg(QDir::toNativeSeparators(filePath()));
}

QString LoginSettings::read(const QString &section, const QString &key, const QString &defaultValue)
{
    clsIniFile file;
    file.setFullPath(filePath());
    file.setSectionName(section);
    return file.GetString(key, defaultValue);
}

bool LoginSettings::write(const QString &section, const QString &key, const QString &value)
{
    clsIniFile file;
    file.setFullPath(filePath());
    file.setSectionName(section);
    // A nonzero PutString result counts as a successful write.
    return file.PutString(key, value) != 0;
}

namespace {
// Shared by readUserName and writeUserName, so the name and its language stay in one section.
const QString userSection = QStringLiteral("ClientLogon");
} // namespace

QString LoginSettings::readUserName()
{
    const QString language = read(userSection, QStringLiteral("Language"), QString());
    // With no stored language, the name is read in the code page already in force.
    if (language.isEmpty())
        return read(userSection, QStringLiteral("Logon"), QString());
    AnsiCodec::setLanguage(language);
    const QString name = read(userSection, QStringLiteral("Logon"), QString());
    // Restoring here keeps every later read of login.txt in this run's code page, not the one the
    // name was stored in.
    AnsiCodec::setLanguage(g_LanguageCode); // back to the language of this run, if any
    return name;
}

void LoginSettings::writeUserName(const QString &name, const QString &languageCode)
{
    // Logon is written before Language, both in the code page the caller has already set.
    write(userSection, QStringLiteral("Logon"), name);
    write(userSection, QStringLiteral("Language"), languageCode);
}

void LoginSettings::loadConnectionValues(const QString &section, const ConnectionDefaults &defaults)
{
    // g_Host is replaced before Port is parsed, so a bad port leaves the new host beside the old
    // port and proxy values.
    g_Host = read(section, QStringLiteral("Host"), defaults.host);
    g_Port = toLong(read(section, QStringLiteral("Port"), defaults.port));
    g_ConnectThruProxy = toInteger(read(section, QStringLiteral("ConnectThruProxy"), defaults.connectThruProxy));
    g_ProxyConnectionName = read(section, QStringLiteral("ProxyConnectionName"), defaults.proxyConnectionName);
}

LoginSettings::ConnectionDefaults LoginSettings::startupDefaults()
{
    return {QString(), QStringLiteral("56790"), QStringLiteral("0"), QStringLiteral("QZ")};
}

LoginSettings::ConnectionDefaults LoginSettings::demoDefaults()
{
    return {QString(), QStringLiteral("56789"), QStringLiteral("0"), QStringLiteral("QZ")};
}

LoginSettings::ConnectionDefaults LoginSettings::productionDefaults()
{
    return {QString(), QStringLiteral("56790"), QStringLiteral("1"), QStringLiteral("QRV_NAX")};
}

qint32 LoginSettings::toLong(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw RuntimeError(RuntimeError::Kind::NotNumeric, QStringLiteral("not a number: ") + text);
    // For example "2.5" gives 2, "3.5" gives 4 and " 7 " gives 7.
    const double rounded = std::nearbyint(value); // the default rounding mode: half to even
    // The range is checked on the double before the cast, so the cast never overflows:
    // "2147483647.6" rounds to 2147483648 and throws Overflow.
    if (rounded < std::numeric_limits<qint32>::min() || rounded > std::numeric_limits<qint32>::max())
        throw RuntimeError(RuntimeError::Kind::Overflow, QStringLiteral("out of range: ") + text);
    return static_cast<qint32>(rounded);
}

qint16 LoginSettings::toInteger(const QString &text)
{
    // Rounding happens before the 16-bit check, so "32767.5" becomes 32768 and throws Overflow,
    // while "abc" throws NotNumeric from toLong.
    const qint32 value = toLong(text);
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        throw RuntimeError(RuntimeError::Kind::Overflow, QStringLiteral("out of range: ") + text);
    return static_cast<qint16>(value);
}
