// The client reads its whole account through Client Enquiry, against the dealing sim, in
// each of the three languages.
#include "E2EHarness.h"

#include <QAction>
#include <QLineEdit>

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

QStringList column(const FlexGrid &grid, int col)
{
    QStringList cells;
    for (int row = 1; row < grid.Rows() - 1; ++row)
        cells << grid.TextMatrix(row, col);
    return cells;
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
    EXPECT_EQ(window.txtBalance->text(), QStringLiteral("100,000.00"));

    EXPECT_EQ(rowOf(*window.grdCCYBalance, 0), (QStringList {"", "USD", "HKD", "JPY", "EUR"}));
    EXPECT_EQ(window.grdCCYBalance->TextMatrix(1, 3), QStringLiteral("1,500,000.00"));

    EXPECT_EQ(column(*window.grdDayTradeList, 0),
        (QStringList {"EURUSD", "EURUSD", "USDJPY", "USDJPY", "USDCNH", "USDCNH", "XAUUSD", "XAUUSD"}));
    EXPECT_EQ(column(*window.grdDailyLiquidationList, 0), (QStringList {"GBPUSD", "EURUSD", "USDJPY", "USDCNH"}));
    // Both quote directions: EURUSD averages arithmetically, USDCNH harmonically.
    EXPECT_EQ(rowOf(*window.grdOutstandingPosition, 1),
        (QStringList {"EURUSD", "", "3.0", "-1.0", "1.08440", "1.08532", "464.00", ""}));
    EXPECT_EQ(rowOf(*window.grdOutstandingPosition, 3),
        (QStringList {"USDCNH", "", "3.0", "-1.0", "7.1920", "7.1992", "270.37", ""}));
    EXPECT_EQ(column(*window.grdInOut, 1).first().trimmed(), QStringLiteral("W10003"));
    EXPECT_EQ(column(*window.grdInOut, 0).last(), QStringLiteral("01/Mar/2024"));

    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QStringLiteral(" | ")).toStdString();
    for (const SimRequest &request : sim.requests())
        EXPECT_TRUE(request.problems.isEmpty()) << request.name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, ClientEnquiryE2ETest, ::testing::Values("E", "S", "T"));

} // namespace
