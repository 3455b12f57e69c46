// A settings file as a user or another program may have left it, as login.txt, Preference.ini
// and RateMonitor.ini, each through the client's own readers and writers: a write must read
// back as written, and a write or a removal leave other sections as they were.
#include "FuzzTargets.h"

#include <cstdlib>
#include <memory>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "connection/LoginSettings.h"
#include "core/CContractInfo.h"
#include "core/CFxRecord.h"
#include "core/Global.h"
#include "core/WindowPlacement.h"
#include "core/clsIniFile.h"
#include "inbound/CMsgHandler.h"
#include "platform/Form.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/PrivateProfile.h"
#include "platform/ProgramFolder.h"
#include "platform/RuntimeError.h"
#include "portfolio/frmRateMonNewVersion.h"
#include "support/MsgBoxRecorder.h"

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

void writeFile(const QString &path, const std::uint8_t *data, std::size_t size)
{
    QFile out(path);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(reinterpret_cast<const char *>(data), qint64(size));
}

void loginFile()
{
    const QString file = LoginSettings::filePath();
    const QString site = QStringLiteral("ConnectSite");
    const QString demo = LoginSettings::demoSection();
    LoginSettings::read(site, QStringLiteral("Last"), QStringLiteral("D"));
    LoginSettings::readUserName();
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
}

// A window's place, read when it loads and written when it closes: what it wrote is what
// the next load reads, and the rest of the file stays.
void preferenceFile()
{
    const QString file = ProgramFolder::file(QStringLiteral("Preference.ini"));
    const QString other = QStringLiteral("frmRateMonList");
    const QStringList otherBefore = PrivateProfile::sectionEntries(file, other);
    Form window(QStringLiteral("frmViewTraders"));
    WindowPlacement::restore(window);
    WindowPlacement::save(window);
    Form again(QStringLiteral("frmViewTraders"));
    WindowPlacement::restore(again);
    require(again.Left() == window.Left() && again.Top() == window.Top() && again.Width() == window.Width()
        && again.Height() == window.Height());
    require(PrivateProfile::sectionEntries(file, other) == otherBefore);
    programIniSection(QStringLiteral("Preference.ini"), other).GetString(QStringLiteral("ShowPage"), QString());
}

// A contract's page, read as its rate arrives, and its window's place, read as the window is
// built; the page written back reads back.
void rateMonitorFile()
{
    const ScopedForms forms;
    // The store is the process's: what this changes goes back as it was.
    const auto contracts = g_ContractDict;
    const auto pages = g_RateMonPageDict;
    const auto tiles = g_RateMonFormDict;
    const struct PutBack
    {
        const decltype(g_ContractDict) &contracts;
        const decltype(g_RateMonPageDict) &pages;
        const decltype(g_RateMonFormDict) &tiles;
        ~PutBack()
        {
            g_ContractDict = contracts;
            g_RateMonPageDict = pages;
            g_RateMonFormDict = tiles;
        }
    } putBack {contracts, pages, tiles};
    const QString contract = QStringLiteral("EURUSD");
    if (!g_ContractDict.Exists(contract)) {
        auto info = std::make_shared<CContractInfo>();
        info->setContractFx(contract);
        info->setCCY1(QStringLiteral("EUR"));
        info->setCCY2(QStringLiteral("USD"));
        info->setRateDisplayNotationCode(QStringLiteral("1"));
        info->setTradingCCY(QStringLiteral("1"));
        g_ContractDict.Add(contract, info);
    }
    CFxRecord rate;
    rate.setContractID(contract);
    rate.setActiveOrSuspend(QStringLiteral("A"));
    const CMsgHandler handler;
    g_RateMonPageDict.RemoveAll();
    handler.AddRateMon(rate);
    try {
        handler.CreateRateMonInstance(rate);
    } catch (const RuntimeError &) {
        // Reported by the caller's guard, as a window that cannot be built is left out.
    }
    if (frmRateMonNewVersion *tile = Forms().find<frmRateMonNewVersion>(contract))
        tile->Unload();
    g_RateMonFormDict.RemoveAll();

    const clsIniFile ini = programIniSection(QStringLiteral("RateMonitor.ini"), contract);
    if (ini.PutString(QStringLiteral("VirtualPage"), QStringLiteral(".P3")) != 0) {
        g_RateMonPageDict.RemoveAll();
        handler.AddRateMon(rate);
        require(g_RateMonPageDict.Item(contract) == QLatin1String(".P3"));
    }
}

} // namespace

int FuzzTargets::settingsFile(const std::uint8_t *data, std::size_t size)
{
    static const QTemporaryDir folder;
    const FolderScope scope(folder.path());
    const MsgBoxRecorder boxes; // what a reader reports is answered at once
    for (const char *name : {"login.txt", "Preference.ini", "RateMonitor.ini"})
        writeFile(ProgramFolder::file(QLatin1String(name)), data, size);
    loginFile();
    preferenceFile();
    rateMonitorFile();
    return 0;
}
