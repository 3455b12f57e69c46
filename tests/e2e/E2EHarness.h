#pragma once

#include <functional>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>

#include "DealingSim.h"
#include "platform/Forms.h"
#include "support/MsgBoxRecorder.h"

class FlexGrid;
class frmAddTrade;
class frmLogin;
class frmMain;

// The real client against the dealing sim over loopback: the program's folder is a copy of
// the shipped data with login.txt pointing at the sim, the main window starts as the program
// starts it, with a real socket, and the user works the logon dialog through its widgets.
// Boxes are recorded; every wait is bounded.
class E2EHarness : public ::testing::Test
{
protected:
    enum class Route { Direct, ThroughProxy };

    E2EHarness();
    ~E2EHarness() override;

    // A reload restores what a lost link held, so a test could pass over a link that broke
    // unseen: each test expects the connections its logons made and no lost link, unless it
    // takes the breaks and reconnections it caused.
    void TearDown() override;
    // The times since the last call that the client lost its link and started reconnecting:
    // its reader broke the link, or the socket reported it aborted or reset.
    int takeLinkBreaks() { return std::exchange(m_linkBreaks, 0); }
    // The connections the sim accepted since the last call beyond those logOn made.
    int takeReconnections();

    // The sim on a free loopback port with the shipped demo scenario or the one given.
    // False, with the reason reported as a test failure, when it cannot start.
    bool startServer(Route route = Route::Direct);
    bool startServer(const QJsonObject &scenario, Route route = Route::Direct);

    // login.txt points the demo site at the sim, through the proxy or not; then the main
    // window is built, loaded and shown, which shows the logon dialog.
    void startClient(Route route = Route::Direct);

    // Types the user and the password, picks the language ("E", "S", "T") and presses OK.
    void logOn(const QString &user, const QString &password, const QString &language = QStringLiteral("E"));
    // Server, client and the demo user's logon, then waits until live.
    bool startLive(Route route = Route::Direct);

    // What the user sees once the download has ended: data loaded, the menus of a logged-on
    // user, the price board shown with a row for every contract.
    bool isLive() const;
    bool waitUntilLive(int timeoutMs = 5000);
    // Runs the event loop until done() holds or the time is up; returns done().
    static bool waitFor(const std::function<bool()> &done, int timeoutMs = 5000);

    frmMain &mainWindow() const;
    frmLogin &login() const;
    bool menuEnabled(const QString &name) const;

    // The shown price board's grid or nullptr; a contract's row (0 when none) and its cells.
    static FlexGrid *priceBoard();
    static int priceBoardRow(const QString &contract);
    static QString priceBoardText(const QString &contract, int col);

    // The first row (from 1) whose cell in col holds the text once cleaned, or 0.
    static int gridRow(const FlexGrid &grid, int col, const QString &text);
    // Clicks a cell and double-clicks it, as a user does, so the grid's row follows.
    static void doubleClickCell(FlexGrid &grid, int row, int col);
    // Opens the deal ticket from the board's row of `contract`, asks for a quote of `lots` and
    // waits until the ask can be dealt on; the ticket, or nullptr when none opened or no quote came.
    static frmAddTrade *quotedTicket(const QString &contract, const QString &lots);
    // What the shared message window shows, or empty while it is hidden.
    static QString sharedMessage();

    // The program's folder and its settings.
    QString programFile(const QString &relative) const;
    void writeLoginSetting(const QString &section, const QString &key, const QString &value) const;

    static QString demoUser() { return QStringLiteral("demo"); }
    static QString demoPassword() { return QStringLiteral("demo12"); }

    // The price board's columns that tests read.
    static constexpr int BoardContractCol = 0;
    static constexpr int BoardBidCol = 1;
    static constexpr int BoardAskCol = 2;

    // Members go in reverse: the window first, the server last.
    DealingSim sim;
    MsgBoxRecorder boxes;

private:
    bool listen(Route route);

    int m_linkBreaks = 0;
    int m_connectionsExpected = 0; // made by logOn and taken as reconnections
    QTemporaryDir m_folder;
    QString m_previousFolder;
    ScopedForms m_forms;
    std::unique_ptr<frmMain> m_main;
};
