// What one corrupted length field in the live stream does to the logged-on client: the reader
// has no way to find the next header but the length it read, so it misreads units until a
// header happens to fall where a real one starts, or waits for a body that never comes. The
// figures are printed for the record; the test holds what must never happen.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QtEndian>

#include "FuzzClient.h"
#include "SimDealer.h"
#include "SimMessageBuilder.h"
#include "SimMessageId.h"
#include "connection/UnitReader.h"
#include "connection/frmMain.h"
#include "core/CContractInfo.h"
#include "core/CFxRecord.h"
#include "core/Global.h"
#include "inbound/AnalyzeData.h"
#include "inbound/MessageTable.h"
#include "platform/RecordSet.h"
#include "support/FakeWinsock.h"

namespace {

struct Unit
{
    int id;
    QByteArray body;
    bool operator==(const Unit &) const = default;
};

// Live traffic as the server sends it: price ticks of every contract in turn, a heartbeat
// reply after every twentieth, now and then a new order and a new trade.
QList<Unit> liveTraffic(int count)
{
    QFile file(QStringLiteral(VELMORA_FUZZ_DIR "/../data/demo-scenario.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    SimDealer dealer;
    dealer.loadScenario(QJsonDocument::fromJson(file.readAll()).object());
    dealer.setServerClock(QDateTime(QDate(2024, 3, 5), QTime(9, 30))); // the same bytes in every run
    const SimMessageBuilder builder(dealer.codePage());
    const SimScenario &scenario = dealer.scenario();
    QList<Unit> units;
    for (int i = 0; units.size() < count; ++i) {
        const QString contract = scenario.contracts.at(i % scenario.contracts.size()).value("ContractFx").toString();
        const QByteArray tick = dealer.priceTick(contract);
        units.append({qFromLittleEndian<quint16>(tick.constData()), tick.mid(4)});
        if (i % 20 == 19)
            units.append({SimMessageId::HeartBeatReply, QByteArray()});
        if (i % 97 == 96) {
            units.append({SimMessageId::NewOrder, builder.packedOrder(scenario.orders.first())});
            units.append({SimMessageId::NewTrade, builder.packedTrade(scenario.trades.first())});
        }
    }
    return units;
}

QByteArray framed(const QList<Unit> &units)
{
    QByteArray bytes;
    for (const Unit &unit : units)
        bytes += SimMessageBuilder::unit(unit.id, unit.body);
    return bytes;
}

struct Outcome
{
    int misread = 0; // units handed to the dispatcher that the server did not send
    int handled = 0; // of those, the ones whose id has a handler, which acted on them
    int lost = 0; // units the server sent that never reached the dispatcher whole
    int rowsChanged = 0; // rows of the active lists and prices unlike those of the clean stream
    int boxes = 0;
    bool realigned = false;
    bool waiting = false; // the reader still waits for the rest of a unit at the end
};

// The stream through a reader of the live client, one unit's length field replaced.
Outcome feedWithCorruptedLength(FuzzClient &client, const QList<Unit> &units, int corrupted, quint16 length)
{
    QByteArray bytes = framed(units);
    const qsizetype at = framed(units.first(corrupted)).size();
    qToLittleEndian<quint16>(length, bytes.data() + at + 2);

    QList<Unit> dispatched;
    FakeWinsock socket;
    socket.setState(SocketControl::ConnectedState);
    UnitReader reader(socket, client.mainWindow(), [&](qint32 bodyLength, qint16 id, const QByteArray &body) {
        dispatched.append({id, body});
        AnalyzeData(bodyLength, id, body);
    });
    g_RecvState = UnitReader::UnitHeader;
    g_RecvNewUnit = true;
    client.clearBoxes();
    socket.feed(bytes);
    reader.Winsock1_DataArrival();

    Outcome outcome;
    outcome.boxes = int(client.boxes().size());
    outcome.waiting = !g_RecvNewUnit || g_RecvState != UnitReader::UnitHeader;
    // Realigned where the rest of what was dispatched is the rest of what was sent.
    int first = corrupted;
    for (; first < dispatched.size(); ++first) {
        const qsizetype rest = dispatched.size() - first;
        if (rest <= units.size() - corrupted && dispatched.mid(first) == units.mid(units.size() - rest)) {
            outcome.realigned = true;
            break;
        }
    }
    outcome.misread = first - corrupted;
    for (int i = corrupted; i < first; ++i)
        outcome.handled += MessageTable::instance().handlerOf(qint16(dispatched.at(i).id)) ? 1 : 0;
    outcome.lost = int(units.size()) - corrupted - int(dispatched.size() - first);
    return outcome;
}

QList<qint64> rowCounts()
{
    return {g_ActiveTradesRS->RecordCount(), g_ActiveOrdersRS->RecordCount(), g_OpenPositionsRS->RecordCount(),
        g_PriceRS->RecordCount(), g_RateDict.Count(), g_ContractDict.Count()};
}

int differenceOf(const QList<qint64> &a, const QList<qint64> &b)
{
    int rows = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        rows += int(std::abs(a.at(i) - b.at(i)));
    return rows;
}

TEST(CorruptedLength, TheClientMisreadsUntilItRealignsAndNeverFallsOver)
{
    FuzzClient &client = FuzzClient::shared();
    ASSERT_TRUE(client.isLive());
    const QList<Unit> units = liveTraffic(2000);
    const int corrupted = 100; // a price tick, whose body is 209 bytes
    ASSERT_EQ(units.at(corrupted).id, SimMessageId::PriceTick);
    const struct
    {
        const char *change;
        quint16 length;
    } cases[] = {
        {"one byte short", 208},
        {"one byte long", 210},
        {"eight bytes long", 217},
        {"zero", 0},
        {"high byte set", 209 + 256},
        {"all bits set", 0xFFFF},
    };
    const Outcome clean = feedWithCorruptedLength(client, units, corrupted, quint16(units.at(corrupted).body.size()));
    ASSERT_TRUE(clean.realigned);
    ASSERT_EQ(clean.misread, 0);
    ASSERT_EQ(clean.boxes, 0);
    const QList<qint64> cleanRows = rowCounts();
    client.restoreIfChanged();

    std::printf("%-18s %8s %8s %6s %6s %6s %10s\n", "length", "misread", "handled", "lost", "rows", "boxes", "outcome");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.change);
        Outcome outcome = feedWithCorruptedLength(client, units, corrupted, c.length);
        outcome.rowsChanged = differenceOf(rowCounts(), cleanRows);
        std::printf("%-18s %8d %8d %6d %6d %6d %10s\n", c.change, outcome.misread, outcome.handled, outcome.lost,
            outcome.rowsChanged, outcome.boxes,
            outcome.realigned     ? "realigned"
                : outcome.waiting ? "waiting"
                                  : "lost");
        EXPECT_GE(outcome.misread, 1);
        EXPECT_TRUE(client.isLive()) << "the link stays up: nothing the reader does drops it";
        client.restoreIfChanged();
    }
    g_RecvState = UnitReader::UnitHeader;
    g_RecvNewUnit = true;
}

} // namespace
