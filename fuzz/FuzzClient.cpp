#include "FuzzClient.h"

#include <stdexcept>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>

#include "DealerSocket.h"
#include "app/CAction.h"
#include "connection/UnitReader.h"
#include "connection/frmLogin.h"
#include "connection/frmMain.h"
#include "core/Global.h"
#include "platform/Form.h"
#include "platform/FormRegistry.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordSet.h"
#include "support/ShippedData.h"
#include "support/StoreReset.h"

namespace {

// Never destroyed at exit, where the application and statics the windows use may be gone
// already; release() ends the client while they live.
std::unique_ptr<FuzzClient> &sharedClient()
{
    static auto *const client = new std::unique_ptr<FuzzClient>();
    return *client;
}

QString dataFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("VELMORA_DATA_DIR");
    return fromEnvironment.isEmpty() ? QStringLiteral(VELMORA_SOURCE_DATA_DIR) : fromEnvironment;
}

QJsonObject demoScenario(const QString &folder)
{
    QFile file(folder + QStringLiteral("/demo-scenario.json"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the demo scenario is missing from the data folder");
    return QJsonDocument::fromJson(file.readAll()).object();
}

qint64 countOf(const std::shared_ptr<RecordSet> &recordSet)
{
    return recordSet ? recordSet->RecordCount() : -1;
}

} // namespace

FuzzClient &FuzzClient::shared()
{
    if (!sharedClient())
        sharedClient() = std::make_unique<FuzzClient>();
    return *sharedClient();
}

void FuzzClient::release()
{
    sharedClient().reset();
}

FuzzClient::FuzzClient()
    : m_previousFolder(ProgramFolder::override())
{
    // Closing windows writes their places beside the program: into a copy, never the sources.
    copyFolder(dataFolder(), m_folder.path());
    ProgramFolder::setOverride(m_folder.path());
    m_scenario = demoScenario(m_folder.path());
    start();
}

FuzzClient::~FuzzClient()
{
    stop();
    ProgramFolder::setOverride(m_previousFolder);
}

void FuzzClient::start()
{
    resetStoreForTests();
    m_socket = new DealerSocket(m_scenario);
    m_main = std::make_unique<frmMain>(m_socket);
    m_main->MDIForm_Load(); // the main window stays hidden: nothing is painted
    frmLogin &login = Forms().get<frmLogin>();
    // The scenario's first account, as the user types it.
    const QJsonObject account = m_scenario.value(QLatin1String("accounts")).toArray().at(0).toObject();
    login.txtUserName().setText(account.value(QLatin1String("user")).toString());
    login.txtPassword().setText(account.value(QLatin1String("password")).toString());
    login.cmdOK().click();
    // The desk answers each request from the event loop; the download is a few dozen turns.
    for (int turn = 0; turn < 1000 && !g_InitialDataLoaded; ++turn)
        QCoreApplication::processEvents();
    if (!isLive()) {
        throw std::runtime_error(QStringLiteral("the demo logon and download did not finish: logged on %1, "
                                                "contracts %2, data loaded %3, boxes: %4")
                                     .arg(g_LoggedOn)
                                     .arg(g_ContractDict.Count())
                                     .arg(g_InitialDataLoaded)
                                     .arg(m_boxes.texts().join(QStringLiteral(" | ")))
                                     .toStdString());
    }
    m_socket->setAnswering(false); // from here on only the inputs arrive
    m_live = fingerprint();
    m_priceRows = g_PriceRS->RecordCount();
    m_systemInfo = g_SystemInfoDict;
    m_contracts = g_ContractDict;
    m_rateKeys = g_RateDict.Keys();
    m_liveWindows.clear();
    for (Form *window : Forms().loadedForms())
        m_liveWindows << window;
    m_boxes.clear();
}

void FuzzClient::stop()
{
    if (!m_main)
        return;
    Forms().unloadAll();
    m_main.reset();
    m_socket = nullptr;
    resetStoreForTests();
    QCoreApplication::processEvents();
}

bool FuzzClient::isLive() const
{
    return m_main && g_InitialDataLoaded && g_LoggedOn && m_socket->State() == SocketControl::ConnectedState;
}

void FuzzClient::awaitUnitHeader()
{
    // As a new link leaves the reader: between whole units, nothing waiting.
    g_RecvState = UnitReader::UnitHeader;
    g_RecvNewUnit = true;
    g_RecvWanted = 0;
    g_RecvBuffer.clear();
    m_socket->dropInput();
}

void FuzzClient::receive(QByteArrayView bytes)
{
    awaitUnitHeader();
    m_socket->feed(bytes);
    QCoreApplication::processEvents();
}

void FuzzClient::restoreIfChanged()
{
    unloadWindowsOpenedSince();
    if (!isAsAfterTheDownload() && !reloadAsAfterALostLink()) {
        stop();
        start();
        ++m_restarts;
    }
    m_boxes.clear();
}

void FuzzClient::unloadWindowsOpenedSince()
{
    for (Form *window : Forms().loadedForms()) {
        if (!m_liveWindows.contains(window))
            window->Unload();
    }
    // Outside any event loop of ours the unloaded widgets would never be deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool FuzzClient::isAsAfterTheDownload() const
{
    if (fingerprint() != m_live)
        return false;
    for (const QPointer<Form> &window : m_liveWindows) {
        if (!window)
            return false;
    }
    return true;
}

bool FuzzClient::reloadAsAfterALostLink()
{
    if (!m_main || !g_InitialDataLoaded)
        return false;
    // Rate, contract and parameter lists outside the download add price rows, rates of new
    // contracts, contracts and parameters: all go back as the download left them.
    while (g_PriceRS->RecordCount() > m_priceRows) {
        g_PriceRS->MoveLast();
        g_PriceRS->Delete();
    }
    for (const QString &contract : g_RateDict.Keys()) {
        if (!m_rateKeys.contains(contract))
            g_RateDict.Remove(contract);
    }
    g_ContractDict = m_contracts;
    g_SystemInfoDict = m_systemInfo;
    // The history lists belong to windows the input opened, which are gone again.
    if (g_InactiveTradesRS->RecordCount() != 0)
        G_CleanRS(g_InactiveTradesRS);
    if (g_InactiveOrdersRS->RecordCount() != 0)
        G_CleanRS(g_InactiveOrdersRS);
    // Most inputs that change a list change only those: the reload below is the dearest part
    // of a reset, and is for the active lists and the link alone.
    if (isAsAfterTheDownload())
        return true;
    // The client's own reload: the active lists emptied and asked for again, also when the
    // input began a reload of its own that never ended.
    ++m_reloads;
    awaitUnitHeader(); // the input may have ended inside a unit
    CAction::Act_ClearUp_ReConnect();
    m_socket->setAnswering(true);
    if (m_socket->State() == SocketControl::ConnectedState) {
        CAction::Act_Init_ReConnect();
    } else {
        // An input that closed the link (a refused logon): connected again, the client
        // logs on again by itself and reloads once the desk accepts it.
        m_socket->Connect();
    }
    for (int turn = 0; turn < 1000 && g_Reconnecting; ++turn)
        QCoreApplication::processEvents();
    m_socket->setAnswering(false);
    return isAsAfterTheDownload();
}

QList<qint64> FuzzClient::fingerprint() const
{
    // What the download built and an input may add to, remove or end: counts and states.
    // Windows count apart (m_liveWindows).
    return {g_InitialDataLoaded, g_LoggedOn, g_HasLoggedOn, g_Reconnecting, g_AddTradeOpen, g_AddOrderOpen,
        g_EnquiryBusy, g_PriceUpdateMode == QLatin1String("A"), m_socket ? m_socket->State() : -1,
        g_ContractDict.Count(), g_RateDict.Count(), g_SystemInfoDict.Count(), g_RateMonFormDict.Count(),
        countOf(g_PriceRS), countOf(g_ActiveTradesRS), countOf(g_InactiveTradesRS),
        countOf(g_ActiveOrdersRS), countOf(g_OpenPositionsRS), countOf(g_InactiveOrdersRS), countOf(g_CCYBalanceRS),
        countOf(g_DayTradeRS), countOf(g_DailyLiquidationRS), countOf(g_OutstandingPositionRS),
        countOf(g_DepositInOutRS)};
}
