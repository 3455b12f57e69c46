// Every fuzz target over its committed corpus and the inputs of faults found before, without
// libFuzzer: a fault once fixed stays fixed, and the targets keep building and running.
#include <gtest/gtest.h>

#include <stdexcept>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <QtEndian>

#include "DealerSocket.h"
#include "FuzzClient.h"
#include "FuzzTargets.h"
#include "StoreAgreement.h"
#include "app/CAction.h"
#include "blotters/frmViewAllOpenPos.h"
#include "connection/MessageId.h"
#include "connection/frmLoading.h"
#include "connection/frmMsgbox.h"
#include "core/CFxRecord.h"
#include "core/Global.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/RecordSet.h"

namespace {

QStringList inputsOf(const QString &target)
{
    QStringList files;
    for (const char *folder : {"corpus", "regressions"}) {
        QDirIterator it(QStringLiteral(VELMORA_FUZZ_DIR "/%1/%2").arg(QLatin1String(folder), target), QDir::Files);
        while (it.hasNext())
            files << it.next();
    }
    files.sort();
    return files;
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CorpusReplay : public ::testing::TestWithParam<FuzzTargets::Target>
{
protected:
    static void TearDownTestSuite() { FuzzClient::release(); }
};

TEST_P(CorpusReplay, EveryInputRunsToItsEnd)
{
    const FuzzTargets::Target target = GetParam();
    const QStringList inputs = inputsOf(QString::fromLatin1(target.name));
    ASSERT_FALSE(inputs.isEmpty()) << "no corpus for " << target.name;
    for (const QString &input : inputs) {
        SCOPED_TRACE(input.toStdString());
        const QByteArray bytes = contentOf(input);
        EXPECT_EQ(target.run(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, CorpusReplay, ::testing::ValuesIn(FuzzTargets::all().begin(), FuzzTargets::all().end()),
    [](const auto &info) { return std::string(info.param.name); });

QByteArray headerOnly(MessageId id)
{
    QByteArray unit(4, '\0');
    qToLittleEndian<quint16>(quint16(id), unit.data());
    return unit;
}

std::vector<QVariantList> rowsOf(RecordSet &records)
{
    std::vector<QVariantList> rows;
    const std::shared_ptr<RecordSet> all = records.Clone();
    for (all->MoveFirst(); !all->EOF(); all->MoveNext()) {
        QVariantList row;
        for (int field = 0; field < all->FieldCount(); ++field)
            row << all->Value(field);
        rows.push_back(row);
    }
    return rows;
}

QStringList cellsOf(const FlexGrid &grid)
{
    QStringList cells;
    for (int row = 0; row < grid.Rows(); ++row) {
        for (int col = 0; col < grid.Cols(); ++col)
            cells << grid.TextMatrix(row, col);
    }
    return cells;
}

FlexGrid &openPositionsGrid()
{
    frmViewAllOpenPos *blotter = Forms().find<frmViewAllOpenPos>();
    if (!blotter)
        throw std::runtime_error("the open-position blotter is not loaded");
    return *blotter->gridViewAllOpenPos;
}

// The inbound target's client is the demo user's after a real logon and download. An input
// that changes an active list has that list put back row for row, and its blotter listing it
// again, without a reload.
TEST(FuzzClient, IsLiveWithTheWholeDownloadAndPutsBackAChangedList)
{
    FuzzClient &client = FuzzClient::shared();
    ASSERT_TRUE(client.isLive());
    const std::vector<QVariantList> positions = rowsOf(*g_OpenPositionsRS);
    const QStringList shown = cellsOf(openPositionsGrid());
    const qint64 trades = g_ActiveTradesRS->RecordCount();
    EXPECT_GT(trades, 0);
    EXPECT_FALSE(positions.empty());
    EXPECT_EQ(client.boxes(), QStringList());

    // A position closed by the server: its row goes, and comes back as the download left it.
    const QByteArray closeAll = contentOf(QStringLiteral(VELMORA_FUZZ_DIR "/corpus/inbound/position-closed"));
    ASSERT_FALSE(closeAll.isEmpty());
    client.receive(closeAll);
    EXPECT_EQ(g_OpenPositionsRS->RecordCount(), qint64(positions.size()) - 1);
    EXPECT_NE(cellsOf(openPositionsGrid()), shown);
    const int restarts = client.restarts();
    const int reloads = client.reloads();
    const int putBacks = client.listPutBacks();
    client.restoreIfChanged();
    EXPECT_EQ(client.listPutBacks(), putBacks + 1);
    EXPECT_EQ(client.reloads(), reloads);
    EXPECT_EQ(client.restarts(), restarts);
    EXPECT_TRUE(client.isLive());
    EXPECT_EQ(rowsOf(*g_OpenPositionsRS), positions);
    EXPECT_EQ(cellsOf(openPositionsGrid()), shown);
    EXPECT_EQ(g_ActiveTradesRS->RecordCount(), trades);
}

// A logon reply that no logon awaits (refused, accepted again, or both) leaves the live link
// as it was: nothing to put back, no reload. Notice windows stay loaded, hidden.
TEST(FuzzClient, LeavesTheLinkAsItWasAfterLogonRepliesNobodyAskedFor)
{
    FuzzClient &client = FuzzClient::shared();
    ASSERT_TRUE(client.isLive());
    const int nextPosNum = g_NextPosNum;
    const int reloads = client.reloads();
    const int restarts = client.restarts();
    const struct
    {
        const char *name;
        QByteArray input;
    } cases[] = {
        {"refused", headerOnly(MessageId::LogonFailed)},
        {"accepted again", headerOnly(MessageId::LogonAccepted)},
        {"both", headerOnly(MessageId::LogonAccepted) + headerOnly(MessageId::LogonFailed)},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        client.receive(test.input);
        EXPECT_TRUE(client.isLive() && g_PriceUpdateMode == QLatin1String("A") && g_NextPosNum == nextPosNum)
            << "the input changes nothing";
        client.restoreIfChanged();
        EXPECT_TRUE(client.isLive());
        EXPECT_EQ(client.socket().State(), SocketControl::ConnectedState);
        for (Form *window : Forms().loadedForms()) {
            if (qobject_cast<frmMsgbox *>(window) || qobject_cast<frmLoading *>(window)) {
                EXPECT_FALSE(window->Visible()) << window->objectName().toStdString();
            }
        }
    }
    EXPECT_EQ(client.reloads(), reloads);
    EXPECT_EQ(client.restarts(), restarts);
}

// A link lost while live (which no input can cause) is still mended by the client's own
// reload through the desk.
TEST(FuzzClient, ReloadsAfterALinkLostWhileLive)
{
    FuzzClient &client = FuzzClient::shared();
    ASSERT_TRUE(client.isLive());
    const std::vector<QVariantList> trades = rowsOf(*g_ActiveTradesRS);
    const int reloads = client.reloads();
    CAction::Act_ClearUp_ReConnect();
    EXPECT_EQ(g_ActiveTradesRS->RecordCount(), 0);
    client.restoreIfChanged();
    EXPECT_EQ(client.reloads(), reloads + 1);
    EXPECT_TRUE(client.isLive());
    EXPECT_EQ(rowsOf(*g_ActiveTradesRS), trades);
}

// Rates outside the download leave the active lists as they were: the rows they add are put
// back without the reload, and the client is as the download left it.
TEST(FuzzClient, PutsBackRatesOutsideTheDownloadWithoutAReload)
{
    FuzzClient &client = FuzzClient::shared();
    ASSERT_TRUE(client.isLive());
    const qint64 priceRows = g_PriceRS->RecordCount();
    const QStringList rates = g_RateDict.Keys();
    const qint64 trades = g_ActiveTradesRS->RecordCount();

    const QByteArray rateList = contentOf(QStringLiteral(VELMORA_FUZZ_DIR "/corpus/inbound/rate-list"));
    ASSERT_FALSE(rateList.isEmpty());
    client.receive(rateList);
    EXPECT_GT(g_PriceRS->RecordCount(), priceRows);
    const int restarts = client.restarts();
    const int reloads = client.reloads();
    client.restoreIfChanged();
    EXPECT_EQ(client.reloads(), reloads);
    EXPECT_EQ(client.restarts(), restarts);
    EXPECT_TRUE(client.isLive());
    EXPECT_EQ(g_PriceRS->RecordCount(), priceRows);
    EXPECT_EQ(g_RateDict.Keys(), rates);
    EXPECT_EQ(g_ActiveTradesRS->RecordCount(), trades);
}

// The inbound target's checks: a unit the input leaves unfinished is finished so that the next
// one is read in step, an input during the reconnection is followed to the reload's end, and
// a list that a blotter does not show as the store holds it is caught.
TEST(FuzzClient, FollowsAnInputToItsEndAndCatchesAListTheBlotterDoesNotShow)
{
    FuzzClient &client = FuzzClient::shared();
    ASSERT_TRUE(client.isLive());
    const QByteArray ticks = contentOf(QStringLiteral(VELMORA_FUZZ_DIR "/corpus/inbound/price-ticks"));
    ASSERT_GT(ticks.size(), 12);
    const struct
    {
        const char *name;
        QByteArray input;
        int turns; // -1: on the live link
        bool reconnects;
    } cases[] = {
        {"whole units", ticks, -1, false},
        {"a body cut short", ticks.left(10), -1, false},
        // Finished by zeros, a tick with no body: no unit the server sends, so the link drops.
        {"a header cut short", ticks.left(2), -1, true},
        {"before the re-logon is answered", headerOnly(MessageId::HeartBeatReply), 1, true},
        {"in the middle of the reload", ticks, 12, true},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        if (test.turns < 0)
            client.deliver(test.input);
        else
            client.deliverDuringReconnection(test.input, test.turns);
        EXPECT_EQ(client.reconnected(), test.reconnects);
        EXPECT_TRUE(client.isLive());
        EXPECT_EQ(StoreAgreement::faultOf(StoreAgreement::HeldOnce::Checked), QString());
        EXPECT_TRUE(client.readsAWellFramedUnitInStep());
        client.restoreIfChanged();
    }

    // A trade the store holds and its blotter does not list; then one held twice.
    const QVariantList firstTrade = rowsOf(*g_ActiveTradesRS).front();
    const auto addTrade = [&firstTrade](qint64 number) {
        g_ActiveTradesRS->AddNew();
        for (int field = 0; field < firstTrade.size(); ++field)
            g_ActiveTradesRS->SetValue(field, firstTrade.at(field));
        g_ActiveTradesRS->SetValue(QStringLiteral("TradeNum"), number);
        g_ActiveTradesRS->Update();
    };
    addTrade(999999);
    EXPECT_TRUE(StoreAgreement::faultOf(StoreAgreement::HeldOnce::Checked).contains(QStringLiteral("999999")));
    client.restoreIfChanged();
    const qint64 first = firstTrade.front().toLongLong();
    addTrade(first);
    EXPECT_EQ(
        StoreAgreement::faultOf(StoreAgreement::HeldOnce::Checked), QStringLiteral("trade held twice: %1").arg(first));
    client.restoreIfChanged();
    EXPECT_EQ(StoreAgreement::faultOf(StoreAgreement::HeldOnce::Checked), QString());
}

} // namespace
