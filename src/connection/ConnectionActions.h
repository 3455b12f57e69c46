#pragma once

#include <QDateTime>
#include <QString>

class CPosChange;
class frmChangePassword;
class frmLogin;
class frmMain;

// The procedures of the main window, the logon, the word files and the small message
// windows, reached as CAction::... They keep no state; each traps its errors with the
// standard box naming CAction.
struct ConnectionActions
{
    // Logged-out menus, then the logon dialog.
    static void Act_MidiLoadAllowMenu_Main();
    // The menus once the start-up download has finished.
    static void Act_AfterGetInitDataAllowMenu_Main();
    // Loads the five view windows hidden.
    static void Act_AfterGetInitDataLoadViewForm_Main();
    // Every menu entry of passForm takes its word in the loaded language.
    static void Act_InitMenuWords_frmMain(frmMain &passForm);

    // Reads login.txt at start-up: connect site, first connection values, last user name.
    static void Act_LoginIniLoad();

    // g_WordFileName from the dialog's language option.
    static void Act_CheckLang_frmLogin(frmLogin &passForm);
    // Empties the word table and fills it from passFile.
    static void Act_ReadFile_Lang(const QString &passFile);

    // Shows the position-change reminder for the record's order number.
    static void Act_PosChangeReminder(const CPosChange &tmpPosChange);

    // Per-logon settings: board-row counter 1, price updates held, menu words.
    static void Act_Init_Setting();
    // Sends ContractInfoRequest, the first request of the start-up download.
    static void Act_Init_Request();
    // The re-logon accepted: the reload, or the whole download when it had not finished.
    static void Act_Init_ReConnect();
    // g_ServerTimeOffset: whole seconds from the local clock to the server's.
    static void Act_CalTimeDifferent(const QDateTime &ServerDateTime);
    // The end of the reload after a lost link: blotters rebuilt, greyed controls back.
    static void Act_InitTypeOneEnd_ReConnect();
    // The link-lost clean-up, by whether the start-up download had finished.
    static void Act_ClearUp_ReConnect();
    // Ends the link: timers off, socket closed, the logon dialog ready for a new logon.
    static void Act_Disconnect();
    // Empties the store, unloads the working windows and returns to the logged-out menus.
    static void Act_DisConnectCloseRSClosefrm_Main();

    // The change-of-password dialog's OK: the checks, then the request with both digests.
    static void Act_CheckPassword(frmChangePassword &tmpChangePassword);
};
