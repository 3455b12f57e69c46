// The client reads its whole account through Client Enquiry, against the dealing sim, in
// each of the three languages.
#include "E2EHarness.h"

#include <QAction>
#include <QJsonObject>
#include <QLineEdit>
#include <QLocale>

#include <cmath>

#include "SimEnquiry.h"
#include "SimMessageId.h"
#include "connection/frmMain.h"
#include "core/Global.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/MenuRegistry.h"
#include "platform/PlainLabel.h"
#include "portfolio/FrmClientEnquiry.h"

namespace {

class ClientEnquiryE2ETest : public E2EHarness, public ::testing::WithParamInterface<const char *>
{
};

// Reads rows 1 to Rows()-2, skipping the header row and the grid's last row.
QStringList column(const FlexGrid &grid, int col)
{
    QStringList cells;
    for (int row = 1; row < grid.Rows() - 1; ++row)
        cells << grid.TextMatrix(row, col);
    return cells;
}

double amountOf(QString text)
{
    // Drops thousands separators, so "98,748.46" becomes 98748.46.
    return text.remove(QLatin1Char(',')).toDouble();
}

QStringList rowOf(const FlexGrid &grid, int row)
{
    QStringList cells;
    for (int col = 0; col < grid.Cols(); ++col)
        cells << grid.TextMatrix(row, col).trimmed();
    return cells;
}

TEST_P(ClientEnquiryE2ETest, TheClientReadsItsWholeAccount)
{
    ASSERT_TRUE(startServer());
    startClient();
    logOn(demoUser(), demoPassword(), QLatin1String(GetParam()));
    ASSERT_TRUE(waitUntilLive());

    mainWindow().menus->action(QStringLiteral("mnuClientEnquiry"))->trigger();
    // The answer has ended once the window exists, is enabled and g_EnquiryBusy is false.
    ASSERT_TRUE(waitFor([] {
        const FrmClientEnquiry *window = Forms().find<FrmClientEnquiry>();
        return window && window->isEnabled() && !g_EnquiryBusy;
    })) << "the answer did not end";
    const FrmClientEnquiry &window = *Forms().find<FrmClientEnquiry>();

    EXPECT_EQ(sim.requests(SimMessageId::ClientEnquiryRequest).size(), 1);
    EXPECT_EQ(window.lblTitle->Caption(), G_ReturnWords(QStringLiteral("C063")));
    EXPECT_NE(window.lblTitle->Caption(), QStringLiteral("C063")) << "the word comes from the language's file";
    EXPECT_EQ(window.lblACNum->Caption(), demoUser());
    EXPECT_EQ(window.txtClientName->text().trimmed(), QStringLiteral("Demo Client"));
    // The summary follows the live book: the balance after the day's closes, the floating P/L
    // of the open positions at the prices now.
    EXPECT_EQ(window.txtBalance->text(), QStringLiteral("98,748.46"));
    const SimMessageBuilder builder(sim.codePage());
    const SimEnquiry book(builder, sim.scenario());
    double floating = 0.0;
    QStringList positionContracts;
    for (const QJsonObject &position : sim.scenario().openPositions) {
        // Each position's P/L is rounded to cents before adding, and the sum is compared within
        // half a cent.
        floating += std::round(book.floatingProfitLoss(position) * 100.0) / 100.0;
        const QString contract = position.value(QLatin1String("ContractFx")).toString();
        // Contracts are kept in first-seen order, to match the de-duplicated first column of the
        // outstanding grid.
        if (!positionContracts.contains(contract))
            positionContracts << contract;
    }
    EXPECT_NEAR(amountOf(window.txtProfitLoss->text()), floating, 0.005) << window.txtProfitLoss->text().toStdString();

    EXPECT_EQ(rowOf(*window.grdCCYBalance, 0), (QStringList {"", "USD", "HKD", "JPY", "EUR"}));
    EXPECT_EQ(window.grdCCYBalance->TextMatrix(1, 3), QStringLiteral("1,500,000.00"));

    // Every contract dealt today was dealt both ways: no side of the summary is empty.
    EXPECT_EQ(column(*window.grdDayTradeList, 0),
        (QStringList {"GBPUSD", "GBPUSD", "EURUSD", "EURUSD", "USDJPY", "USDJPY", "XAUUSD", "XAUUSD"}));
    for (int row = 1; row < window.grdDayTradeList->Rows() - 1; ++row) {
        // Rows come in pairs per contract: odd rows are checked in column 2, even rows in column
        // 3.
        const int side = row % 2 == 1 ? 2 : 3;
        EXPECT_NE(window.grdDayTradeList->TextMatrix(row, side), QStringLiteral("0.0")) << row;
    }
    EXPECT_EQ(column(*window.grdDailyLiquidationList, 0), (QStringList {"GBPUSD", "EURUSD", "USDJPY", "XAUUSD"}));
    QStringList outstanding = column(*window.grdOutstandingPosition, 0);
    outstanding.removeDuplicates();
    EXPECT_EQ(outstanding, positionContracts);
    EXPECT_EQ(column(*window.grdInOut, 1).first().trimmed(), QStringLiteral("W10003"));
    // The date is formatted in the C locale whatever language was chosen: dd/MMM/yyyy, five days
    // back.
    EXPECT_EQ(column(*window.grdInOut, 0).last(),
        QLocale::c().toString(QDate::currentDate().addDays(-5), QStringLiteral("dd/MMM/yyyy")));

    // No message box was raised, and the sim found no problems in any request it received.
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QStringLiteral(" | ")).toStdString();
    for (const SimRequest &request : sim.requests())
        EXPECT_TRUE(request.problems.isEmpty()) << request.name.toStdString();
}

// Runs the whole test once for each language code passed to logOn.
INSTANTIATE_TEST_SUITE_P(Languages, ClientEnquiryE2ETest, ::testing::Values("E", "S", "T"));

} // namespace
