// login.txt as a user or another program may have left it: read, written and read back.
// A write must read back as written, and a write or a removal leave other sections as they were.
#include "FuzzTargets.h"

#include <cstdlib>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "connection/LoginSettings.h"
#include "platform/PrivateProfile.h"
#include "platform/ProgramFolder.h"
#include "platform/RuntimeError.h"

namespace {

void require(bool holds)
{
    if (!holds)
        std::abort();
}

// The program folder is this target's own for the length of one input.
class FolderScope
{
public:
    explicit FolderScope(const QString &folder)
        : m_previous(ProgramFolder::override())
    {
        ProgramFolder::setOverride(folder);
    }
    ~FolderScope() { ProgramFolder::setOverride(m_previous); }
    FolderScope(const FolderScope &) = delete;
    FolderScope &operator=(const FolderScope &) = delete;

private:
    QString m_previous;
};

} // namespace

int FuzzTargets::settingsFile(const std::uint8_t *data, std::size_t size)
{
    static const QTemporaryDir folder;
    const FolderScope scope(folder.path());
    const QString file = LoginSettings::filePath();
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        out.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    const QString site = QStringLiteral("ConnectSite");
    const QString demo = LoginSettings::demoSection();
    LoginSettings::read(site, QStringLiteral("Last"), QStringLiteral("D"));
    PrivateProfile::getInt(file, demo, QStringLiteral("Port"), 56789);
    try {
        LoginSettings::loadConnectionValues(demo, LoginSettings::demoDefaults());
    } catch (const RuntimeError &) {
        // A port or proxy flag that is no number: the logon reports it.
    }

    const QStringList siteBefore = PrivateProfile::sectionEntries(file, site);
    if (PrivateProfile::putString(file, demo, QStringLiteral("Host"), QStringLiteral("127.0.0.1"))) {
        require(PrivateProfile::getString(file, demo, QStringLiteral("Host"), QString()) == QLatin1String("127.0.0.1"));
        require(PrivateProfile::sectionEntries(file, site) == siteBefore);
    }
    // Of a key written twice only the first is read and removed, as the profile functions do.
    PrivateProfile::removeKey(file, demo, QStringLiteral("Host"));
    require(PrivateProfile::sectionEntries(file, site) == siteBefore);
    return 0;
}
