#include "inbound/LogonMessages.h"

#include <exception>

#include <QPushButton>

#include "app/CAction.h"
#include "blotters/frmViewAllOpenPos.h"
#include "blotters/frmViewOrders.h"
#include "blotters/frmViewTraders.h"
#include "connection/CMsgSender.h"
#include "connection/MainSocket.h"
#include "connection/frmLoading.h"
#include "connection/frmLogin.h"
#include "connection/frmMain.h"
#include "connection/frmMsgbox.h"
#include "core/CContractInfo.h"
#include "core/Global.h"
#include "dealing/frmPriceFeed.h"
#include "inbound/CMsgHandler.h"
#include "inbound/DownloadChain.h"
#include "inbound/FieldReader.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/PlainLabel.h"
#include "platform/RuntimeError.h"
#include "platform/SocketControl.h"
#include "platform/Timer.h"
#include "portfolio/frmRateMonList.h"

namespace {

constexpr InboundRoute logonRoutes[] = {
    {MessageId::LogonAccepted, &LogonMessages::LogonAccepted, 0},
    {MessageId::LogonFailed, &LogonMessages::LogonFailed, 0},
    {MessageId::ReLogonAccepted, &LogonMessages::ReLogonAccepted, 0},
    {MessageId::ReLogonFailed, &LogonMessages::ReLogonFailed, 0},
    {MessageId::FxRateListBegin, &LogonMessages::FxRateListBegin, 0},
    {MessageId::FxRateListEnd, &LogonMessages::FxRateListEnd, 0},
    {MessageId::SystemDayReply, &LogonMessages::SystemDayReply, 8},
    {MessageId::HeartBeatReply, &LogonMessages::HeartBeatReply, 0},
    {MessageId::ContractInfoListEnd, &LogonMessages::ContractInfoListEnd, 0},
    {MessageId::ActiveTradeListEnd, &LogonMessages::ActiveTradeListEnd, 0},
    {MessageId::ActiveOrderListEnd, &LogonMessages::ActiveOrderListEnd, 0},
    {MessageId::OpenPositionListEnd, &LogonMessages::OpenPositionListEnd, 0},
    {MessageId::OrderApprovalListEnd, &LogonMessages::OrderApprovalListEnd, 0},
};

// The reload after a lost link runs exactly while both flags are set.
bool isReloading()
{
    return g_Reconnecting && g_InitialDataLoaded;
}

// A reconnect tick left over from an earlier lost link would close the new link and run
// the download's lists a second time into the record sets.
void stopReconnecting()
{
    mainWindow().tmrReConnect->setEnabled(false);
}

enum class Sent { Logon, ReLogon };

// A logon reply answers the logon or re-logon sent on this link, of its own kind, once; one
// that nobody asked for (or a second one) would run the download again over what is held,
// and a logon's refusal taken for a re-logon's would end the reconnection with the lists
// emptied.
bool answersAWaitingLogon(Sent answering)
{
    // The reader sends a re-logon once the user has logged on (UnitReader::sendLogon).
    const Sent sent = g_HasLoggedOn ? Sent::ReLogon : Sent::Logon;
    if (!g_LogonAwaited || sent != answering)
        return false;
    g_LogonAwaited = false;
    return true;
}

void stopLogonTimeOut()
{
    Forms().get<frmLogin>().TmrLogin->setEnabled(false);
}

void showWorkingWindows()
{
    Forms().show<frmPriceFeed>();
    Forms().show<frmViewTraders>();
    Forms().show<frmViewOrders>();
    Forms().show<frmViewAllOpenPos>();
    // Loading the list builds one rate-monitor window per contract; the list itself stays hidden.
    Forms().show<frmRateMonList>();
    Forms().hide<frmRateMonList>();
}

} // namespace

std::function<void()> &LogonMessages::workingWindowsOpener()
{
    static std::function<void()> opener = showWorkingWindows;
    return opener;
}

std::span<const InboundRoute> LogonMessages::routes()
{
    return logonRoutes;
}

void LogonMessages::LogonAccepted(const FieldReader &)
{
    if (!answersAWaitingLogon(Sent::Logon))
        return;
    stopReconnecting();
    g_LoggedOn = true;
    g_HasLoggedOn = true;
    Forms().show<frmLoading>();
    stopLogonTimeOut();
    frmLogin &login = Forms().get<frmLogin>();
    login.cmdOK->setEnabled(false);
    login.Hide();
    mainWindow().startHeartBeat();
    CAction::Act_Init_Setting();
    CAction::Act_Init_Request();
    mainWindow().showLinkPicture(LinkPicture::Up);
}

void LogonMessages::LogonFailed(const FieldReader &)
{
    if (!answersAWaitingLogon(Sent::Logon))
        return;
    g_LoggedOn = false;
    stopLogonTimeOut();
    stopReconnecting();
    if (SocketControl *socket = MainSocket::get())
        socket->Close();
    MsgBox::Show(QStringLiteral("Logon Failed"), QStringLiteral("Velmora"));
}

void LogonMessages::ReLogonAccepted(const FieldReader &)
{
    if (!answersAWaitingLogon(Sent::ReLogon))
        return;
    stopReconnecting();
    frmMsgbox::showMessage(G_ReturnWords(QStringLiteral("M147")));
    CAction::Act_Init_ReConnect();
}

void LogonMessages::ReLogonFailed(const FieldReader &)
{
    if (!answersAWaitingLogon(Sent::ReLogon))
        return;
    MsgBox::Show(QStringLiteral("Relogin Fail"));
}

void LogonMessages::FxRateListBegin(const FieldReader &)
{
    if (!DownloadChain::awaits(MessageId::FxRateListEnd))
        return;
    // The reload's rate records do not register pages, so emptying here would lose the
    // user's page arrangement until the next logon.
    if (isReloading())
        return;
    CMsgHandler().InitializeDictionary(g_RateMonPageDict);
}

void LogonMessages::FxRateListEnd(const FieldReader &)
{
    if (!DownloadChain::takes(MessageId::FxRateListEnd))
        return;
    if (isReloading()) {
        DownloadChain::await(MessageId::ActiveTradeListEnd);
        CMsgSender().SendActiveTradeRecoveryRequest(); // the reload skips the server parameters
    } else {
        DownloadChain::await(MessageId::SystemInfoListEnd);
        CMsgSender().SendSystemInfoRequest();
    }
}

void LogonMessages::SystemDayReply(const FieldReader &body)
{
    if (!DownloadChain::awaits(MessageId::SystemDayReply))
        return;
    // A date that does not convert fails the reply before the end is taken, so the download
    // waits for a later reply instead of hanging.
    const QDateTime serverTime = body.oleDate(0);
    DownloadChain::takes(MessageId::SystemDayReply);
    g_InitialDataLoaded = true;
    // A window that fails to show must not leave the download unfinished: the quote mode
    // and the reconnecting flag are settled first, then the failure is reported.
    std::exception_ptr failure;
    try {
        CAction::Act_CalTimeDifferent(serverTime);
        CAction::Act_AfterGetInitDataLoadViewForm_Main();
        Forms().unload<frmLoading>();
        CAction::Act_AfterGetInitDataAllowMenu_Main();
        workingWindowsOpener()();
    } catch (...) {
        failure = std::current_exception();
    }
    g_QuoteMode = QStringLiteral("Nothing");
    g_Reconnecting = false;
    if (failure)
        std::rethrow_exception(failure);
}

void LogonMessages::HeartBeatReply(const FieldReader &)
{
    g_HeartBeatCount = 0;
}

void LogonMessages::ContractInfoListEnd(const FieldReader &)
{
    if (!DownloadChain::takes(MessageId::ContractInfoListEnd))
        return;
    DownloadChain::await(MessageId::FxRateListEnd);
    CMsgSender().SendFxPriceRequest();
}

void LogonMessages::ActiveTradeListEnd(const FieldReader &)
{
    if (!DownloadChain::takes(MessageId::ActiveTradeListEnd))
        return;
    DownloadChain::await(MessageId::ActiveOrderListEnd);
    CMsgSender().SendActiveOrderRecoveryRequest();
}

void LogonMessages::ActiveOrderListEnd(const FieldReader &)
{
    if (!DownloadChain::takes(MessageId::ActiveOrderListEnd))
        return;
    DownloadChain::await(MessageId::OpenPositionListEnd);
    CMsgSender().SendOpenPositionsRecoveryRequest();
}

void LogonMessages::OpenPositionListEnd(const FieldReader &)
{
    if (!DownloadChain::takes(MessageId::OpenPositionListEnd))
        return;
    DownloadChain::await(MessageId::OrderApprovalListEnd);
    CMsgSender().SendOrderApprovalRequest();
}

void LogonMessages::OrderApprovalListEnd(const FieldReader &)
{
    if (!DownloadChain::takes(MessageId::OrderApprovalListEnd))
        return;
    if (isReloading()) {
        CAction::Act_InitTypeOneEnd_ReConnect();
    } else {
        DownloadChain::await(MessageId::SystemDayReply);
        CMsgSender().SendSystemDayRequest();
    }
}
