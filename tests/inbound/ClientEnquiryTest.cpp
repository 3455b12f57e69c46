// The client enquiry over the scripted socket: the window's request, the server's answer
// unit by unit, and what each page shows.
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "InboundFixture.h"
#include "app/CAction.h"
#include "core/CClientRecord.h"
#include "core/CContractInfo.h"
#include "core/CDayTradeRecord.h"
#include "core/COutstandingPosition.h"
#include "core/CoreTestSupport.h"
#include "core/Global.h"
#include "inbound/EnquiryMessages.h"
#include "connection/WordFile.h"
#include "inbound/FieldReader.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/PlainLabel.h"
#include "platform/RecordSet.h"
#include "platform/Timer.h"
#include "platform/Twips.h"
#include "portfolio/FrmClientEnquiry.h"

namespace {

// Bodies laid out byte by byte as the server sends them.
QByteArray clientInfoBody(const QByteArray &name, double balance)
{
    // A 189-byte body: the client code at 0, the name from 15 up to the HKID at 50 (35 bytes), the
    // HKID up to 75 (25 bytes), the home phone up to 95 and a one-byte field at 95, then the
    // balance as a real at 96 and its currency at 104.
    PackedBody body(189);
    body.bytes(0, "C001").bytes(15, name).bytes(50, "A123456(7)").bytes(75, "2555 0100").bytes(95, "N");
    body.real(96, balance).bytes(104, "USD");
    // Ten reals from offset 109, eight bytes apart: the last sits at 181 and ends at 189, the
    // body's size. The first is checked as profit and loss, -412.50. The last, -0.004, must show
    // as 0.00.
    const double amounts[] = {-412.5, 99587.5, 6000, 4500, 95087.5, 100210, 93587.5, 617620, 2500, -0.004};
    for (int i = 0; i < 10; ++i)
        body.real(109 + 8 * i, amounts[i]);
    return body.data();
}

QByteArray balanceBody(const QByteArray &ccy, double opening)
{
    // 109 bytes: a currency at 0, then thirteen reals at 5 + 8 × i, the last at 101 ending at 109.
    PackedBody body(109);
    body.bytes(0, ccy);
    // Real 0 carries the opening amount and each later one is -0.5 × i, so real 12 is -6.00, the
    // figure the tests expect on grid row 13 for both currencies.
    for (int i = 0; i < 13; ++i)
        body.real(5 + 8 * i, i == 0 ? opening : -0.5 * i);
    return body.data();
}

QByteArray dayTradeBody(const QByteArray &contract, const QByteArray &ref, double lots, double rate)
{
    // 30 bytes: contract code at 0 and reference at 7, seven bytes each, then lots at 14 and rate
    // at 22.
    return PackedBody(30).bytes(0, contract).bytes(7, ref).real(14, lots).real(22, rate).data();
}

QByteArray liquidationBody(const QByteArray &contract, double lots, double rate, double reveal, double pl)
{
    // 39 bytes: a seven-byte contract code, then four reals at 7, 15, 23 and 31.
    return PackedBody(39).bytes(0, contract).real(7, lots).real(15, rate).real(23, reveal).real(31, pl).data();
}

QByteArray outstandingBody(const QByteArray &contract, const QByteArray &ref, double lots, double rate, double reveal,
    double pl, const QByteArray &date)
{
    // 56 bytes, the date being a ten-byte text field from 46. The decoding test expects a shorter
    // date such as "2024" to read back with NULs in the bytes it left unwritten.
    return PackedBody(56)
        .bytes(0, contract)
        .bytes(7, ref)
        .real(14, lots)
        .real(22, rate)
        .real(30, reveal)
        .real(38, pl)
        .bytes(46, date)
        .data();
}

QByteArray depositBody(
    const QByteArray &date, const QByteArray &ref, const QByteArray &ccy, double amount, const QByteArray &valueDate)
{
    // 53 bytes: ten-byte date and reference, a ten-byte text fixed at "CHQ 1", a five-byte
    // currency, the amount as a real at 35 and a ten-byte value date from 43.
    return PackedBody(53)
        .bytes(0, date)
        .bytes(10, ref)
        .bytes(20, "CHQ 1")
        .bytes(30, ccy)
        .real(35, amount)
        .bytes(43, valueDate)
        .data();
}

QStringList rowOf(const FlexGrid &grid, int row)
{
    // Reads every column of one row as the grid shows it. Row 0 is the header row.
    QStringList cells;
    for (int col = 0; col < grid.Cols(); ++col)
        cells << grid.TextMatrix(row, col);
    return cells;
}

QList<QStringList> dataRows(const FlexGrid &grid)
{
    // Skips row 0, the header, and the last row, which the tests expect to stay blank, so only
    // received records are compared.
    QList<QStringList> rows;
    for (int row = 1; row < grid.Rows() - 1; ++row)
        rows << rowOf(grid, row);
    return rows;
}

bool isYellow(const QPushButton &button)
{
    // Compares against pure yellow exactly. The summary and detail buttons are told apart by which
    // one carries it.
    return button.palette().color(QPalette::Button) == QColor(255, 255, 0);
}

class ClientEnquiryTest : public InboundFixture
{
protected:
    // Each test starts from fresh record sets, client C001 and two contracts whose decimal places
    // decide how rates show: four for EURUSD (1.3050) and two for USDINV (150.00).
    ClientEnquiryTest()
    {
        CAction::Act_Init_AllRecordSet();
        g_ClientCode = QStringLiteral("C001");
        addContract("EURUSD", "1", 4);
        addContract("USDINV", "2", 2);
    }

    static void addContract(const char *code, const char *notation, int decimals)
    {
        // Stored in g_ContractDict under its code, where the form looks up decimals by contract.
        auto contract = std::make_shared<CContractInfo>();
        contract->setContractFx(QLatin1String(code));
        contract->setRateDisplayNotationCode(QLatin1String(notation));
        contract->setDecimalPlace(decimals);
        g_ContractDict.Set(QLatin1String(code), contract);
    }

    // The Client Enquiry command, as the main window runs it.
    FrmClientEnquiry &openEnquiry()
    {
        // Runs the same handler as the main window's menu, then takes the form that handler left
        // in the registry.
        mainWindow->mnuClientEnquiry_Click();
        return forms.registry().get<FrmClientEnquiry>();
    }

    // Null when no enquiry form is loaded, which lets a test check that an answer did not open
    // one.
    FrmClientEnquiry *enquiry() { return forms.registry().find<FrmClientEnquiry>(); }

    // A whole answer: summary, two balances, and every list.
    void receiveWholeAnswer()
    {
        // Units come in a fixed order: the begin unit, the client record, each list closed by its
        // end unit, and the end unit last.
        receive(MessageId::ClientEnquiryBegin);
        receive(MessageId::ClientInfoRecord, clientInfoBody("Chan Tai Man", 1234567.891));
        receive(MessageId::CCYBalanceRecord, balanceBody("USD  ", 1000000.25));
        // The unpadded three-byte "HKD" next to the padded "USD  " checks that both give the same
        // plain column header.
        receive(MessageId::CCYBalanceRecord, balanceBody("HKD", -0.5));
        receive(MessageId::CCYBalanceListEnd);
        receive(MessageId::DayTradeRecord, dayTradeBody("EURUSD", "T1", 1, 1.3));
        receive(MessageId::DayTradeRecord, dayTradeBody("USDINV", "T2", -1, 150));
        receive(MessageId::DayTradeRecord, dayTradeBody("EURUSD", "T3", 3, 1.31));
        receive(MessageId::DayTradeListEnd);
        receive(MessageId::DailyLiquidationRecord, liquidationBody("EURUSD", 5, 1.2, 1.22, 1000.5));
        receive(MessageId::DailyLiquidationRecord, liquidationBody("EURUSD", -2, 1.3, 1.24, -12000));
        receive(MessageId::DailyLiquidationListEnd);
        // Five positions: two USDINV longs, two EURUSD longs and a EURUSD short. Their dates are
        // padded with "xx", padded with spaces, or cut to "2024".
        receive(MessageId::OutstandingPositionRecord, outstandingBody("USDINV", "P1", 1, 100, 99.5, 10, "20240305xx"));
        receive(MessageId::OutstandingPositionRecord, outstandingBody("EURUSD", "P2", 1, 1.2, 1.25, 5, "20240304  "));
        receive(MessageId::OutstandingPositionRecord, outstandingBody("EURUSD", "P3", 3, 1.24, 1.26, 5, "20240304  "));
        receive(MessageId::OutstandingPositionRecord, outstandingBody("EURUSD", "P4", -2, 1.25, 1.27, -10, "2024"));
        receive(MessageId::OutstandingPositionRecord, outstandingBody("USDINV", "P5", 1, 125, 126, 0, "20240305  "));
        receive(MessageId::OutstandingPositionListEnd);
        // A deposit then a withdrawal. The grid lists them in the opposite order.
        receive(MessageId::DepositInOutRecord, depositBody("20240301", "D1", "USD", 100000, "20240305"));
        receive(MessageId::DepositInOutRecord, depositBody("20240304", "W2", "HKD", -12000.5, "20240306"));
        receive(MessageId::DepositInOutListEnd);
        receive(MessageId::ClientEnquiryEnd);
    }
};

TEST_F(ClientEnquiryTest, OpeningSendsOneRequestAndWaitsDisabled)
{
    // Opening sends exactly one request and holds the window disabled, with its loading timer
    // running, until the answer comes.
    FrmClientEnquiry &window = openEnquiry();

    EXPECT_EQ(takeRequests(), QStringList {QStringLiteral("ClientEnquiryRequest")});
    EXPECT_TRUE(window.Visible());
    EXPECT_FALSE(window.isEnabled());
    EXPECT_FALSE(window.cmdEnquiry->isEnabled());
    EXPECT_FALSE(window.btnClose->isEnabled());
    EXPECT_TRUE(window.tmrLoading->isEnabled());
    EXPECT_TRUE(g_EnquiryBusy);
    EXPECT_EQ(window.lblACNum->Caption(), QStringLiteral("C001"));
    EXPECT_EQ(window.tabClientPortfolio->tabText(5), QStringLiteral("C097"));
    EXPECT_EQ(rowOf(*window.grdOutstandingPosition, 0),
        (QStringList {"T002", "E036", "T003", "T004", "C088", "C094", "C095", "C096"}));
    EXPECT_EQ(window.grdCCYBalance->TextMatrix(13, 0), QStringLiteral("C209"));

    // The command again only brings the window to the front.
    openEnquiry();
    EXPECT_EQ(takeRequests(), QStringList());
}

TEST_F(ClientEnquiryTest, OneAnswerFillsEveryPageAndEndsTheWaiting)
{
    FrmClientEnquiry &window = openEnquiry();
    takeRequests();
    receiveWholeAnswer();

    EXPECT_TRUE(window.isEnabled());
    EXPECT_TRUE(window.cmdEnquiry->isEnabled());
    EXPECT_TRUE(window.btnClose->isEnabled());
    EXPECT_FALSE(window.tmrLoading->isEnabled());
    EXPECT_FALSE(g_EnquiryBusy);
    EXPECT_EQ(window.lblTitle->Caption(), QStringLiteral("C063"));

    EXPECT_EQ(window.txtClientName->text(), QStringLiteral("Chan Tai Man")) << "shown up to its NULs";
    EXPECT_EQ(window.txtHKID->text(), QStringLiteral("A123456(7)"));
    EXPECT_EQ(window.txtHomeTel->text(), QStringLiteral("2555 0100"));
    EXPECT_EQ(window.txtCCY->text(), QStringLiteral("USD"));
    // The balance 1234567.891 is shown with thousands separators and rounded to two decimals.
    EXPECT_EQ(window.txtBalance->text(), QStringLiteral("1,234,567.89"));
    EXPECT_EQ(window.txtProfitLoss->text(), QStringLiteral("-412.50"));
    EXPECT_EQ(window.txtEquity->text(), QStringLiteral("99,587.50"));
    EXPECT_EQ(window.txtInitialMargin->text(), QStringLiteral("6,000.00"));
    EXPECT_EQ(window.txtMaintenanceMargin->text(), QStringLiteral("4,500.00"));
    EXPECT_EQ(window.txtAvailableFund->text(), QStringLiteral("95,087.50"));
    EXPECT_EQ(window.txtFreeMargin->text(), QStringLiteral("93,587.50"));
    EXPECT_EQ(window.txtExposure->text(), QStringLiteral("617,620.00"));
    EXPECT_EQ(window.txtCollateral->text(), QStringLiteral("2,500.00"));
    EXPECT_EQ(window.txtPostDateAmount->text(), QStringLiteral("0.00")) << "no minus sign on a rounded zero";

    const FlexGrid &balances = *window.grdCCYBalance;
    EXPECT_EQ(balances.Cols(), 3);
    EXPECT_EQ(rowOf(balances, 0), (QStringList {"", "USD", "HKD"}));
    EXPECT_EQ(rowOf(balances, 1), (QStringList {"C197", "1,000,000.25", "-0.50"}));
    EXPECT_EQ(rowOf(balances, 13), (QStringList {"C209", "-6.00", "-6.00"}));
    // Each amount has its own row: the deposit on row 2 down to the margin status on row 13.
    const char *const amounts[]
        = {"-0.50", "-1.00", "-1.50", "-2.00", "-2.50", "-3.00", "-3.50", "-4.00", "-4.50", "-5.00", "-5.50", "-6.00"};
    for (int row = 2; row <= 13; ++row)
        EXPECT_EQ(balances.TextMatrix(row, 1), QLatin1String(amounts[row - 2])) << row;

    // Summary rows: EURUSD's longs of 1 and 3 lots total 4.0 at 1.3050, the plain mean of 1.3 and
    // 1.31. USDINV's short of -1.0 shows at 150.00, two decimals as registered.
    EXPECT_EQ(dataRows(*window.grdDayTradeList),
        (QList<QStringList> {{"EURUSD", "", "4.0", "", "1.3050"}, {"EURUSD", "", "", "0.0", "0.0000"},
            {"USDINV", "", "0.0", "", "0.00"}, {"USDINV", "", "", "-1.0", "150.00"}}));
    EXPECT_TRUE(isYellow(*window.btnDTSum));
    EXPECT_FALSE(isYellow(*window.btnDTDetail));
    // 5 and -2 lots net to 3.0. The rate 1.2500 and reveal 1.2300 are the means of 1.2 and 1.3 and
    // of 1.22 and 1.24, and -10,999.50 is 1000.5 - 12000.
    EXPECT_EQ(dataRows(*window.grdDailyLiquidationList),
        (QList<QStringList> {{"EURUSD", "3.0", "1.2500", "1.2300", "-10,999.50"}}));
    // EURUSD holds 4.0 long and -2.0 short. Its 1.2367 equals (1 × 1.2 + 3 × 1.24 + 2 × 1.25) / 6,
    // each rate weighted by its absolute lots.
    EXPECT_EQ(dataRows(*window.grdOutstandingPosition),
        (QList<QStringList> {{"USDINV", "", "2.0", "", "111.11", "126.00", "10.00", ""},
            {"EURUSD", "", "4.0", "-2.0", "1.2367", "1.2700", "", ""}}));
    // Eight-digit dates are shown as day/month/year.
    EXPECT_EQ(dataRows(*window.grdInOut),
        (QList<QStringList> {{"04/Mar/2024", "W2", "CHQ 1", "HKD", "-12,000.50", "06/Mar/2024"},
            {"01/Mar/2024", "D1", "CHQ 1", "USD", "100,000.00", "05/Mar/2024"}}));
    for (const FlexGrid *grid :
        {window.grdDayTradeList, window.grdDailyLiquidationList, window.grdOutstandingPosition, window.grdInOut})
        EXPECT_EQ(rowOf(*grid, grid->Rows() - 1).join(QString()), QString()) << "the blank row stays last";

    // Detail rows keep each code as decoded, with the space that the seven-byte field's trailing
    // NUL became. T1 and T3 are grouped under EURUSD, ahead of USDINV's T2.
    window.btnDTDetail->click();
    EXPECT_EQ(dataRows(*window.grdDayTradeList),
        (QList<QStringList> {{"EURUSD ", "T1", "1.0", "", "1.3000"}, {"EURUSD ", "T3", "3.0", "", "1.3100"},
            {"USDINV ", "T2", "", "-1.0", "150.00"}}));

    window.btnOPDetail->click();
    EXPECT_TRUE(isYellow(*window.btnOPDetail));
    EXPECT_FALSE(isYellow(*window.btnOPSum));
    // P1 and P5 come first because USDINV was the first contract received. Within a contract the
    // rows keep their arrival order.
    const QList<QStringList> detail = dataRows(*window.grdOutstandingPosition);
    ASSERT_EQ(detail.size(), 5);
    EXPECT_EQ(detail.at(0), (QStringList {"USDINV ", "P1", "1.0", "", "100.00", "99.50", "10.00", "05/Mar/2024"}));
    EXPECT_EQ(detail.at(1).at(1), QStringLiteral("P5")) << "grouped by contract in list order";
    EXPECT_EQ(detail.at(4), (QStringList {"EURUSD ", "P4", "", "-2.0", "1.2500", "1.2700", "-10.00", "2024"}))
        << "a date text that is no date shows as received";
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ClientEnquiryTest, AnAnswerArrivingAfterTheWindowClosedChangesNothing)
{
    // The window is unloaded before any unit arrives, so the whole answer comes in with no enquiry
    // form loaded.
    openEnquiry();
    takeRequests();
    forms.registry().unload<FrmClientEnquiry>();

    receiveWholeAnswer();

    EXPECT_EQ(enquiry(), nullptr) << "the answer does not open the window";
    EXPECT_EQ(takeRequests(), QStringList()) << "nor does it send another enquiry";
    // None of the five record sets keeps a row of the late answer.
    for (const auto &records :
        {g_CCYBalanceRS, g_DayTradeRS, g_DailyLiquidationRS, g_OutstandingPositionRS, g_DepositInOutRS})
        EXPECT_EQ(records->RecordCount(), 0);
    EXPECT_EQ(g_DayTradeContracts.Count(), 0);
    EXPECT_TRUE(boxes.texts().isEmpty());

    // Rows left by a list that slipped in are gone when the window opens again.
    CDayTradeRecord stale;
    stale.setContractFx(QStringLiteral("EURUSD"));
    CAction::Act_AddDTToRS_ClientEnquiry(stale);
    FrmClientEnquiry &window = openEnquiry();
    // Once the window is open again, the end of the day-trade list leaves no record and a grid of
    // two rows: the header and the blank row.
    receive(MessageId::DayTradeListEnd);
    EXPECT_EQ(g_DayTradeRS->RecordCount(), 0);
    EXPECT_EQ(window.grdDayTradeList->Rows(), 2);
}

TEST_F(ClientEnquiryTest, ARequestThatCannotGoOutLeavesTheWindowUsable)
{
    // With the socket out of its connected state the send fails, and an error box takes the place
    // of the wait.
    socket.setState(0);
    FrmClientEnquiry &window = openEnquiry();

    // Exactly one box, naming the class and routine that failed.
    EXPECT_EQ(boxes.texts(),
        QStringList {QStringLiteral("Error Detected: Class = CMsgSender, Sub = SendClientEnquiryRequest()  09:41:07")});
    EXPECT_TRUE(window.isEnabled());
    EXPECT_TRUE(window.cmdEnquiry->isEnabled());
    EXPECT_TRUE(window.btnClose->isEnabled());
    EXPECT_FALSE(window.tmrLoading->isEnabled());
    EXPECT_FALSE(g_EnquiryBusy);

    // Refresh tries again and, the link being back, waits for its answer.
    socket.simulateConnected();
    // cmdEnquiry is the refresh button.
    window.cmdEnquiry->click();
    EXPECT_EQ(takeRequests(), QStringList {QStringLiteral("ClientEnquiryRequest")});
    EXPECT_FALSE(window.isEnabled());
}

TEST_F(ClientEnquiryTest, RefreshEmptiesEveryPageTheCurrencyColumnsIncluded)
{
    FrmClientEnquiry &window = openEnquiry();
    receiveWholeAnswer();
    takeRequests();

    // Refresh clears the summary fields, the outstanding-position records and every list grid down
    // to header and blank row before the new answer arrives.
    window.cmdEnquiry->click();

    EXPECT_EQ(takeRequests(), QStringList {QStringLiteral("ClientEnquiryRequest")});
    EXPECT_FALSE(window.isEnabled());
    EXPECT_EQ(window.txtBalance->text(), QString());
    EXPECT_EQ(g_OutstandingPositionRS->RecordCount(), 0);
    for (const FlexGrid *grid :
        {window.grdDayTradeList, window.grdDailyLiquidationList, window.grdOutstandingPosition, window.grdInOut})
        EXPECT_EQ(grid->Rows(), 2);

    // An answer without balances does not bring back the last answer's currencies.
    receive(MessageId::CCYBalanceListEnd);
    receive(MessageId::ClientEnquiryEnd);
    // Two columns remain: the captions and one empty currency column.
    EXPECT_EQ(window.grdCCYBalance->Cols(), 2);
    EXPECT_EQ(rowOf(*window.grdCCYBalance, 1), (QStringList {"C197", ""}));
    EXPECT_TRUE(window.isEnabled());
}

TEST_F(ClientEnquiryTest, DayTradesFollowTheLatestAnswerWhileOtherListsKeepTheirFirstOrder)
{
    FrmClientEnquiry &window = openEnquiry();
    // Each answer sends the two contracts' records interleaved across the three lists, then closes
    // the lists and the enquiry.
    const auto answer = [this](const QByteArray &first, const QByteArray &second) {
        for (const QByteArray &contract : {first, second}) {
            receive(MessageId::DayTradeRecord, dayTradeBody(contract, "T", 1, 1));
            receive(MessageId::DailyLiquidationRecord, liquidationBody(contract, 1, 1, 1, 1));
            receive(MessageId::OutstandingPositionRecord, outstandingBody(contract, "P", 1, 1, 1, 1, "20240305"));
        }
        receive(MessageId::DayTradeListEnd);
        receive(MessageId::DailyLiquidationListEnd);
        receive(MessageId::OutstandingPositionListEnd);
        receive(MessageId::ClientEnquiryEnd);
    };
    // Reduces a grid to its contracts in order of first appearance, trimming the space the code
    // fields carry.
    const auto contracts = [](const FlexGrid &grid) {
        QStringList codes;
        for (const QStringList &row : dataRows(grid))
            codes << row.first().trimmed();
        codes.removeDuplicates();
        return codes;
    };
    answer("AAA", "BBB");
    window.cmdEnquiry->click();
    answer("BBB", "AAA");

    // After the second answer only the day-trade grid shows BBB first. The other two grids keep
    // the order of the first answer.
    EXPECT_EQ(contracts(*window.grdDayTradeList), (QStringList {"BBB", "AAA"}));
    EXPECT_EQ(contracts(*window.grdDailyLiquidationList), (QStringList {"AAA", "BBB"}));
    EXPECT_EQ(contracts(*window.grdOutstandingPosition), (QStringList {"AAA", "BBB"}));
}

TEST_F(ClientEnquiryTest, TheTitleGrowsOneMarkPerTickUpToTwentyCharacters)
{
    FrmClientEnquiry &window = openEnquiry();
    QStringList titles;
    // Eighteen ticks are enough to pass the wrap at twenty characters and start over.
    for (int tick = 0; tick < 18; ++tick) {
        window.tmrLoading->fire();
        titles << window.lblTitle->Caption();
    }
    EXPECT_EQ(titles.at(0), QStringLiteral("C064>"));
    // The four-character caption plus sixteen marks makes twenty.
    EXPECT_EQ(titles.at(15), QStringLiteral("C064") + QString(16, QLatin1Char('>')));
    EXPECT_EQ(titles.at(16), QStringLiteral("C064")) << "at twenty characters it starts again";
    EXPECT_EQ(titles.at(17), QStringLiteral("C064>"));
}

TEST_F(ClientEnquiryTest, AShortRecordBreaksTheLinkAndStoresNothing)
{
    openEnquiry();
    // Each body is one byte short of its record: 55 of 56 bytes, and 108 of 109.
    receive(MessageId::OutstandingPositionRecord, QByteArray(55, 'x'));
    receive(MessageId::CCYBalanceRecord, QByteArray(108, 'x'));

    // Both short units count as link breaks, with no box shown and no record stored.
    EXPECT_EQ(takeLinkBreaks(), 2);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(g_OutstandingPositionRS->RecordCount(), 0);
    EXPECT_EQ(g_CCYBalanceRS->RecordCount(), 0);
}

TEST(EnquiryDecoding, CodesAreCleanedAndOtherTextsKeptAsReceived)
{
    // The trailing NUL of the seven-byte contract code reads back as a space, while the reference
    // and the date keep their NULs.
    const COutstandingPosition position = EnquiryMessages::decodeOutstandingPosition(
        FieldReader(outstandingBody(QByteArray("EURUSD\0", 7), QByteArray("P1\0\0\0\0\0", 7), 1, 1, 1, 1, "2024")));
    EXPECT_EQ(position.ContractFx(), QStringLiteral("EURUSD "));
    EXPECT_EQ(position.Ref(), QStringLiteral("P1") + nuls(5));
    EXPECT_EQ(position.RecordDate(), QStringLiteral("2024") + nuls(6));

    // The test expects the 18 name characters followed by 17 NULs, 35 in all, the byte width of
    // the name field from 15 to 50. The HKID likewise pads its 10 characters with 15 NULs to the
    // 25 bytes from 50 to 75.
    CodePageScope chinese(QStringLiteral("S"));
    const QString name = QString(17, QChar(0x4E2D)) + QLatin1Char(' ');
    const CClientRecord client
        = EnquiryMessages::decodeClientInfo(FieldReader(clientInfoBody(AnsiCodec::encode(name), 0)));
    EXPECT_EQ(client.ClientName(), name + nuls(17));
    EXPECT_EQ(client.HKID(), QStringLiteral("A123456(7)") + nuls(15));
}

// Every summary caption and a whole outstanding-position date are read whole in each
// language's shipped words ("Maintenance M", "HKID/Passpor" and "05/Mar/202" once).
TEST_F(ClientEnquiryTest, CaptionsAndDatesAreReadWholeInEveryLanguage)
{
    // Each language file replaces the word dictionary before the form opens, so the captions come
    // from that file.
    for (const char *file : {"DefinEng.dat", "DefinChi.dat", "DefinTB.dat"}) {
        SCOPED_TRACE(file);
        const QString path = qEnvironmentVariable("VELMORA_DATA_DIR") + QStringLiteral("/lang/") + QLatin1String(file);
        QFile words(path);
        ASSERT_TRUE(words.open(QIODevice::ReadOnly)) << path.toStdString();
        g_WordDict.RemoveAll();
        // The file is decoded in the code page its path selects, split into lines and added to the
        // dictionary.
        WordFile::addWords(
            WordFile::splitLines(WordFile::decode(words.readAll(), WordFile::codePageFor(path))), g_WordDict);

        FrmClientEnquiry &window = openEnquiry();
        const QList<std::pair<PlainLabel *, QLineEdit *>> rows {{window.lblClientName, window.txtClientName},
            {window.lblHKID, window.txtHKID}, {window.lblHomeTel, window.txtHomeTel}, {window.lblCCY, window.txtCCY},
            {window.lblACBalance, window.txtBalance}, {window.lblCollateral, window.txtCollateral},
            {window.lblFPL, window.txtProfitLoss}, {window.lblExposure, window.txtExposure},
            {window.lblEquity, window.txtEquity}, {window.lblPostDated, window.txtPostDateAmount},
            {window.lblInitMargin, window.txtInitialMargin}, {window.lblMaintMargin, window.txtMaintenanceMargin},
            {window.lblFreeMargin, window.txtFreeMargin}, {window.lblAvailFund, window.txtAvailableFund}};
        for (const auto &[caption, box] : rows) {
            SCOPED_TRACE(caption->objectName().toStdString());
            ASSERT_FALSE(caption->text().isEmpty());
            // The caption must fit its content rectangle when wrapped at that width. The
            // 1000-pixel height only leaves room for the measurement.
            const QRect room = caption->contentsRect();
            const QRect needed = caption->fontMetrics().boundingRect(
                QRect(0, 0, room.width(), 1000), Qt::TextWordWrap, caption->text());
            EXPECT_LE(needed.width(), room.width()) << caption->text().toStdString();
            EXPECT_LE(needed.height(), room.height()) << caption->text().toStdString();
            EXPECT_LT(caption->geometry().right(), box->geometry().left()) << "the caption reaches into its box";
        }
        const FlexGrid &positions = *window.grdOutstandingPosition;
        // The date column must hold a whole eleven-character date plus 4 pixels, measured in the
        // font of the cell at row 1, column 7, against the column width converted from twips.
        EXPECT_LE(QFontMetrics(positions.cellModel()->cellFont(positions.cellModel()->cell(1, 7)))
                      .horizontalAdvance(QStringLiteral("28/Mar/2024"))
                + 4,
            Twips::toPixels(positions.ColWidth(7)));
        // Unloading makes the next language open the form anew.
        forms.registry().unload<FrmClientEnquiry>();
    }
}

} // namespace
