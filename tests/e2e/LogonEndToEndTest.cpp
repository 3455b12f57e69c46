// The client against the dealing sim over loopback, from the logon dialog to live prices.
#include "E2EHarness.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "SimMessageId.h"
#include "blotters/frmViewAllOpenPos.h"
#include "connection/frmChangePassword.h"
#include "connection/frmMain.h"
#include "connection/frmMsgbox.h"
#include "core/CContractInfo.h"
#include "core/CFxRecord.h"
#include "core/Global.h"
#include "platform/AnsiCodec.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/MenuRegistry.h"
#include "platform/PlainLabel.h"
#include "platform/RecordSetType.h"
#include "platform/SocketControl.h"

namespace {

using LogonEndToEndTest = E2EHarness;

// Every request the sim decoded, with the places where its bytes broke the layout.
QStringList requestProblems(const DealingSim &sim)
{
    // Each decoding problem is prefixed with its request's name, as "name: problem". An empty list
    // means every request the sim decoded kept its layout.
    QStringList problems;
    for (const SimRequest &request : sim.requests()) {
        for (const QString &problem : request.problems)
            problems << request.name + QStringLiteral(": ") + problem;
    }
    return problems;
}

// The references on the shown open-position blotter, top to bottom.
QStringList openPositionReferences()
{
    // An unloaded or hidden blotter gives an empty list, so only positions the user can see are
    // counted.
    const frmViewAllOpenPos *blotter = Forms().find<frmViewAllOpenPos>();
    if (!blotter || !blotter->Visible())
        return {};
    QStringList references;
    const FlexGrid &grid = *blotter->gridViewAllOpenPos;
    // Row 0 is the heading, and blank rows are skipped. Order is kept, not sorted.
    for (int row = 1; row < grid.Rows(); ++row) {
        const QString reference = grid.TextMatrix(row, frmViewAllOpenPos::ReferenceColumn).trimmed();
        if (!reference.isEmpty())
            references << reference;
    }
    return references;
}

TEST_F(LogonEndToEndTest, TheDemoUserLogsOnAndTheDownloadReachesLive)
{
    ASSERT_TRUE(startLive());

    // The client code stored after logon must be the demo user's.
    EXPECT_EQ(g_ClientCode, demoUser());
    EXPECT_TRUE(g_LoggedOn);
    EXPECT_EQ(g_ContractDict.Count(), sim.scenario().contracts.size());
    EXPECT_TRUE(g_ContractDict.Exists(QStringLiteral("XAUUSD")));
    EXPECT_EQ(g_RateDict.Count(), sim.scenario().rates.size());
    // The board must show the scenario's starting bid and ask as exact text, including the number
    // of decimals.
    EXPECT_EQ(priceBoardText(QStringLiteral("EURUSD"), BoardBidCol), QStringLiteral("1.08512"));
    EXPECT_EQ(priceBoardText(QStringLiteral("EURUSD"), BoardAskCol), QStringLiteral("1.08532"));
    EXPECT_EQ(g_OpenPositionsRS->RecordCount(), sim.scenario().openPositions.size());
    const QStringList shownPositions = openPositionReferences();
    for (const QJsonObject &position : sim.scenario().openPositions)
        EXPECT_TRUE(shownPositions.contains(position.value(QLatin1String("ReferenceID")).toString()))
            << shownPositions.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(g_SystemInfoDict.Count(), 4);
    // Once logged on, the logon menu item is disabled.
    EXPECT_FALSE(menuEnabled(QStringLiteral("mnuLogin")));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(requestProblems(sim).isEmpty()) << requestProblems(sim).join(QStringLiteral("; ")).toStdString();
}

TEST_F(LogonEndToEndTest, AWrongPasswordIsRefusedAndTheClientStaysLoggedOut)
{
    ASSERT_TRUE(startServer());
    startClient();
    logOn(demoUser(), QStringLiteral("wrong"));

    // Waits for the first box, then expects only the refusal and a closed socket.
    ASSERT_TRUE(waitFor([this] { return !boxes.texts().isEmpty(); }));
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("Logon Failed")});
    EXPECT_TRUE(waitFor([this] { return mainWindow().Winsock1->State() == SocketControl::ClosedState; }));
    EXPECT_FALSE(g_LoggedOn);
    EXPECT_FALSE(g_InitialDataLoaded);
    EXPECT_EQ(g_ContractDict.Count(), 0);
    // No price board is opened, and no contract request is sent after a refused logon.
    EXPECT_EQ(priceBoard(), nullptr);
    EXPECT_FALSE(menuEnabled(QStringLiteral("mnuRatePrice")));
    EXPECT_TRUE(sim.requests(SimMessageId::ContractInfoRequest).isEmpty());
    EXPECT_TRUE(requestProblems(sim).isEmpty()) << requestProblems(sim).join(QStringLiteral("; ")).toStdString();
}

TEST_F(LogonEndToEndTest, TheDownloadReachesLiveThroughTheProxy)
{
    ASSERT_TRUE(startLive(Route::ThroughProxy));

    const QList<SimRequest> requests = sim.requests();
    ASSERT_FALSE(requests.isEmpty());
    // Through the proxy, the first request the sim decodes must be the proxy logon.
    EXPECT_EQ(requests.first().id, SimMessageId::ProxyLogon);
    EXPECT_EQ(g_RateDict.Count(), sim.scenario().rates.size());
    EXPECT_TRUE(requestProblems(sim).isEmpty()) << requestProblems(sim).join(QStringLiteral("; ")).toStdString();
}

// The Chinese languages switch the code page of every text on the wire; the download must still end.
class ChineseLogonEndToEndTest : public E2EHarness,
                                 public ::testing::WithParamInterface<std::pair<const char *, const char *>>
{
};

TEST_P(ChineseLogonEndToEndTest, TheDownloadReachesLive)
{
    // Each parameter pairs a language code with the code page it must switch to: "S" with GBK, "T"
    // with Big5.
    const auto [language, codePage] = GetParam();
    ASSERT_TRUE(startServer());
    startClient();
    logOn(demoUser(), demoPassword(), QLatin1String(language));

    ASSERT_TRUE(waitUntilLive());
    EXPECT_EQ(g_LanguageCode, QLatin1String(language));
    // The codec's code page must have changed after the logon in that language.
    EXPECT_EQ(AnsiCodec::codePage(), QByteArray(codePage));
    EXPECT_TRUE(requestProblems(sim).isEmpty()) << requestProblems(sim).join(QStringLiteral("; ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ChineseLogonEndToEndTest, ::testing::Values(std::pair {"S", "GBK"}, std::pair {"T", "Big5"}));

TEST_F(LogonEndToEndTest, PriceTicksMoveTheBoard)
{
    ASSERT_TRUE(startLive());
    // Formats the sim's current bid with the contract's PriceDecimalPlace, matching the board's
    // text; a Bid of 1.085 with 5 places gives "1.08500".
    const auto simBid = [this](const QString &contract) {
        const QJsonObject rate = sim.scenario().rates.at(sim.scenario().indexOfRate(contract));
        return QString::number(
            rate.value(QLatin1String("Bid")).toDouble(), 'f', rate.value(QLatin1String("PriceDecimalPlace")).toInt());
    };

    // A tick may step by nothing; the seeded walk moves within a few ticks.
    const QString eurusd = QStringLiteral("EURUSD");
    const QString before = priceBoardText(eurusd, BoardBidCol);
    // Sends up to 20 ticks until the sim's bid differs from the board. The ASSERT_NE then fails if
    // all 20 ticks left the price unchanged.
    for (int i = 0; i < 20 && simBid(eurusd) == before; ++i)
        ASSERT_TRUE(sim.sendPriceTick(eurusd));
    ASSERT_NE(simBid(eurusd), before);
    EXPECT_TRUE(waitFor([&] { return priceBoardText(eurusd, BoardBidCol) == simBid(eurusd); }))
        << priceBoardText(eurusd, BoardBidCol).toStdString() << " on the board, " << simBid(eurusd).toStdString()
        << " sent";

    // Random ticks land on the rows of their own contracts.
    for (int i = 0; i < 10; ++i) {
        // The sim picks the contract for a random tick; an empty name means no tick was sent.
        const QString contract = sim.tick();
        ASSERT_FALSE(contract.isEmpty());
        EXPECT_TRUE(waitFor([&] { return priceBoardText(contract, BoardBidCol) == simBid(contract); }))
            << contract.toStdString();
    }
}

// The demo account's password fits the change-of-password boxes, so a new user can change it.
TEST_F(LogonEndToEndTest, TheDemoUserChangesThePassword)
{
    ASSERT_TRUE(startLive());
    const QString newPassword = QStringLiteral("new456");
    mainWindow().menus->click(QStringLiteral("mnuChangePassword"));
    frmChangePassword *dialog = Forms().find<frmChangePassword>();
    ASSERT_NE(dialog, nullptr);
    // The boxes are cleared first because keyClicks appends to any text already there.
    for (QLineEdit *box : {dialog->txtOldPass, dialog->txtNewPass, dialog->txtConfirmPass})
        box->clear();
    QTest::keyClicks(dialog->txtOldPass, demoPassword());
    QTest::keyClicks(dialog->txtNewPass, newPassword);
    QTest::keyClicks(dialog->txtConfirmPass, newPassword);
    // The old-password box must hold the whole demo password, not a cut-down one.
    EXPECT_EQ(dialog->txtOldPass->text(), demoPassword()) << "the box takes the whole password";
    QTest::mouseClick(dialog->btnOK, Qt::LeftButton);

    // g_Password takes the new value only once the server confirms the change.
    ASSERT_TRUE(waitFor([&] { return g_Password == newPassword; })) << "the server did not confirm the change";
    const frmMsgbox *message = Forms().find<frmMsgbox>();
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->txtMsg->Caption().contains(QStringLiteral("Password changed")))
        << message->txtMsg->Caption().toStdString();
    // The confirmation is checked as a frmMsgbox window, while boxes must stay empty.
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QStringLiteral(" | ")).toStdString();
}

} // namespace
