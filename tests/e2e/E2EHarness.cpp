/*
 * Runs the real client against the dealing sim over loopback. Each test gets a temporary copy of
 * the shipped data as the program's folder, the sim on a free port, and the main window built as
 * the program builds it and logged on through the logon dialog's widgets. startLive chains
 * startServer, startClient, logOn and waitUntilLive in that order. startClient writes the sim's
 * port into login.txt, so the sim must already be listening. Lost links and extra connections are
 * counted so that TearDown can fail a test that leaves any untaken. The destructor then restores
 * the global overrides the constructor and the client changed.
 */
#include "E2EHarness.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "connection/frmLogin.h"
#include "connection/frmMain.h"
#include "connection/frmMsgbox.h"
#include "core/CContractInfo.h"
#include "core/CFxRecord.h"
#include "core/Global.h"
#include "dealing/frmAddTrade.h"
#include "dealing/frmPriceFeed.h"
#include "platform/AnsiCodec.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/MenuRegistry.h"
#include "platform/PlainLabel.h"
#include "platform/PrivateProfile.h"
#include "platform/ProgramFolder.h"
#include "platform/SocketControl.h"
#include "support/ShippedData.h"
#include "support/StoreReset.h"

namespace {

// The main window as the program builds it, counting its lost links at the two ways into
// the reconnection.
class LinkCountingMainWindow : public frmMain
{
public:
    explicit LinkCountingMainWindow(int &linkBreaks)
        : m_linkBreaks(linkBreaks)
    {
        // Other socket errors (a refused attempt) start no reconnection.
        connect(Winsock1, &SocketControl::Error, this, [this](int number) {
            if (number == SocketControl::ConnectionAborted || number == SocketControl::ConnectionReset)
                ++m_linkBreaks;
        });
    }

    // Counts the break and then runs the base class's break, so the client still goes on to
    // reconnect as it would in the program.
    void breakLink() override
    {
        ++m_linkBreaks;
        frmMain::breakLink();
    }

private:
    // Refers to the harness's counter; the harness owns both the counter and this window and
    // destroys the window first.
    int &m_linkBreaks;
};

// Hands on what is already queued, the bytes in flight on loopback included, without
// waiting for anything more; bounded, as a ticking server never runs dry.
void processPendingEvents()
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    // processEvents answers false once a round handled nothing, which ends the loop early; the
    // 100-round bound stops it when the sim keeps sending ticks.
    for (int round = 0; round < 100 && dispatcher->processEvents(QEventLoop::AllEvents); ++round) { }
}

// Maps the language code to the name of the logon dialog's radio button; any other code, "E"
// included, picks English.
const char *languageOption(const QString &language)
{
    if (language == QLatin1String("S"))
        return "optChi";
    if (language == QLatin1String("T"))
        return "optTB";
    return "optEng";
}

} // namespace

// The previous folder override is saved before anything changes, so the destructor can put it
// back. The copy is made before the override points at it, so the program only ever reads the full
// copy.
E2EHarness::E2EHarness()
    : m_previousFolder(ProgramFolder::override())
{
    resetStoreForTests();
    copyFolder(shippedDataFolder(), m_folder.path());
    ProgramFolder::setOverride(m_folder.path());
}

E2EHarness::~E2EHarness()
{
    // The main window goes first, while the test's store and folder are still in place for its
    // teardown; the global overrides are restored after it.
    m_main.reset();
    resetStoreForTests();
    AnsiCodec::setOverride(QByteArray());
    AnsiCodec::setLanguage(QStringLiteral("E"));
    ProgramFolder::setOverride(m_previousFolder);
}

void E2EHarness::TearDown()
{
    // Drains what is already queued so that breaks caused by the test's last steps are counted
    // before the checks.
    processPendingEvents();
    EXPECT_EQ(takeLinkBreaks(), 0) << "the link broke unseen: the client lost it and started reconnecting, and "
                                      "the test does not take the breaks";
    EXPECT_EQ(takeReconnections(), 0) << "the client connected again unseen: the sim accepted connections that "
                                         "no logon made, and the test does not take the reconnections";
}

// Counts connections beyond those expected and then expects them. For example, with 3 connections
// and 1 expected it returns 2 and sets the expectation to 3, so a second call returns 0.
int E2EHarness::takeReconnections()
{
    const int reconnections = sim.connectionCount() - m_connectionsExpected;
    m_connectionsExpected += reconnections;
    return reconnections;
}

bool E2EHarness::startServer(Route route)
{
    // The demo scenario is read from the copied program folder, not from the shipped one.
    if (!sim.loadScenario(programFile(QStringLiteral("demo-scenario.json")))) {
        ADD_FAILURE() << "demo scenario: " << sim.errorString().toStdString();
        return false;
    }
    return listen(route);
}

bool E2EHarness::startServer(const QJsonObject &scenario, Route route)
{
    if (!sim.loadScenario(scenario)) {
        ADD_FAILURE() << "scenario: " << sim.errorString().toStdString();
        return false;
    }
    return listen(route);
}

bool E2EHarness::listen(Route route)
{
    sim.setLogon(route == Route::ThroughProxy ? DealingSim::Logon::ThroughProxy : DealingSim::Logon::Direct);
    // Port 0 asks for any free port, and a result of 0 is taken as failure to listen.
    if (sim.listen(0) == 0) {
        ADD_FAILURE() << "sim cannot listen: " << sim.errorString().toStdString();
        return false;
    }
    return true;
}

void E2EHarness::startClient(Route route)
{
    const QString demo = QStringLiteral("DemoConnectionSettings");
    // Choosing the demo site ("D") is what logOn later asserts through the dialog's demo option;
    // the host and port send that site to the sim.
    writeLoginSetting(QStringLiteral("ConnectSite"), QStringLiteral("Last"), QStringLiteral("D"));
    writeLoginSetting(demo, QStringLiteral("Host"), QStringLiteral("127.0.0.1"));
    writeLoginSetting(demo, QStringLiteral("Port"), QString::number(sim.port()));
    writeLoginSetting(demo, QStringLiteral("ConnectThruProxy"),
        route == Route::ThroughProxy ? QStringLiteral("1") : QStringLiteral("0"));

    // As main() starts the program, with the real socket.
    m_main = std::make_unique<LinkCountingMainWindow>(m_linkBreaks);
    // The form is loaded before it is shown, as the program starts it; showing it brings up the
    // logon dialog.
    m_main->MDIForm_Load();
    m_main->show();
}

void E2EHarness::logOn(const QString &user, const QString &password, const QString &language)
{
    frmLogin &dialog = login();
    // A failed assertion returns from this function without pressing OK, so no connection is
    // attempted.
    ASSERT_TRUE(dialog.Visible()) << "the logon dialog is not shown";
    ASSERT_TRUE(dialog.opDemo->isChecked()) << "login.txt did not choose the demo site";

    dialog.txtUserName->clear();
    QTest::keyClicks(dialog.txtUserName, user);
    dialog.txtPassword->clear();
    QTest::keyClicks(dialog.txtPassword, password);
    auto *option = dialog.findChild<QRadioButton *>(QLatin1String(languageOption(language)));
    ASSERT_NE(option, nullptr);
    QTest::mouseClick(option, Qt::LeftButton);
    ASSERT_TRUE(option->isChecked()) << "language option " << language.toStdString();
    // Counted before OK is pressed, so the connection this logon makes is never taken for a
    // reconnection, however soon it arrives.
    ++m_connectionsExpected;
    QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
}

bool E2EHarness::startLive(Route route)
{
    if (!startServer(route))
        return false;
    startClient(route);
    logOn(demoUser(), demoPassword());
    return waitUntilLive();
}

bool E2EHarness::isLive() const
{
    if (!g_InitialDataLoaded || !m_main)
        return false;
    // Each of these menus must be enabled, as they are for a logged-on user.
    for (const char *menu : {"mnuRatePrice", "mnuView", "mnuAddNewOrder", "mnuClientEnquiry", "mnuDisconnect"}) {
        if (!menuEnabled(QLatin1String(menu)))
            return false;
    }
    if (!priceBoard() || g_RateDict.Count() == 0)
        return false;
    // Every contract that has a rate must already have its own row on the board.
    for (const QString &contract : g_RateDict.Keys()) {
        if (priceBoardRow(contract) == 0)
            return false;
    }
    return true;
}

bool E2EHarness::waitUntilLive(int timeoutMs)
{
    if (waitFor([this] { return isLive(); }, timeoutMs))
        return true;
    // Reports how far the download got, so a timeout shows which condition held it back.
    ADD_FAILURE() << "not live after " << timeoutMs << " ms: data loaded " << g_InitialDataLoaded << ", contracts "
                  << g_ContractDict.Count() << ", rates " << g_RateDict.Count() << ", board "
                  << (priceBoard() ? priceBoard()->Rows() : -1) << " rows, boxes "
                  << boxes.texts().join(QStringLiteral(" | ")).toStdString();
    return false;
}

bool E2EHarness::waitFor(const std::function<bool()> &done, int timeoutMs)
{
    // qWaitFor keeps processing events between checks and answers done() as it stands when it
    // stops.
    return QTest::qWaitFor(done, timeoutMs);
}

frmMain &E2EHarness::mainWindow() const
{
    return *m_main;
}

frmLogin &E2EHarness::login() const
{
    return Forms().get<frmLogin>();
}

bool E2EHarness::menuEnabled(const QString &name) const
{
    return m_main && m_main->menus->Enabled(name);
}

FlexGrid *E2EHarness::priceBoard()
{
    frmPriceFeed *board = Forms().find<frmPriceFeed>();
    // A board that exists but is hidden counts as no board.
    return board && board->Visible() ? board->gridPriceFeed : nullptr;
}

int E2EHarness::priceBoardRow(const QString &contract)
{
    const FlexGrid *grid = priceBoard();
    if (!grid)
        return 0;
    // Starts at row 1, skipping the heading row, and compares the trimmed contract cell; 0 when
    // the board is not shown or has no row for the contract.
    for (int row = 1; row < grid->Rows(); ++row) {
        if (grid->TextMatrix(row, BoardContractCol).trimmed() == contract)
            return row;
    }
    return 0;
}

QString E2EHarness::priceBoardText(const QString &contract, int col)
{
    const int row = priceBoardRow(contract);
    return row > 0 ? priceBoard()->TextMatrix(row, col) : QString();
}

int E2EHarness::gridRow(const FlexGrid &grid, int col, const QString &text)
{
    for (int row = 1; row < grid.Rows(); ++row) {
        // Compares the cleaned cell text for equality, not containment, and answers the first
        // matching row.
        if (cleanKey(grid.TextMatrix(row, col)) == text)
            return row;
    }
    return 0;
}

void E2EHarness::doubleClickCell(FlexGrid &grid, int row, int col)
{
    // TextMatrix rows count from 1 while the view's model counts from 0, hence row - 1. The single
    // click comes first so that the grid's current row moves to the cell before the double-click
    // acts on it.
    const QPoint pos = grid.visualRect(grid.model()->index(row - 1, col)).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, pos);
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, pos);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, pos);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, pos);
}

frmAddTrade *E2EHarness::quotedTicket(const QString &contract, const QString &lots)
{
    // The ticket opens from the contract column of the shown board.
    doubleClickCell(*priceBoard(), priceBoardRow(contract), BoardContractCol);
    frmAddTrade *ticket = Forms().find<frmAddTrade>();
    if (!ticket)
        return nullptr;
    ticket->txtLots->setText(lots);
    ticket->btnRequest->click();
    // The quote counts as come only when the ask button is enabled; a ticket that closes while
    // waiting gives nullptr.
    const bool quoted
        = waitFor([ticket] { return Forms().find<frmAddTrade>() == ticket && ticket->btnAsk->isEnabled(); });
    return quoted ? ticket : nullptr;
}

QString E2EHarness::sharedMessage()
{
    const frmMsgbox *window = Forms().find<frmMsgbox>();
    // A hidden message window answers empty even if it still holds text from before.
    return window && window->Visible() ? window->txtMsg->Caption() : QString();
}

QString E2EHarness::programFile(const QString &relative) const
{
    return QDir(m_folder.path()).filePath(relative);
}

void E2EHarness::writeLoginSetting(const QString &section, const QString &key, const QString &value) const
{
    // A failed write fails the test here; in a void function the assertion returns at once.
    ASSERT_TRUE(PrivateProfile::putString(programFile(QStringLiteral("login.txt")), section, key, value));
}
