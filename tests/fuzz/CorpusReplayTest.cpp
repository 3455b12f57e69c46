// Every fuzz target over its committed corpus and the inputs of faults found before, without
// libFuzzer: a fault once fixed stays fixed, and the targets keep building and running.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include "FuzzClient.h"
#include "FuzzTargets.h"
#include "core/Global.h"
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

// The inbound target's client is the demo user's after a real logon and download, and an
// input that changes the download's lists is undone before the next by the client's reload.
TEST(FuzzClient, IsLiveWithTheWholeDownloadAndComesBackAfterAnInput)
{
    FuzzClient &client = FuzzClient::shared();
    ASSERT_TRUE(client.isLive());
    const qint64 trades = g_ActiveTradesRS->RecordCount();
    const qint64 positions = g_OpenPositionsRS->RecordCount();
    EXPECT_GT(trades, 0);
    EXPECT_GT(positions, 0);
    EXPECT_EQ(client.boxes(), QStringList());

    // A position closed by the server: its row goes, and comes back with the restored download.
    const QByteArray closeAll = contentOf(QStringLiteral(VELMORA_FUZZ_DIR "/corpus/inbound/position-closed"));
    ASSERT_FALSE(closeAll.isEmpty());
    client.receive(closeAll);
    EXPECT_EQ(g_OpenPositionsRS->RecordCount(), positions - 1);
    const int restarts = client.restarts();
    const int reloads = client.reloads();
    client.restoreIfChanged();
    EXPECT_EQ(client.reloads(), reloads + 1);
    EXPECT_EQ(client.restarts(), restarts) << "a reload mends a changed list";
    EXPECT_TRUE(client.isLive());
    EXPECT_EQ(g_OpenPositionsRS->RecordCount(), positions);
    EXPECT_EQ(g_ActiveTradesRS->RecordCount(), trades);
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

} // namespace
