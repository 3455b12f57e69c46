// Stand-ins until the main window and its procedures are built.
#include "connection/ConnectionStandIns.h"

#include "app/CAction.h"
#include "connection/CMsgSender.h"
#include "core/CPosChange.h"
#include "core/Global.h"
#include "platform/Clock.h"

// The names of the procedures below in call order, in one list that lasts the program's life;
// nothing here clears it.
QStringList &recordedConnectionCalls()
{
    static QStringList calls;
    return calls;
}

void ConnectionActions::Act_Init_Setting()
{
    recordedConnectionCalls().append(QStringLiteral("Act_Init_Setting"));
    g_NextPosNum = 1;
    g_PriceUpdateMode = QStringLiteral("S");
    g_AddTradeOpen = false;
    g_AddOrderOpen = false;
}

void ConnectionActions::Act_Init_Request()
{
    recordedConnectionCalls().append(QStringLiteral("Act_Init_Request"));
    CMsgSender().SendContractInfoRequest();
}

void ConnectionActions::Act_Init_ReConnect()
{
    recordedConnectionCalls().append(QStringLiteral("Act_Init_ReConnect"));
    g_PriceUpdateMode = QStringLiteral("A");
    g_LoggedOn = true;
    g_HasLoggedOn = true;
    // The same two branches as the full procedure, without the heartbeat, loading window, logon
    // dialog or download waits.
    if (g_InitialDataLoaded) {
        CMsgSender().SendFxPriceRequest();
        return;
    }
    Act_Init_Setting();
    Act_Init_Request();
}

void ConnectionActions::Act_CalTimeDifferent(const QDateTime &ServerDateTime)
{
    recordedConnectionCalls().append(QStringLiteral("Act_CalTimeDifferent"));
    // Unlike the full procedure, sub-second parts are not cut off first and an invalid server time
    // is not rejected.
    g_ServerTimeOffset = QString::number(Clock::now().secsTo(ServerDateTime));
}

void ConnectionActions::Act_InitTypeOneEnd_ReConnect()
{
    recordedConnectionCalls().append(QStringLiteral("Act_InitTypeOneEnd_ReConnect"));
    g_Reconnecting = false;
}

