// The client against the dealing sim over loopback, from the logon dialog to live prices.
#include "E2EHarness.h"

#include "SimMessageId.h"
#include "connection/frmMain.h"
#include "core/Global.h"
#include "platform/RecordSet.h"
#include "platform/SocketControl.h"

namespace {

using LogonEndToEndTest = E2EHarness;

// Every request the sim decoded, with the places where its bytes broke the layout.
QStringList requestProblems(const DealingSim &sim)
{
    QStringList problems;
    for (const SimRequest &request : sim.requests()) {
        for (const QString &problem : request.problems)
            problems << request.name + QStringLiteral(": ") + problem;
    }
    return problems;
}

TEST_F(LogonEndToEndTest, AWrongPasswordIsRefusedAndTheClientStaysLoggedOut)
{
    ASSERT_TRUE(startServer());
    startClient();
    logOn(demoUser(), QStringLiteral("wrong"));

    ASSERT_TRUE(waitFor([this] { return !boxes.texts().isEmpty(); }));
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("Logon Failed")});
    EXPECT_TRUE(waitFor([this] { return mainWindow().Winsock1().State() == SocketControl::ClosedState; }));
    EXPECT_FALSE(g_LoggedOn);
    EXPECT_FALSE(g_InitialDataLoaded);
    EXPECT_EQ(g_ContractDict.Count(), 0);
    EXPECT_EQ(priceBoard(), nullptr);
    EXPECT_FALSE(menuEnabled(QStringLiteral("mnuRatePrice")));
    EXPECT_TRUE(sim.requests(SimMessageId::ContractInfoRequest).isEmpty());
    EXPECT_TRUE(requestProblems(sim).isEmpty()) << requestProblems(sim).join(QStringLiteral("; ")).toStdString();
}

} // namespace
