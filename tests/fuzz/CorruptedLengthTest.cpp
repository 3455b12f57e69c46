// One corrupted length field, or a body that never completes, in the live stream of the
// logged-on client: the reader cannot know where the next unit starts, so it drops the link
// at once and the reconnection (re-logon, then the reload) brings back everything it held,
// once. Nothing read after the fault is acted on.
#include <gtest/gtest.h>

#include <algorithm>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QtEndian>

#include "DealerSocket.h"
#include "FuzzClient.h"
#include "SimDealer.h"
#include "SimMessageBuilder.h"
#include "SimMessageId.h"
#include "blotters/frmViewAllOpenPos.h"
#include "blotters/frmViewOrders.h"
#include "blotters/frmViewTraders.h"
#include "connection/UnitReader.h"
#include "connection/frmMain.h"
#include "connection/frmMsgbox.h"
#include "core/Global.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/PlainLabel.h"
#include "platform/RecordSet.h"
#include "platform/Timer.h"

namespace {

// Live traffic as the server sends it: price ticks of every contract in turn, from the
// `first`, and a heartbeat reply after every twentieth when asked for.
QByteArray liveTraffic(int first, int ticks, bool withReplies)
{
    QFile file(QStringLiteral(VELMORA_FUZZ_DIR "/../data/demo-scenario.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    SimDealer dealer;
    dealer.loadScenario(QJsonDocument::fromJson(file.readAll()).object());
    dealer.setServerClock(QDateTime(QDate(2024, 3, 5), QTime(9, 30))); // the same bytes in every run
    const SimScenario &scenario = dealer.scenario();
    QByteArray bytes;
    for (int i = first; i < first + ticks; ++i) {
        bytes += dealer.priceTick(scenario.contracts.at(i % scenario.contracts.size()).value("ContractFx").toString());
        if (withReplies && i % 20 == 19)
            bytes += SimMessageBuilder::unit(SimMessageId::HeartBeatReply, QByteArray());
    }
    return bytes;
}

// Every row of a record set, in a fixed order: what the client holds, field by field.
QStringList rowsOf(RecordSet &records)
{
    QStringList rows;
    for (records.MoveFirst(); !records.EOF(); records.MoveNext()) {
        QStringList values;
        for (int field = 0; field < records.FieldCount(); ++field)
            values << records.TextValue(field);
        rows << values.join(QLatin1Char('|'));
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

struct Held
{
    QStringList trades, orders, positions;
    QList<int> counts; // price rows, rates, contracts, blotter rows
    bool operator==(const Held &) const = default;
};

Held heldNow()
{
    return {rowsOf(*g_ActiveTradesRS), rowsOf(*g_ActiveOrdersRS), rowsOf(*g_OpenPositionsRS),
        {int(g_PriceRS->RecordCount()), int(g_RateDict.Count()), int(g_ContractDict.Count()),
            Forms().get<frmViewTraders>().gridViewTraders->Rows(), Forms().get<frmViewOrders>().gridViewOrders->Rows(),
            Forms().get<frmViewAllOpenPos>().gridViewAllOpenPos->Rows()}};
}

QString sharedMessage()
{
    const frmMsgbox *window = Forms().find<frmMsgbox>();
    return window && window->Visible() ? window->txtMsg().Caption() : QString();
}

TEST(CorruptedLength, TheLinkIsDroppedAndTheReconnectionRestoresEverythingOnce)
{
    FuzzClient &client = FuzzClient::shared();
    ASSERT_TRUE(client.isLive());
    frmMain &main = client.mainWindow();
    const Held before = heldNow();
    ASSERT_FALSE(before.trades.isEmpty());
    ASSERT_FALSE(before.orders.isEmpty());
    ASSERT_FALSE(before.positions.isEmpty());

    // A hundred ticks, the one that goes wrong, then more ticks with heartbeat replies.
    const QByteArray traffic = liveTraffic(0, 101, false) + liveTraffic(101, 100, true);
    const qsizetype tick = 100 * (4 + 209);
    ASSERT_EQ(qFromLittleEndian<quint16>(traffic.constData() + tick), SimMessageId::PriceTick);
    const struct
    {
        const char *change;
        int length; // the corrupted length, or -1: the stream ends inside the tick's body
    } cases[] = {
        {"one byte short", 208},
        {"one byte long", 210},
        {"zero", 0},
        {"high byte set", 209 + 256},
        {"all bits set", 0xFFFF},
        {"a body that never completes", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.change);
        QByteArray bytes = traffic;
        if (c.length < 0)
            bytes.truncate(tick + 4 + 100);
        else
            qToLittleEndian<quint16>(quint16(c.length), bytes.data() + tick + 2);
        g_HeartBeatCount = 2;

        client.receive(bytes);
        if (c.length < 0) {
            EXPECT_FALSE(g_Reconnecting) << "a body may take its time";
            main.reader().tmrUnitWait().fire(); // a whole wait without a unit completed
        }

        EXPECT_TRUE(g_Reconnecting) << "the link is dropped";
        EXPECT_TRUE(sharedMessage().endsWith(SocketControl::errorDescription(SocketControl::ConnectionAborted)));
        EXPECT_EQ(g_HeartBeatCount, 2) << "nothing after the fault is acted on";
        EXPECT_TRUE(client.boxes().isEmpty());

        // The reconnection, with the desk answering: re-logon accepted, then the reload.
        client.socket().setAnswering(true);
        main.tmrReConnect().fire();
        for (int turn = 0; turn < 1000 && g_Reconnecting; ++turn)
            QCoreApplication::processEvents();
        client.socket().setAnswering(false);

        EXPECT_FALSE(g_Reconnecting);
        EXPECT_FALSE(main.tmrReConnect().isEnabled());
        EXPECT_EQ(sharedMessage(), G_ReturnWords(QStringLiteral("M147")));
        EXPECT_TRUE(client.boxes().isEmpty());
        EXPECT_EQ(heldNow(), before) << "every trade, order and position once";

        // The next well-framed unit is read in step.
        g_HeartBeatCount = 2;
        client.receive(SimMessageBuilder::unit(SimMessageId::HeartBeatReply, QByteArray()));
        EXPECT_EQ(g_HeartBeatCount, 0);
        client.restoreIfChanged();
    }
}

} // namespace
