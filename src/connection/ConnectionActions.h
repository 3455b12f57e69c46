#pragma once

#include <QDateTime>

class CPosChange;

// The controller procedures of the main window and the connection, reached as CAction::...
// They keep no state; each traps its errors with the standard box naming CAction.
struct ConnectionActions
{
    // Per-logon settings: board-row counter 1, price updates held, menu words.
    static void Act_Init_Setting();
    // Sends ContractInfoRequest, the first request of the start-up download.
    static void Act_Init_Request();
    // The re-logon accepted: the reload, or the whole download when it had not finished.
    static void Act_Init_ReConnect();
    // g_ServerTimeOffset: whole seconds from the local clock to the server's.
    static void Act_CalTimeDifferent(const QDateTime &ServerDateTime);
    // Loads the five view windows, hidden.
    static void Act_AfterGetInitDataLoadViewForm_Main();
    // The menu state once the start-up download has finished.
    static void Act_AfterGetInitDataAllowMenu_Main();
    // The end of the reload after a lost link.
    static void Act_InitTypeOneEnd_ReConnect();
    // Shows the position-change reminder with the order number.
    static void Act_PosChangeReminder(const CPosChange &tmpPosChange);
};
