#include "FuzzClient.h"

#include <stdexcept>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>

#include <QtEndian>

#include "DealerSocket.h"
#include "app/CAction.h"
#include "blotters/frmViewAllOpenPos.h"
#include "blotters/frmViewOrders.h"
#include "blotters/frmViewTraders.h"
#include "connection/MessageId.h"
#include "connection/UnitReader.h"
#include "connection/frmLoading.h"
#include "connection/frmLogin.h"
#include "connection/frmMain.h"
#include "connection/frmMsgbox.h"
#include "connection/frmWarning.h"
#include "core/CContractInfo.h"
#include "core/CFxRecord.h"
#include "core/Global.h"
#include "platform/Form.h"
#include "platform/FormRegistry.h"
#include "platform/RecordSet.h"
#include "platform/Timer.h"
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
{
    // Closing windows writes their places beside the program: into a copy, never the sources.
    copyFolder(dataFolder(), m_dir.path());
    m_scenario = demoScenario(m_dir.path());
    start();
}

FuzzClient::~FuzzClient()
{
    stop();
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
    login.txtUserName->setText(account.value(QLatin1String("user")).toString());
    login.txtPassword->setText(account.value(QLatin1String("password")).toString());
    login.cmdOK->click();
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
    m_liveLink = linkState();
    m_activeLists = activeLists();
    m_priceRows = g_PriceRS->RecordCount();
    m_nextPosNum = g_NextPosNum;
    m_systemInfo = g_SystemInfoDict;
    m_contracts = g_ContractDict;
    m_rateKeys = g_RateDict.Keys();
    m_liveWindows.clear();
    for (Form *window : Forms().loadedForms())
        m_liveWindows << window;
    m_boxes.clear();
}

std::vector<FuzzClient::ActiveList> FuzzClient::activeLists()
{
    // Each blotter lists its set again as the end of the client's reload has it do.
    std::vector<ActiveList> lists;
    lists.push_back({RecordSetSnapshot(g_ActiveTradesRS, QStringLiteral("TradeNum")), [] {
                         if (frmViewTraders *trades = Forms().find<frmViewTraders>()) {
                             CAction::Act_ClearGrid_All(*trades->gridViewTraders);
                             CAction::Act_LoadTradeToGrid_ViewTraders(*trades);
                         }
                     }});
    lists.push_back({RecordSetSnapshot(g_ActiveOrdersRS, QStringLiteral("OrderNum")), [] {
                         if (frmViewOrders *orders = Forms().find<frmViewOrders>()) {
                             CAction::Act_ClearGrid_All(*orders->gridViewOrders);
                             CAction::Act_LoadOrderToGrid_ViewOrders(*orders);
                         }
                     }});
    // The open positions' blotter may still owe a refresh of the rows about to go.
    lists.push_back({RecordSetSnapshot(
                         g_OpenPositionsRS, QStringLiteral("RefNum"), &frmViewAllOpenPos::flushPendingRefreshIfLoaded),
        [] {
            if (frmViewAllOpenPos *positions = Forms().find<frmViewAllOpenPos>()) {
                CAction::Act_ClearGrid_All(*positions->gridViewAllOpenPos);
                CAction::Act_LoadAllOpenPosToGrid_ViewAllOpenPos(*positions);
            }
        }});
    return lists;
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

void FuzzClient::deliver(QByteArrayView bytes)
{
    awaitUnitHeader();
    m_reconnected = false;
    m_socket->feed(bytes);
    finishTheLastUnit(bytes);
    runToItsEnd();
}

void FuzzClient::deliverDuringReconnection(QByteArrayView bytes, int turns)
{
    awaitUnitHeader();
    m_reconnected = false;
    m_socket->setAnswering(true);
    // As the socket reports a reset: the words, the clean-up and the reconnection timer.
    m_main->Winsock1_Error(10054, QStringLiteral("reset"));
    for (int turn = 0; turn < turns; ++turn) {
        if (m_main->tmrReConnect->isEnabled() && m_socket->State() != SocketControl::ConnectedState) {
            m_reconnected = true;
            m_main->tmrReConnect->fire();
        }
        QCoreApplication::processEvents();
    }
    if (m_socket->State() == SocketControl::ConnectedState) {
        m_socket->feed(bytes);
        finishTheLastUnit(bytes);
    }
    runToItsEnd();
}

void FuzzClient::finishTheLastUnit(QByteArrayView input)
{
    if (m_socket->State() != SocketControl::ConnectedState)
        return; // the client closed the link: what it had not read is gone with it
    // Where the input's last unit ends, by the units' own lengths.
    qsizetype end = 0;
    while (end + 4 <= input.size())
        end += 4 + qFromLittleEndian<quint16>(input.data() + end + 2);
    if (end < input.size()) {
        QByteArray header = input.sliced(end).toByteArray();
        const qsizetype missing = 4 - header.size();
        header.resize(4, '\0');
        end = input.size() + missing + qFromLittleEndian<quint16>(header.constData() + 2);
    }
    if (end > input.size())
        m_socket->feed(QByteArray(end - input.size(), '\0'));
}

void FuzzClient::runToItsEnd()
{
    // Replies, a reload, a reconnection: until nothing is on its way and nothing waits. The
    // desk answers long before the reconnection timer's next tick, which comes once all is
    // quiet: it tries again after a lost link, and also after a refused re-logon.
    for (int turn = 0; turn < 2000; ++turn) {
        Timer &reconnect = *m_main->tmrReConnect;
        if (reconnect.isEnabled() && m_socket->isQuiet()) {
            m_reconnected = true;
            m_socket->setAnswering(true); // the desk takes the re-logon and the reload
            reconnect.fire();
        }
        QCoreApplication::processEvents();
        if (m_socket->isQuiet() && !m_main->tmrReConnect->isEnabled())
            break;
    }
    m_socket->setAnswering(false);
}

bool FuzzClient::readsAWellFramedUnitInStep()
{
    if (m_socket->State() != SocketControl::ConnectedState)
        return true;
    QByteArray heartBeatReply(4, '\0');
    qToLittleEndian<quint16>(quint16(MessageId::HeartBeatReply), heartBeatReply.data());
    g_HeartBeatCount = 2;
    m_socket->feed(heartBeatReply);
    return g_HeartBeatCount == 0 && m_socket->BytesReceived() == 0;
}

bool FuzzClient::restoreIfChanged()
{
    unloadWindowsOpenedSince();
    const bool changed = !isAsAfterTheDownload();
    if (changed && !reloadAsAfterALostLink()) {
        stop();
        start();
        ++m_restarts;
    }
    m_boxes.clear();
    return changed;
}

void FuzzClient::unloadWindowsOpenedSince()
{
    for (Form *window : Forms().loadedForms()) {
        if (m_liveWindows.contains(window))
            continue;
        // The notice and loading windows are hidden rather than unloaded: whoever shows one
        // loads it if need be and sets what it shows, and nobody asks whether it is loaded, so
        // a hidden one behaves as an unloaded one; loading one would be the dearest step of
        // many inputs.
        if (qobject_cast<frmMsgbox *>(window) || qobject_cast<frmWarning *>(window)
            || qobject_cast<frmLoading *>(window))
            window->Hide();
        else
            window->Unload();
    }
    // Outside any event loop of ours the unloaded widgets would never be deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool FuzzClient::isAsAfterTheDownload() const
{
    if (fingerprint() != m_live)
        return false;
    for (const ActiveList &list : m_activeLists) {
        if (!list.rows.isAsTaken())
            return false;
    }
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
    g_NextPosNum = m_nextPosNum; // a logon accepted again numbers the rates from 1
    g_ContractDict = m_contracts;
    g_SystemInfoDict = m_systemInfo;
    // The history lists belong to windows the input opened, which are gone again.
    if (g_InactiveTradesRS->RecordCount() != 0)
        G_CleanRS(g_InactiveTradesRS);
    if (g_InactiveOrdersRS->RecordCount() != 0)
        G_CleanRS(g_InactiveOrdersRS);
    // Most inputs that change the active lists or end the link change only those, which go
    // back as they were; the reload below, the dearest part of a reset, is for the rest.
    putBackTheLink();
    if (isAsAfterTheDownload() || putBackActiveLists())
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

void FuzzClient::putBackTheLink()
{
    // Two inputs end the live link without touching the store: a refused logon closes the
    // link and logs the client off, and a logon accepted again begins a download, which stops
    // the live prices (the download's lists are put back already). Either goes back at once,
    // the desk still having the client logged on, when nothing else changed; otherwise the
    // client's own reload mends all.
    const bool loggedOff = !g_LoggedOn && m_socket->State() == SocketControl::ClosedState;
    const QString priceMode = g_PriceUpdateMode;
    const bool pricesStopped = priceMode != QLatin1String("A");
    if (!loggedOff && !pricesStopped)
        return;
    if (loggedOff) {
        g_LoggedOn = true;
        m_socket->reopen();
    }
    if (pricesStopped)
        CAction::Act_EnablePriceRateUpdate(); // as the price board does when it loads
    if (linkState() == m_liveLink)
        return;
    if (loggedOff) {
        g_LoggedOn = false;
        m_socket->Close();
    }
    g_PriceUpdateMode = priceMode;
}

bool FuzzClient::putBackActiveLists()
{
    // Only on a link as the download left it; otherwise the client's own reload mends both.
    if (linkState() != m_liveLink)
        return false;
    // As the client's reload ends, without the desk's round trip: each active list the input
    // changed goes back as the download left it, and its blotter lists it again.
    for (const ActiveList &list : m_activeLists) {
        if (list.rows.isAsTaken())
            continue;
        list.rows.restore();
        list.relist();
    }
    ++m_listPutBacks;
    return isAsAfterTheDownload();
}

QList<qint64> FuzzClient::linkState() const
{
    return {g_InitialDataLoaded, g_LoggedOn, g_HasLoggedOn, g_Reconnecting, g_LogonAwaited, g_ListEndAwaited,
        g_AddTradeOpen, g_AddOrderOpen, g_EnquiryBusy, g_PriceUpdateMode == QLatin1String("A"),
        m_socket ? m_socket->State() : -1};
}

QList<qint64> FuzzClient::fingerprint() const
{
    // What the download built and an input may add to, remove or end: counts and states.
    // Windows count apart (m_liveWindows).
    return linkState()
        + QList<qint64> {g_ContractDict.Count(), g_RateDict.Count(), g_SystemInfoDict.Count(),
            g_RateMonFormDict.Count(), countOf(g_PriceRS), countOf(g_ActiveTradesRS), countOf(g_InactiveTradesRS),
            countOf(g_ActiveOrdersRS), countOf(g_OpenPositionsRS), countOf(g_InactiveOrdersRS), countOf(g_CCYBalanceRS),
            countOf(g_DayTradeRS), countOf(g_DailyLiquidationRS), countOf(g_OutstandingPositionRS),
            countOf(g_DepositInOutRS)};
}
