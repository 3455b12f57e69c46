#include <gtest/gtest.h>

#include <QByteArray>
#include <QPushButton>

#include "InboundFixture.h"
#include "blotters/frmViewAllOpenPos.h"
#include "blotters/frmViewOrders.h"
#include "blotters/frmViewTraders.h"
#include "connection/frmLoading.h"
#include "connection/frmLogin.h"
#include "connection/frmMain.h"
#include "core/CContractInfo.h"
#include "platform/MenuRegistry.h"
#include "connection/frmMsgbox.h"
#include "core/CoreTestSupport.h"
#include "core/Global.h"
#include "dealing/frmPriceFeed.h"
#include "inbound/DownloadChain.h"
#include "inbound/LogonMessages.h"
#include "platform/FormRegistry.h"
#include "platform/NaiveDateTime.h"
#include "platform/OleDate.h"
#include "support/ScopedTimeZone.h"
#include "platform/PlainLabel.h"
#include "platform/Timer.h"
#include "platform/RuntimeError.h"
#include "portfolio/frmRateMonList.h"

namespace {

const QDateTime serverTime(QDate(2024, 3, 15), QTime(9, 42, 37)); // 90 s ahead of the fixed clock

QByteArray contract(const char *code)
{
    return PackedBody(155).bytes(0, code).int32(50, 4).data();
}

QByteArray systemDay(const QDateTime &at)
{
    // 2024-03-15 09:42:37 as an OLE date: 45366 days and the time of day.
    const double days = 45366.0 + QTime(0, 0).msecsTo(at.time()) / 86400000.0;
    return PackedBody(8).real(0, days).data();
}

void logOnAsAfterALostLink()
{
    g_HasLoggedOn = true;
    g_InitialDataLoaded = true;
    g_Reconnecting = true;
    g_ServerTimeOffset = QStringLiteral("42");
    g_ContractDict.Add(QStringLiteral("EURUSD"), std::make_shared<CContractInfo>());
    g_SystemInfoDict.Set(QStringLiteral("DayEndTime"), QStringLiteral("05:00"));
    g_RateMonPageDict.Set(QStringLiteral("EURUSD"), QStringLiteral("2"));
}

class DownloadChainTest : public InboundFixture
{
protected:
    template<typename T> bool isShown()
    {
        const T *window = forms.registry().template find<T>();
        return window && window->Visible();
    }

    // The reply to the logon the reader sends as the link opens: a re-logon once logged on.
    void answerLogon(MessageId reply)
    {
        const bool reLogon = reply == MessageId::ReLogonAccepted || reply == MessageId::ReLogonFailed;
        g_HasLoggedOn = reLogon;
        reader.Winsock1_Connect();
        ASSERT_EQ(takeRequests(), QStringList {reLogon ? "ReLogonToServer" : "LogonToServer"});
        receive(reply);
    }
};

TEST_F(DownloadChainTest, TheStartUpDownloadRunsToItsEnd)
{
    // Left over from an earlier logon: a contract (kept for the run) and from a link lost
    // before this logon, a running reconnect timer.
    g_ContractDict.Add(QStringLiteral("OLD"), std::make_shared<CContractInfo>());
    mainWindow->tmrReConnect->setEnabled(true);
    g_RateMonPageDict.Set(QStringLiteral("EURUSD"), QStringLiteral("3"));
    g_Reconnecting = true;

    answerLogon(MessageId::LogonAccepted);
    EXPECT_TRUE(g_LoggedOn);
    EXPECT_TRUE(g_HasLoggedOn);
    EXPECT_TRUE(isShown<frmLoading>());
    const frmLogin &login = forms.registry().get<frmLogin>();
    EXPECT_FALSE(login.TmrLogin->isEnabled());
    EXPECT_FALSE(login.cmdOK->isEnabled());
    EXPECT_FALSE(login.Visible());
    EXPECT_TRUE(mainWindow->tmrHeartBeat->isEnabled());
    EXPECT_EQ(mainWindow->tmrHeartBeat->interval(), 10000);
    EXPECT_FALSE(mainWindow->tmrReConnect->isEnabled());
    // The per-logon settings: prices held until the board loads, order approval hidden.
    EXPECT_EQ(g_NextPosNum, 1);
    EXPECT_EQ(g_PriceUpdateMode, QStringLiteral("S"));
    EXPECT_FALSE(mainWindow->menus->Visible(QStringLiteral("mnuOrderApproval")));

    receive(MessageId::ContractInfoRecord, contract("EURUSD"));
    receive(MessageId::ContractInfoRecord, contract("USDJPY"));
    receive(MessageId::ContractInfoListEnd);
    receive(MessageId::FxRateListBegin);
    EXPECT_EQ(g_RateMonPageDict.Count(), 0);
    receive(MessageId::FxRateListEnd);
    receive(MessageId::SystemInfoListBegin);
    receive(MessageId::SystemInfoRecord, PackedBody(50).bytes(0, "DayEndTime").bytes(30, "05:00").data());
    receive(MessageId::SystemInfoListEnd);
    receive(MessageId::ActiveTradeListEnd);
    receive(MessageId::ActiveOrderListEnd);
    receive(MessageId::OpenPositionListEnd);
    receive(MessageId::OrderApprovalListEnd);
    EXPECT_FALSE(g_InitialDataLoaded);
    receive(MessageId::SystemDayReply, systemDay(serverTime));

    EXPECT_EQ(takeRequests(),
        (QStringList {"ContractInfoRequest", "FxPriceRequest", "SystemInfoRequest", "ActiveTradeRecoveryRequest",
            "ActiveOrderRecoveryRequest", "OpenPositionsRecoveryRequest", "OrderApprovalRequest", "SystemDayRequest"}));
    EXPECT_EQ(g_ContractDict.Keys(), (QStringList {"OLD", "EURUSD", "USDJPY"}));
    EXPECT_EQ(g_SystemInfoDict.Item(QStringLiteral("DayEndTime")), QStringLiteral("05:00"));

    // The end of the download.
    EXPECT_TRUE(g_InitialDataLoaded);
    EXPECT_EQ(g_ServerTimeOffset, QStringLiteral("90"));
    EXPECT_TRUE(mainWindow->menus->Enabled(QStringLiteral("mnuRatePrice")));
    EXPECT_FALSE(mainWindow->menus->Enabled(QStringLiteral("mnuLogin")));
    EXPECT_FALSE(forms.registry().isLoaded<frmLoading>());
    EXPECT_TRUE(isShown<frmPriceFeed>());
    EXPECT_TRUE(isShown<frmViewTraders>());
    EXPECT_TRUE(isShown<frmViewOrders>());
    EXPECT_TRUE(isShown<frmViewAllOpenPos>());
    EXPECT_TRUE(forms.registry().isLoaded<frmRateMonList>());
    EXPECT_FALSE(isShown<frmRateMonList>());
    EXPECT_EQ(g_QuoteMode, QStringLiteral("Nothing"));
    EXPECT_FALSE(g_Reconnecting);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(DownloadChainTest, TheReloadAfterALostLinkAsksOnlyForTheActiveLists)
{
    logOnAsAfterALostLink();
    mainWindow->tmrReConnect->setEnabled(true);

    answerLogon(MessageId::ReLogonAccepted);
    EXPECT_FALSE(mainWindow->tmrReConnect->isEnabled());
    EXPECT_TRUE(isShown<frmMsgbox>());
    EXPECT_EQ(forms.registry().get<frmMsgbox>().txtMsg->Caption(), G_ReturnWords(QStringLiteral("M147")));

    receive(MessageId::FxRateListBegin);
    receive(MessageId::FxRateListEnd);
    receive(MessageId::ActiveTradeListEnd);
    receive(MessageId::ActiveOrderListEnd);
    receive(MessageId::OpenPositionListEnd);
    EXPECT_TRUE(g_Reconnecting);
    receive(MessageId::OrderApprovalListEnd);

    EXPECT_EQ(takeRequests(),
        (QStringList {"FxPriceRequest", "ActiveTradeRecoveryRequest", "ActiveOrderRecoveryRequest",
            "OpenPositionsRecoveryRequest", "OrderApprovalRequest"}));
    EXPECT_TRUE(g_LoggedOn);
    EXPECT_EQ(g_PriceUpdateMode, QStringLiteral("A"));
    EXPECT_TRUE(mainWindow->tmrHeartBeat->isEnabled());
    EXPECT_FALSE(g_Reconnecting);
    EXPECT_FALSE(forms.registry().isLoaded<frmLoading>());
    EXPECT_EQ(g_ContractDict.Keys(), QStringList {"EURUSD"});
    EXPECT_EQ(g_SystemInfoDict.Item(QStringLiteral("DayEndTime")), QStringLiteral("05:00"));
    EXPECT_EQ(g_ServerTimeOffset, QStringLiteral("42"));
    // The user's rate-monitor pages survive the reload.
    EXPECT_EQ(g_RateMonPageDict.Item(QStringLiteral("EURUSD")), QStringLiteral("2"));
    EXPECT_EQ(boxes.texts(), QStringList());
}

TEST_F(DownloadChainTest, AReLogonBeforeTheDownloadFinishedRunsTheWholeDownloadAgain)
{
    logOnAsAfterALostLink();
    g_InitialDataLoaded = false;

    answerLogon(MessageId::ReLogonAccepted);

    EXPECT_EQ(takeRequests(), QStringList {"ContractInfoRequest"});
    EXPECT_EQ(g_ContractDict.Keys(), QStringList {"EURUSD"});
}

// The contracts stay for the whole run, whatever logon reply comes: a definition filed once
// is never replaced by a later download's record of the same code.
TEST_F(DownloadChainTest, NoLogonReplyForgetsTheContracts)
{
    for (const MessageId reply : {MessageId::LogonAccepted, MessageId::ReLogonAccepted}) {
        SCOPED_TRACE(static_cast<int>(reply));
        g_ContractDict.RemoveAll();
        receive(MessageId::ContractInfoRecord, contract("EURUSD"));
        g_InitialDataLoaded = false;

        answerLogon(reply);
        // Taken as the answer: the whole download starts again.
        EXPECT_EQ(takeRequests(), QStringList {"ContractInfoRequest"});
        receive(MessageId::ContractInfoRecord, PackedBody(155).bytes(0, "EURUSD").int32(50, 2).data());

        ASSERT_EQ(g_ContractDict.Keys(), QStringList {"EURUSD"});
        EXPECT_EQ(g_ContractDict.Item(QStringLiteral("EURUSD"))->DecimalPlace(), 4);
    }
    EXPECT_EQ(boxes.count(), 0);
}

// Which way the chain goes at the two branching end messages, by the two flags.
TEST_F(DownloadChainTest, TheRateListEndAndTheOrderApprovalEndFollowTheTwoFlags)
{
    const struct
    {
        bool reconnecting;
        bool loaded;
        const char *afterRates;
        const char *afterApprovals;
        bool pagesKept;
    } cases[] = {
        {false, false, "SystemInfoRequest", "SystemDayRequest", false},
        {true, false, "SystemInfoRequest", "SystemDayRequest", false},
        {false, true, "SystemInfoRequest", "SystemDayRequest", false},
        {true, true, "ActiveTradeRecoveryRequest", "", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "reconnecting " << c.reconnecting << ", loaded " << c.loaded);
        g_Reconnecting = c.reconnecting;
        g_InitialDataLoaded = c.loaded;
        g_RateMonPageDict.Set(QStringLiteral("EURUSD"), QStringLiteral("1"));

        DownloadChain::await(MessageId::FxRateListEnd);
        receive(MessageId::FxRateListBegin);
        EXPECT_EQ(g_RateMonPageDict.Count(), c.pagesKept ? 1 : 0);
        receive(MessageId::FxRateListEnd);
        EXPECT_EQ(takeRequests(), QStringList {QString::fromLatin1(c.afterRates)});

        DownloadChain::await(MessageId::OrderApprovalListEnd);
        receive(MessageId::OrderApprovalListEnd);
        const bool reloadEnds = QByteArray(c.afterApprovals).isEmpty();
        EXPECT_EQ(takeRequests(), reloadEnds ? QStringList() : QStringList {QString::fromLatin1(c.afterApprovals)});
        EXPECT_EQ(g_Reconnecting, !reloadEnds && c.reconnecting); // the end of the reload clears it
    }
}

TEST_F(DownloadChainTest, ARefusedLogonClosesTheLinkAndStopsEveryRetry)
{
    mainWindow->tmrReConnect->setEnabled(true);
    forms.registry().get<frmLogin>().TmrLogin->setEnabled(true);
    g_LoggedOn = true;

    answerLogon(MessageId::LogonFailed);

    EXPECT_FALSE(g_LoggedOn);
    EXPECT_FALSE(forms.registry().get<frmLogin>().TmrLogin->isEnabled());
    EXPECT_FALSE(mainWindow->tmrReConnect->isEnabled());
    EXPECT_EQ(socket.State(), SocketControl::ClosedState);
    EXPECT_EQ(boxes.texts(), QStringList {"Logon Failed"});
    EXPECT_EQ(boxes.titles(), QStringList {"Velmora"});
}

TEST_F(DownloadChainTest, ARefusedReLogonLeavesTheReconnectTimerRunning)
{
    mainWindow->tmrReConnect->setEnabled(true);
    answerLogon(MessageId::ReLogonFailed);
    EXPECT_TRUE(mainWindow->tmrReConnect->isEnabled());
    EXPECT_EQ(boxes.texts(), QStringList {"Relogin Fail"});
    EXPECT_EQ(takeRequests(), QStringList());
}

TEST_F(DownloadChainTest, AHeartBeatReplyStartsTheCountAgain)
{
    for (const int count : {0, 3}) {
        g_HeartBeatCount = count;
        receive(MessageId::HeartBeatReply);
        EXPECT_EQ(g_HeartBeatCount, 0);
    }
}

// The offset is the server's clock minus the local one: a day order's expiry is the server's
// day, so a wrong sign moves it by twice the difference. Both clocks count whole seconds, so
// the milliseconds of either never take a second off the offset.
TEST_F(DownloadChainTest, TheServerClockOffsetHasTheSignOfTheServersLead)
{
    const QDateTime local = Clock::now();
    const QDateTime localWithMs = local.addMSecs(700); // 09:41:07.700
    const struct
    {
        const char *name;
        QDateTime local;
        QDateTime server;
        const char *offset;
    } cases[] = {
        {"ahead", local, local.addSecs(90), "90"},
        {"behind", local, local.addSecs(-1800), "-1800"},
        {"behind, on the day before", local, QDateTime(QDate(2024, 3, 14), QTime(23, 0)), "-38467"},
        {"the same second", local, local.addMSecs(400), "0"},
        {"ahead of a local clock with milliseconds", localWithMs, local.addSecs(5), "5"},
        {"behind, with milliseconds on the server", local, local.addMSecs(-4700), "-5"},
        {"ahead, into the server's next day", NaiveDateTime::of(QDate(2024, 3, 15), QTime(23, 59, 54, 700)),
            NaiveDateTime::of(QDate(2024, 3, 16)), "6"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        clock.set(c.local);
        g_ServerTimeOffset = QStringLiteral("42");
        DownloadChain::await(MessageId::SystemDayReply);
        receive(MessageId::SystemDayReply, PackedBody(8).real(0, OleDate::fromDateTime(c.server)).data());
        EXPECT_EQ(g_ServerTimeOffset, QString::fromLatin1(c.offset));
        EXPECT_EQ(NaiveDateTime::toTheSecond(G_CalSystemTime()), NaiveDateTime::toTheSecond(c.server));
        EXPECT_EQ(G_CalSystemDate().date(), c.server.date());
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(DownloadChainTest, AServerClockInTheLocalSpringForwardGapIsTakenAsItReads)
{
    const ScopedTimeZone london("Europe/London");
    clock.set(NaiveDateTime::of(QDate(2024, 3, 31), QTime(0, 59, 30)));
    const QDateTime server = NaiveDateTime::of(QDate(2024, 3, 31), QTime(1, 30));
    DownloadChain::await(MessageId::SystemDayReply);
    receive(MessageId::SystemDayReply, PackedBody(8).real(0, OleDate::fromDateTime(server)).data());
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(g_ServerTimeOffset, QStringLiteral("1830"));
    EXPECT_EQ(G_CalSystemTime(), server);
}

// A reply a byte short puts the stream out of step: the link breaks before any step.
TEST_F(DownloadChainTest, AShortServerClockBreaksTheLinkBeforeAnyStep)
{
    answerLogon(MessageId::LogonAccepted);
    DownloadChain::await(MessageId::SystemDayReply);
    receive(MessageId::SystemDayReply, systemDay(serverTime).left(7));

    EXPECT_EQ(takeLinkBreaks(), 1);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_FALSE(g_InitialDataLoaded);
    EXPECT_TRUE(isShown<frmLoading>());
}

// A window that fails to show leaves the download finished all the same: the box comes
// only after the quote mode and the reconnecting flag are settled.
TEST_F(DownloadChainTest, AFailingWindowStillEndsTheDownload)
{
    LogonMessages::workingWindowsOpener()
        = [] { throw RuntimeError(RuntimeError::Kind::Io, QStringLiteral("window failed to load")); };
    g_Reconnecting = true;
    bool reconnectingWhenReported = true;
    QString quoteModeWhenReported;
    boxes.onShow([&](const QString &) {
        reconnectingWhenReported = g_Reconnecting;
        quoteModeWhenReported = g_QuoteMode;
    });

    DownloadChain::await(MessageId::SystemDayReply);
    receive(MessageId::SystemDayReply, systemDay(serverTime));

    EXPECT_EQ(boxes.texts(), QStringList {dispatcherBox(84)});
    EXPECT_FALSE(reconnectingWhenReported);
    EXPECT_EQ(quoteModeWhenReported, QStringLiteral("Nothing"));
    EXPECT_TRUE(g_InitialDataLoaded);
}

// The reader hands on a unit of an id that no handler takes only with no body (a body on
// such an id breaks the link). It does nothing: no box, no request, the store and the
// download as they were, the link up and the reader in step for the next unit.
TEST_F(DownloadChainTest, AUnitOnAnIdNoHandlerTakesChangesNothing)
{
    DownloadChain::await(MessageId::ContractInfoListEnd);
    receive(MessageId::ContractInfoRecord, contract("EURUSD"));
    const int rowCounter = g_NextPosNum;

    for (const int id : {0, 100, 1574, 32767})
        receive(id, QByteArray());

    EXPECT_EQ(takeLinkBreaks(), 0);
    EXPECT_EQ(socket.State(), SocketControl::ConnectedState);
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(takeRequests(), QStringList());
    EXPECT_EQ(g_ContractDict.Keys(), QStringList {"EURUSD"});
    EXPECT_EQ(g_RateDict.Count() + g_SystemInfoDict.Count() + g_RateMonPageDict.Count(), 0);
    EXPECT_EQ(g_NextPosNum, rowCounter);
    EXPECT_FALSE(g_InitialDataLoaded);

    // The download still awaits the contract list's end, and the reader takes it.
    receive(MessageId::ContractInfoListEnd);
    EXPECT_EQ(takeRequests(), QStringList {"FxPriceRequest"});
}

// Units that arrive together are handled one after the other, each from its own bytes.
TEST_F(DownloadChainTest, UnitsOfOneArrivalAreHandledInOrder)
{
    DownloadChain::await(MessageId::ContractInfoListEnd);
    socket.feed(
        unitBytes(1572, contract("EURUSD")) + unitBytes(1572, contract("USDJPY")) + unitBytes(1573, QByteArray()));
    EXPECT_EQ(g_ContractDict.Keys(), (QStringList {"EURUSD", "USDJPY"}));
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(takeRequests(), QStringList {"FxPriceRequest"});
}

// Each end of the chain answers one request: a stray end while live, or one that comes
// twice, asks for nothing, so no list is brought a second time over what is held.
TEST_F(DownloadChainTest, AListEndNobodyAskedForChangesNothing)
{
    g_InitialDataLoaded = true;
    g_RateMonPageDict.Set(QStringLiteral("EURUSD"), QStringLiteral("1"));
    const MessageId ends[] = {MessageId::ContractInfoListEnd, MessageId::FxRateListBegin, MessageId::FxRateListEnd,
        MessageId::SystemInfoListEnd, MessageId::ActiveTradeListEnd, MessageId::ActiveOrderListEnd,
        MessageId::OpenPositionListEnd, MessageId::OrderApprovalListEnd};
    for (const MessageId end : ends)
        receive(end);
    receive(MessageId::SystemDayReply, systemDay(serverTime));
    EXPECT_EQ(takeRequests(), QStringList());
    EXPECT_EQ(g_RateMonPageDict.Count(), 1);
    EXPECT_EQ(boxes.count(), 0);

    DownloadChain::await(MessageId::ActiveTradeListEnd);
    receive(MessageId::ActiveTradeListEnd);
    receive(MessageId::ActiveTradeListEnd);
    EXPECT_EQ(takeRequests(), QStringList {QStringLiteral("ActiveOrderRecoveryRequest")});
}

// A server clock that does not convert is reported and leaves the download waiting for a
// later reply, which ends it.
TEST_F(DownloadChainTest, AnUnreadableServerClockLeavesTheDownloadWaitingForTheNextReply)
{
    answerLogon(MessageId::LogonAccepted);
    DownloadChain::await(MessageId::SystemDayReply);
    for (const double unreadable : {qQNaN(), 3.0e6, -7.0e5}) {
        SCOPED_TRACE(unreadable);
        boxes.clear();
        receive(MessageId::SystemDayReply, PackedBody(8).real(0, unreadable).data());
        EXPECT_EQ(boxes.texts(), QStringList {dispatcherBox(84)});
        EXPECT_FALSE(g_InitialDataLoaded);
        EXPECT_TRUE(isShown<frmLoading>());
        EXPECT_FALSE(isShown<frmPriceFeed>());
    }

    boxes.clear();
    receive(MessageId::SystemDayReply, systemDay(serverTime));
    EXPECT_TRUE(g_InitialDataLoaded);
    EXPECT_EQ(g_ServerTimeOffset, QStringLiteral("90"));
    EXPECT_FALSE(forms.registry().isLoaded<frmLoading>());
    EXPECT_TRUE(isShown<frmPriceFeed>());
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(takeLinkBreaks(), 0);

    // Taken once: a repeated reply changes nothing.
    EXPECT_FALSE(DownloadChain::awaits(MessageId::SystemDayReply));
}

} // namespace
