// The dealing sim over loopback, seen from a bare client socket.
#include "DealingSim.h"
#include "SimConsole.h"
#include "SimMessageId.h"
#include "SimTestClient.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QSocketNotifier>
#include <QtEndian>

#include <arpa/inet.h>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace SimMessageId;

// Pads ASCII with NULs to a fixed field width; callers keep the text within width.
QByteArray padded(const QByteArray &ascii, int width)
{
    return ascii + QByteArray(width - ascii.size(), '\0');
}

// Wire doubles are little-endian IEEE values; qToLittleEndian writes the eight raw bytes in that
// order on any host.
QByteArray le(double value)
{
    char raw[8];
    qToLittleEndian<double>(value, raw);
    return QByteArray(raw, 8);
}

QByteArray le32(qint32 value)
{
    char raw[4];
    qToLittleEndian<qint32>(value, raw);
    return QByteArray(raw, 4);
}

// Reads a little-endian double at a byte offset; the caller must keep offset + 8 within body.
double doubleAt(const QByteArray &body, int offset)
{
    return qFromLittleEndian<double>(body.constData() + offset);
}

qint32 int32At(const QByteArray &body, int offset)
{
    return qFromLittleEndian<qint32>(body.constData() + offset);
}

// Fixed text fields are NUL-padded, so trailing NULs are stripped; near the end of body, mid takes
// only the bytes that exist.
QByteArray textAt(const QByteArray &body, int offset, int width)
{
    QByteArray text = body.mid(offset, width);
    while (text.endsWith('\0'))
        text.chop(1);
    return text;
}

// 15-byte user, 10-byte password, then a single T byte: 26 bytes in all.
QByteArray logonBody(const QByteArray &user, const QByteArray &password)
{
    return padded(user, 15) + padded(password, 10) + "T";
}

// Fixed-width add-trade body; side and lock are single bytes, and lots and the 1.0842 rate are
// little-endian doubles; the enquiry test's realized figure rests on that 1.0842.
QByteArray tradeBody(const QByteArray &contract, char side, double lots, char lock, const QByteArray &refNum = {})
{
    return padded("demo", 15) + padded(contract, 10) + side + le(lots) + le(1.0842) + padded("EU", 10) + lock
        + padded(refNum, 10) + QByteArray(3, '\0') + padded("Q", 130) + QByteArray(30, '\0') + "Y" + QByteArray(4, '\0')
        + "A" + QByteArray(10, '\0');
}

// Fixed-width order body for a one-lot buy; the remaining fields stay the same in every test.
QByteArray orderBody(const QByteArray &contract)
{
    return padded("demo", 15) + "L" + padded(contract, 10) + "B" + le(1.0) + le(1.08) + "D" + le(45358.5)
        + padded("EU", 10) + "Y" + padded("", 10) + le(0.0) + le32(0) + QByteArray(3, '\0');
}

// Order number as a little-endian int, an O byte, then a 100-byte NUL-padded text.
QByteArray cancelBody(qint32 orderNum)
{
    return le32(orderNum) + "O" + padded("Client Cancal", 100);
}

// One account, two contracts with prices, one day trade, one live and one inactive order, and two
// open positions, one of them another client's; the fixed seed makes ticks repeatable.
QJsonObject smallScenario()
{
    const QByteArray json = R"({
        "seed": 7,
        "serverClock": "2024-03-06T10:30:00",
        "accounts": [ { "user": "demo", "password": "demo123", "enquiry": {
            "client": { "ClientName": "Demo Client", "Balance": 1000.0, "CCY": "USD", "InitialMargin": 200.0 },
            "dailyLiquidations": [ { "ContractFx": "EURUSD", "Lots": 1.0, "Rate": 1.08, "Reveal": 1.09, "ProfitLoss": 10 } ],
            "depositsInOut": [ { "DateInput": "20240301", "CCY": "USD", "Amount": 1000.0, "ValueDate": "20240301" } ],
            "ccyBalances": [ { "CCY": "USD", "Opening": 1000.0, "Closing": 1010.0, "RealizedPL": 10.0 },
                             { "CCY": "EUR", "Opening": 50.0, "Closing": 50.0 } ] } } ],
        "contracts": [
            { "ContractFx": "EURUSD", "TradingCCY": "1", "ContractSize": 100000, "BoContractCode": "EU",
              "CCY1": "EUR", "CCY2": "USD", "RateDisplayNotationCode": "1", "DecimalPlace": 5 },
            { "ContractFx": "XAUUSD", "TradingCCY": "1", "ContractSize": 100, "BoContractCode": "GLD",
              "CCY1": "XAU", "CCY2": "USD", "RateDisplayNotationCode": "1", "DecimalPlace": 2, "ConvFactor": 0.32151 } ],
        "rates": [
            { "ContractID": "EURUSD", "Bid": 1.08512, "Ask": 1.08532, "HighBid": 1.087, "LowBid": 1.082,
              "HighAsk": 1.0872, "LowAsk": 1.0822, "PriceDecimalPlace": 5, "ActiveOrSuspend": "A" },
            { "ContractID": "XAUUSD", "Bid": 2034.5, "Ask": 2035.1, "PriceDecimalPlace": 2, "ActiveOrSuspend": "A" } ],
        "systemInfo": { "DayEndTime": "04:00", "AutoQuoteTimeOutInterval": "10" },
        "trades": [ { "TradeNum": 50001, "ClientCode": "demo", "ContractFx": "EURUSD", "BSCode": "B", "Lots": 2,
                      "Rate": 1.0831, "TradeStatus": "Executed", "TradeDate": "2024-03-06T00:00:00" } ],
        "orders": [ { "OrderNum": 40002, "ContractFx": "EURUSD", "BSCode": "B", "OrderStatus": "Placed" } ],
        "openPositions": [
            { "ReferenceID": "60001", "ContractFx": "EURUSD", "BuySellCode": "B", "Lots": 2, "Rate": 1.0831,
              "TradeDate": "20240305", "ValueDate": "20240307" },
            { "ReferenceID": "60002", "ClientCode": "other", "ContractFx": "EURUSD", "BuySellCode": "B", "Lots": 1 } ],
        "inactiveOrders": [ { "OrderNum": 40001, "ContractFx": "EURUSD", "OrderStatus": "Accepted",
                              "OrderDate": "2024-03-05T15:10:00" } ]
    })";
    return QJsonDocument::fromJson(json).object();
}

class DealingSimTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets a fresh sim loaded with the small scenario and listening; a zero port
        // means listen failed.
        ASSERT_TRUE(sim.loadScenario(smallScenario())) << sim.errorString().toStdString();
        port = sim.listen();
        ASSERT_NE(port, 0);
    }

    // Connects a new client and logs on as demo; LogonAccepted must be the only unit read up to
    // it.
    std::unique_ptr<SimTestClient> loggedOn()
    {
        auto client = std::make_unique<SimTestClient>(port);
        client->send(LogonToServer, logonBody("demo", "demo123"));
        EXPECT_EQ(client->readIdsUntil(LogonAccepted), QList<int> {LogonAccepted});
        return client;
    }

    DealingSim sim;
    quint16 port = 0;
};

// A raw POSIX client, to tell a reset from an orderly close.
class RawSocket
{
public:
    // Connects a blocking IPv4 socket to loopback; a failed connect is only recorded, and the
    // destructor closes the descriptor either way.
    explicit RawSocket(quint16 port)
        : m_fd(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    }
    ~RawSocket() { ::close(m_fd); }

    bool isConnected() const { return m_connected; }
    int descriptor() const { return m_fd; }
    // True only if the kernel took every byte in one call.
    bool send(const QByteArray &bytes) { return ::send(m_fd, bytes.constData(), bytes.size(), 0) == bytes.size(); }
    // poll reports the descriptor ready for data, end of stream or an error alike; a timeout gives
    // false.
    bool readable(int timeoutMs)
    {
        pollfd watch {m_fd, POLLIN, 0};
        return ::poll(&watch, 1, timeoutMs) == 1;
    }
    // Bytes read, 0 at the end of the stream, -1 with errno on an error.
    ssize_t receive(QByteArray *into, int flags = 0)
    {
        char buffer[65536];
        // Only positive counts are appended, so the return value alone tells data, end of stream
        // and error apart.
        const ssize_t count = ::recv(m_fd, buffer, sizeof buffer, flags);
        if (count > 0)
            into->append(buffer, count);
        return count;
    }

private:
    int m_fd;
    bool m_connected = false;
};

// Frames an id and body the way the sim does, so raw sockets can compare bytes exactly.
QByteArray unitBytes(int id, const QByteArray &body = {})
{
    return SimMessageBuilder::unit(id, body);
}

} // namespace

TEST_F(DealingSimTest, DownloadChainAnswersEveryRequestWithItsListAndEndMessage)
{
    const auto client = loggedOn();
    // Each request with the ids that answer it, the last being its list's end; the counts follow
    // the scenario: two contracts, two rates, two system info entries, one trade, one order and
    // one own position.
    const struct
    {
        int request;
        QList<int> answer;
    } chain[] = {
        {ContractInfoRequest, {ContractInfoRecord, ContractInfoRecord, ContractInfoListEnd}},
        {FxPriceRequest, {FxRateListBegin, FxRateRecord, FxRateRecord, FxRateListEnd}},
        {SystemInfoRequest, {SystemInfoListBegin, SystemInfoRecord, SystemInfoRecord, SystemInfoListEnd}},
        {ActiveTradeRecoveryRequest, {ActiveTradeRecord, ActiveTradeListEnd}},
        {ActiveOrderRecoveryRequest, {ActiveOrderRecord, ActiveOrderListEnd}},
        {OpenPositionsRecoveryRequest, {OpenPositionRecord, OpenPositionListEnd}}, // not the other client's
        {OrderApprovalRequest, {OrderApprovalListEnd}},
        {SystemDayRequest, {SystemDayReply}},
    };
    for (const auto &step : chain) {
        SCOPED_TRACE(step.request);
        client->send(step.request);
        EXPECT_EQ(client->readIdsUntil(step.answer.last()), step.answer);
    }
    // Nine: the logon plus the eight requests of the chain.
    EXPECT_EQ(sim.requests().size(), 9);

    client->send(SystemDayRequest);
    const auto day = client->readUntil(SystemDayReply);
    ASSERT_EQ(day.size(), 1);
    EXPECT_EQ(day.first().body.size(), 8);
    EXPECT_EQ(doubleAt(day.first().body, 0), 45357.4375); // 2024-03-06 10:30

    client->send(OpenPositionsRecoveryRequest);
    const auto positions = client->readUntil(OpenPositionListEnd);
    ASSERT_EQ(positions.size(), 2);
    const QByteArray &position = positions.first().body;
    EXPECT_EQ(textAt(position, 10, 15), "demo") << "a position without client takes the logged-on one";
    EXPECT_DOUBLE_EQ(doubleAt(position, 72), 1.08512) << "a bought position closes at the bid";
    // Floating P/L = (bid - rate) * lots * contract size = (1.08512 - 1.0831) * 2 * 100000 = 404.
    EXPECT_NEAR(doubleAt(position, 80), (1.08512 - 1.0831) * 2 * 100000, 0.01);
}

TEST_F(DealingSimTest, ShippedDemoScenarioLoadsAndServesGold)
{
    // Runs only when the data directory variable points at the shipped scenario.
    const QString dataDir = qEnvironmentVariable("VELMORA_DATA_DIR");
    if (dataDir.isEmpty())
        GTEST_SKIP() << "VELMORA_DATA_DIR not set";
    DealingSim demo;
    ASSERT_TRUE(demo.loadScenario(QDir(dataDir).filePath(QStringLiteral("demo-scenario.json"))))
        << demo.errorString().toStdString();
    const quint16 demoPort = demo.listen();
    SimTestClient client(demoPort);
    client.send(LogonToServer, logonBody("demo", "demo12"));
    ASSERT_EQ(client.readIdsUntil(LogonAccepted), QList<int> {LogonAccepted});
    client.send(ContractInfoRequest);
    const auto contracts = client.readUntil(ContractInfoListEnd);
    ASSERT_GE(contracts.size(), 9);
    bool goldFound = false;
    for (const auto &unit : contracts) {
        if (unit.id == ContractInfoRecord && textAt(unit.body, 0, 10) == "XAUUSD") {
            goldFound = true;
            EXPECT_DOUBLE_EQ(doubleAt(unit.body, 137), 0.32151);
        }
    }
    EXPECT_TRUE(goldFound);
}

TEST_F(DealingSimTest, LogonAndReLogonAreAcceptedOrFailedByThePassword)
{
    const struct
    {
        int request;
        QByteArray user;
        QByteArray password;
        int answer;
    } cases[] = {
        {LogonToServer, "demo", "demo123", LogonAccepted},
        {LogonToServer, "demo", "demo124", LogonFailed},
        {LogonToServer, "nobody", "demo123", LogonFailed},
        {ReLogonToServer, "demo", "demo123", ReLogonAccepted},
        {ReLogonToServer, "demo", "", ReLogonFailed},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.user.toStdString() + "/" + c.password.toStdString());
        SimTestClient client(port);
        client.send(ContractInfoRequest); // nothing is answered before the logon
        // Only this logon's answer is read, so the earlier request must not have been answered.
        client.send(c.request, logonBody(c.user, c.password));
        EXPECT_EQ(client.readIdsUntil(c.answer), QList<int> {c.answer});
    }
}

TEST_F(DealingSimTest, ProxyLogonIsAnsweredWithThreeBytesEndingInOk)
{
    sim.setLogon(DealingSim::Logon::ThroughProxy);
    const QByteArray text = "N/demo/serverID/sessionID/QZ";
    for (const bool refuses : {false, true}) {
        sim.setProxyRefuses(refuses);
        SimTestClient client(port);
        // A zero byte, a one-byte length, then the slash-separated text; a single length byte caps
        // the text at 255 characters.
        client.sendRaw(QByteArray(1, '\0') + char(text.size()) + text);
        const QByteArray answer = client.readBytes(3);
        ASSERT_EQ(answer.size(), 3);
        // The first answer byte is not checked; the last two read ok only when the proxy accepts.
        EXPECT_EQ(answer.mid(1) == "ok", !refuses);
        const auto proxyLogon = sim.waitForRequest(ProxyLogon);
        ASSERT_TRUE(proxyLogon);
        EXPECT_EQ(proxyLogon->text(QStringLiteral("UserName")), QStringLiteral("demo"));
        // After an accepted proxy logon, the normal logon follows on the same link.
        if (!refuses) {
            client.send(LogonToServer, logonBody("demo", "demo123"));
            EXPECT_EQ(client.readIdsUntil(LogonAccepted), QList<int> {LogonAccepted});
        }
    }
}

TEST_F(DealingSimTest, HeartbeatReplyCanBeStalledAndTheServerSilenced)
{
    const auto client = loggedOn();
    // What is withheld never comes: the next answer after the fault is the first the client sees.
    sim.setHeartbeatStalled(true);
    client->send(HeartBeat);
    ASSERT_TRUE(sim.waitForRequest(HeartBeat));
    sim.setHeartbeatStalled(false);
    client->send(HeartBeat);
    client->send(SystemDayRequest);
    // The stalled heartbeat never gets a reply, so the first reply read answers the second
    // heartbeat.
    EXPECT_EQ(client->readIdsUntil(SystemDayReply), (QList<int> {HeartBeatReply, SystemDayReply}));

    sim.clearRequests();
    // While silent, requests are recorded but nothing is sent to the client.
    sim.setSilent(true);
    client->send(HeartBeat);
    client->send(SystemDayRequest);
    ASSERT_TRUE(sim.waitForRequest(SystemDayRequest));
    EXPECT_TRUE(sim.sendPriceTick(QStringLiteral("EURUSD")));
    sim.setSilent(false);
    client->send(SystemDayRequest);
    // Only the reply after silence ends arrives: the withheld heartbeat reply, day reply and tick
    // are dropped, not queued.
    EXPECT_EQ(client->readIdsUntil(SystemDayReply), QList<int> {SystemDayReply});
    EXPECT_EQ(sim.requests(SystemDayRequest).size(), 2) << "requests are still recorded while silent";
}

TEST_F(DealingSimTest, PriceTicksWalkFromTheLastPriceAndStatusFollowsSuspendAndResume)
{
    const auto client = loggedOn();
    ASSERT_TRUE(sim.sendPriceTick(QStringLiteral("EURUSD")));
    const auto tick = client->readUntil(PriceTick);
    ASSERT_EQ(tick.size(), 1);
    const QByteArray &price = tick.first().body;
    // A price unit is 209 bytes: the ID at 0 in 10 bytes, the bid at 26, the ask at 34, the status
    // byte at 54 and the quote reference from 79 in 130.
    ASSERT_EQ(price.size(), 209);
    EXPECT_EQ(textAt(price, 0, 10), "EURUSD");
    // Three points at five decimals is 0.00003; the 1e-12 allows for rounding.
    EXPECT_LE(std::abs(doubleAt(price, 26) - 1.08512), 0.00003 + 1e-12) << "at most three points a tick";
    EXPECT_NEAR(doubleAt(price, 34) - doubleAt(price, 26), 0.0002, 1e-9) << "the spread is kept";
    EXPECT_EQ(price.at(54), 'A');
    EXPECT_FALSE(textAt(price, 79, 130).isEmpty()) << "every tick carries a quote reference";

    ASSERT_TRUE(sim.suspendContract(QStringLiteral("EURUSD")));
    auto status = client->readUntil(ContractStatusUpdate);
    ASSERT_EQ(status.size(), 1);
    EXPECT_EQ(status.first().body.at(54), 'S');
    // With EURUSD suspended, every tick picks XAUUSD.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(sim.tick(), QStringLiteral("XAUUSD")) << "a suspended contract does not tick by itself";
    ASSERT_TRUE(sim.resumeContract(QStringLiteral("EURUSD")));
    status = client->readUntil(ContractStatusUpdate);
    // Several status units may arrive; the last one must show A.
    ASSERT_FALSE(status.isEmpty());
    EXPECT_EQ(status.last().body.at(54), 'A');
    EXPECT_FALSE(sim.sendPriceTick(QStringLiteral("NOSUCH")));
}

TEST(DealingSimSeed, SameSeedGivesTheSameTicks)
{
    DealingSim first;
    DealingSim second;
    ASSERT_TRUE(first.loadScenario(smallScenario()));
    ASSERT_TRUE(second.loadScenario(smallScenario()));
    QStringList a;
    QStringList b;
    // Both sims load the same seed and must pick the same contract sequence over 20 ticks.
    for (int i = 0; i < 20; ++i) {
        a << first.tick();
        b << second.tick();
    }
    EXPECT_EQ(a, b);
    EXPECT_EQ(QSet<QString>(a.cbegin(), a.cend()).size(), 2) << "both contracts are chosen";
}

TEST_F(DealingSimTest, ChangeOfPasswordChecksTheOldDigest)
{
    const auto client = loggedOn();
    const QByteArray oldDigest = "3F3C9E6BA019FA196BB5E40337FA7FE582B32FB2"; // "demo123 "
    const QByteArray newDigest = "A88A594A9041879B4EEA31CA1CD5E011C0B02C05"; // "new456 "

    // The new digest is given as the old one, so the change fails with F; the result body is 101
    // bytes either way.
    client->send(ChangePasswordRequest, padded("demo", 10) + newDigest + '\0' + newDigest + '\0');
    auto result = client->readUntil(ChangePasswordResult);
    ASSERT_EQ(result.size(), 1);
    EXPECT_EQ(result.first().body.size(), 101);
    EXPECT_EQ(result.first().body.at(0), 'F');

    client->send(ChangePasswordRequest, padded("demo", 10) + oldDigest + '\0' + newDigest + '\0');
    result = client->readUntil(ChangePasswordResult);
    ASSERT_EQ(result.size(), 1);
    EXPECT_EQ(result.first().body.at(0), 'T');

    // A fresh link proves the change took: the old password now fails and the new one logs on.
    SimTestClient again(port);
    again.send(LogonToServer, logonBody("demo", "demo123"));
    EXPECT_EQ(again.readIdsUntil(LogonFailed), QList<int> {LogonFailed});
    again.send(LogonToServer, logonBody("demo", "new456"));
    EXPECT_EQ(again.readIdsUntil(LogonAccepted), QList<int> {LogonAccepted});
}

TEST_F(DealingSimTest, DealsOpenAndCloseOpenPositions)
{
    const auto client = loggedOn();
    // Unlocked: closes the oldest opposite position in part; the rest of it stays open.
    client->send(AddNewTradeRequest, tradeBody("EURUSD", 'S', 0.5, 'N'));
    auto units = client->readUntil(NewOpenPosition);
    QList<int> ids;
    for (const auto &u : units)
        ids << u.id;
    ASSERT_EQ(ids, (QList<int> {AddNewTradeResult, NewTrade, OpenPositionClosed, NewOpenPosition}));
    EXPECT_EQ(units.at(0).body.at(0), 'S');
    EXPECT_EQ(units.at(1).body.size(), 323);
    EXPECT_EQ(textAt(units.at(2).body, 0, 10), "60001");
    EXPECT_EQ(textAt(units.at(3).body, 0, 10), "60001");
    EXPECT_DOUBLE_EQ(doubleAt(units.at(3).body, 36), 1.5);

    // Closing a named position by its reference, whole.
    client->send(AddNewTradeRequest, tradeBody("EURUSD", 'S', 1.5, 'N', "60001"));
    // Selling all 1.5 by its reference closes it whole, so no new position follows.
    EXPECT_EQ(client->readIdsUntil(OpenPositionClosed), (QList<int> {AddNewTradeResult, NewTrade, OpenPositionClosed}));

    // Locked: a new position of its own.
    client->send(AddNewTradeRequest, tradeBody("XAUUSD", 'B', 1.0, 'Y'));
    EXPECT_EQ(client->readIdsUntil(NewOpenPosition), (QList<int> {AddNewTradeResult, NewTrade, NewOpenPosition}));

    sim.suspendContract(QStringLiteral("XAUUSD"));
    client->readUntil(ContractStatusUpdate);
    // An unknown contract and a suspended one are both refused with F and a reason in bytes 1 to
    // 50.
    for (const QByteArray &contract : {QByteArray("NOSUCH"), QByteArray("XAUUSD")}) {
        client->send(AddNewTradeRequest, tradeBody(contract, 'B', 1.0, 'Y'));
        const auto refused = client->readUntil(AddNewTradeResult);
        ASSERT_EQ(refused.size(), 1);
        EXPECT_EQ(refused.first().body.at(0), 'F') << contract.toStdString();
        EXPECT_FALSE(textAt(refused.first().body, 1, 50).isEmpty());
    }
}

TEST_F(DealingSimTest, OrdersArePlacedCancelledAndListedInTheHistory)
{
    const auto client = loggedOn();
    client->send(AddNewOrderRequest, orderBody("EURUSD"));
    const auto placed = client->readUntil(NewOrder);
    ASSERT_EQ(placed.size(), 2);
    EXPECT_EQ(placed.at(0).body.at(0), 'S');
    const QByteArray &order = placed.at(1).body;
    ASSERT_EQ(order.size(), 406);
    const qint32 orderNum = int32At(order, 0);
    // The scenario's highest is the live order 40002, so the next is 40003.
    EXPECT_EQ(orderNum, 40003) << "numbered after the highest order of the scenario";
    EXPECT_EQ(textAt(order, 62, 20), "Placed");

    client->send(CancelOrderTradeRequest, cancelBody(orderNum));
    const auto cancelled = client->readUntil(OrderStatusUpdate);
    ASSERT_EQ(cancelled.size(), 2);
    EXPECT_EQ(int32At(cancelled.at(0).body, 0), orderNum);
    // The status update body holds the order number, then the status bytes O and S.
    EXPECT_EQ(cancelled.at(0).body.mid(4, 2), "OS");
    EXPECT_EQ(textAt(cancelled.at(1).body, 4, 20), "Cancelled");

    client->send(CancelOrderTradeRequest, cancelBody(orderNum));
    const auto again = client->readUntil(CancelOrderTradeResult);
    ASSERT_EQ(again.size(), 1);
    // A second cancel of the same order is refused: byte 5 is F.
    EXPECT_EQ(again.first().body.at(5), 'F');

    client->send(InactiveOrderRecoveryRequest, le(45352.0) + le(45358.5)); // 1 to 7 March 2024
    EXPECT_EQ(client->readIdsUntil(InactiveOrderListEnd),
        (QList<int> {InactiveOrderListBegin, InactiveOrderRecord, InactiveOrderRecord, InactiveOrderListEnd}));
    // Across the week both the scenario's inactive order and the one just cancelled are listed; on
    // its own day only the scenario's order is.
    client->send(InactiveOrderRecoveryRequest, le(45356.0) + le(45356.0)); // 5 March only
    EXPECT_EQ(client->readIdsUntil(InactiveOrderListEnd),
        (QList<int> {InactiveOrderListBegin, InactiveOrderRecord, InactiveOrderListEnd}));
}

// Some servers answer an accepted deal or order with its status byte alone; the console
// switches the desk to that form. A refusal keeps its reason.
TEST_F(DealingSimTest, AcceptancesCanBeSentAsTheStatusByteAlone)
{
    const auto client = loggedOn();
    EXPECT_EQ(
        SimConsole::execute(sim, QStringLiteral("short-accept on")), QStringLiteral("acceptances sent as one byte"));
    client->send(AddNewOrderRequest, orderBody("EURUSD"));
    const auto placed = client->readUntil(NewOrder);
    ASSERT_EQ(placed.size(), 2);
    // The accepted order's status unit is the single byte S.
    EXPECT_EQ(placed.first().body, QByteArray("S"));
    client->send(AddNewTradeRequest, tradeBody("XAUUSD", 'B', 1.0, 'Y'));
    const auto dealt = client->readUntil(NewOpenPosition);
    ASSERT_EQ(dealt.size(), 3);
    EXPECT_EQ(dealt.first().body, QByteArray("S"));
    client->send(AddNewTradeRequest, tradeBody("NOSUCH", 'B', 1.0, 'Y'));
    const auto refused = client->readUntil(AddNewTradeResult);
    ASSERT_EQ(refused.size(), 1);
    // A refusal keeps all 51 bytes: the status byte plus a 50-byte reason.
    EXPECT_EQ(refused.first().body.size(), 51);

    EXPECT_EQ(SimConsole::execute(sim, QStringLiteral("short-accept off")), QStringLiteral("acceptances sent whole"));
    client->send(AddNewOrderRequest, orderBody("EURUSD"));
    const auto whole = client->readUntil(NewOrder);
    ASSERT_EQ(whole.size(), 2);
    EXPECT_EQ(whole.first().body.size(), 51);
    EXPECT_EQ(whole.first().body.at(0), 'S');
}

TEST_F(DealingSimTest, QuotesAreAnsweredAsChosen)
{
    const auto client = loggedOn();
    const QByteArray quote = padded("EURUSD", 10) + le(1.0) + padded("demo", 15);
    const struct
    {
        DealingSim::QuoteAnswer answer;
        int id;
        char action;
    } cases[] = {
        {DealingSim::QuoteAnswer::Automatic, AutoQuoteReply, 0},
        {DealingSim::QuoteAnswer::NoQuoteManager, NoQuoteManager, 0},
        {DealingSim::QuoteAnswer::DealerAccepts, QMQuoteReply, 'A'},
        {DealingSim::QuoteAnswer::DealerRefuses, QMQuoteReply, 'R'},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        sim.setQuoteAnswer(c.answer);
        client->send(QuoteRequest, quote);
        const auto reply = client->readUntil(c.id);
        ASSERT_EQ(reply.size(), 1);
        if (c.id == AutoQuoteReply) {
            EXPECT_EQ(textAt(reply.first().body, 0, 10), "EURUSD");
        }
        // Dealer replies carry A or R at byte 25; the automatic reply begins with the contract.
        if (c.action) {
            EXPECT_EQ(reply.first().body.at(25), c.action);
        }
    }
    // The recorded request decodes the contract and the lot from the quote body.
    const auto recorded = sim.waitForRequest(QuoteRequest);
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->text(QStringLiteral("ContractFx")), QStringLiteral("EURUSD"));
    EXPECT_EQ(recorded->number(QStringLiteral("ClientLot")), 1.0);
}

// A dealer's answer waits the dealer's delay; the client's cancel withdraws it.
TEST_F(DealingSimTest, DealersAnswerAfterTheirDelayUnlessTheQuoteIsCancelled)
{
    const auto client = loggedOn();
    const QByteArray quote = padded("EURUSD", 10) + le(1.0) + padded("demo", 15);
    sim.setQuoteAnswer(DealingSim::QuoteAnswer::DealerAccepts);
    sim.setDealerDelay(200);

    client->send(QuoteRequest, quote);
    client->send(HeartBeat);
    EXPECT_EQ(client->readIdsUntil(HeartBeatReply), QList<int> {HeartBeatReply}); // nothing before it
    EXPECT_EQ(client->readIdsUntil(QMQuoteReply), QList<int> {QMQuoteReply});

    client->send(QuoteRequest, quote);
    ASSERT_TRUE(sim.waitForRequest(QuoteRequest));
    ASSERT_TRUE(sim.waitForRequest(QuoteRequest));
    // With a 200 ms delay the accepted answer is still pending; the cancel below removes it.
    EXPECT_EQ(sim.pendingDealerAnswers(), 1);
    client->send(CancelQuoteRequest, quote);
    ASSERT_TRUE(sim.waitForRequest(CancelQuoteRequest));
    EXPECT_EQ(sim.pendingDealerAnswers(), 0);
}

TEST(SimQuoteDeskTest, TheScenarioChoosesTheAnswerAndTheDealersDelay)
{
    SimDealer dealer;
    SimQuoteDesk desk;
    // configure returns an empty string on success and an error text otherwise; an absent quotes
    // section resets to automatic answers with no delay.
    const auto configure = [&](const char *json) {
        return SimQuoteDesk::configure(QJsonDocument::fromJson(json).object(), dealer, desk);
    };
    EXPECT_EQ(configure(R"({"quotes": {"answer": "refuse", "dealerDelayMs": 1500}})"), QString());
    EXPECT_EQ(dealer.quoteAnswer(), SimDealer::QuoteAnswer::DealerRefuses);
    EXPECT_EQ(desk.dealerDelay(), 1500);
    EXPECT_EQ(configure("{}"), QString());
    EXPECT_EQ(dealer.quoteAnswer(), SimDealer::QuoteAnswer::Automatic);
    EXPECT_EQ(desk.dealerDelay(), 0);
    EXPECT_FALSE(configure(R"({"quotes": {"answer": "maybe"}})").isEmpty());
    // Both an unknown answer word and a negative delay are refused.
    EXPECT_FALSE(configure(R"({"quotes": {"dealerDelayMs": -1}})").isEmpty());
}

TEST_F(DealingSimTest, ConsoleCommandsChangeTheBookAndAnswer)
{
    const auto client = loggedOn();
    const struct
    {
        const char *line;
        const char *reply;
    } cases[] = {
        {"trade-status 50001 Cancelled", "trade 50001 Cancelled"},
        {"trade-status 99 Cancelled", "unknown trade 99"},
        {"trade-status 50001", "trade-status NUMBER STATUS"},
        {"dealer-delay 0", "dealers answer after 0 ms"},
        {"quote auto", "quotes answered auto"},
        {"tick-rate 0", "tick rate 0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SimConsole::execute(sim, QLatin1String(c.line)), QLatin1String(c.reply)) << c.line;
    // Setting trade 50001's status also reaches the logged-on client as a TradeStatusUpdate.
    EXPECT_EQ(client->readIdsUntil(TradeStatusUpdate), QList<int> {TradeStatusUpdate});
}

// The enquiry as the client sees it: the records of each list, decoded.
struct EnquiryAnswer
{
    QList<int> ids;
    QByteArray client;
    QList<QByteArray> dayTrades, liquidations, positions, balances;
};

// Sends the enquiry for demo and sorts each record by its id; every id is kept in order, including
// begins, list ends and deposit records, which are not decoded.
EnquiryAnswer enquire(SimTestClient &client)
{
    client.send(ClientEnquiryRequest, padded("demo", 15) + QByteArray(14, '\0'));
    EnquiryAnswer answer;
    for (const auto &unit : client.readUntil(ClientEnquiryEnd)) {
        answer.ids << unit.id;
        if (unit.id == ClientInfoRecord)
            answer.client = unit.body;
        else if (unit.id == DayTradeRecord)
            answer.dayTrades << unit.body;
        else if (unit.id == DailyLiquidationRecord)
            answer.liquidations << unit.body;
        else if (unit.id == OutstandingPositionRecord)
            answer.positions << unit.body;
        else if (unit.id == CCYBalanceRecord)
            answer.balances << unit.body;
    }
    return answer;
}

TEST_F(DealingSimTest, ClientEnquiryAnswersFromTheLiveBook)
{
    const auto client = loggedOn();
    EnquiryAnswer answer = enquire(*client);
    EXPECT_EQ(answer.ids,
        (QList<int> {ClientEnquiryBegin, ClientInfoRecord, DayTradeRecord, DayTradeListEnd, DailyLiquidationRecord,
            DailyLiquidationListEnd, OutstandingPositionRecord, OutstandingPositionListEnd, DepositInOutRecord,
            DepositInOutListEnd, CCYBalanceRecord, CCYBalanceRecord, CCYBalanceListEnd, ClientEnquiryEnd}));
    EXPECT_EQ(textAt(answer.client, 0, 15), "demo");
    EXPECT_EQ(textAt(answer.client, 15, 35), "Demo Client");

    // The day's trade and the client's own open position (not the other client's), at the bid.
    ASSERT_EQ(answer.dayTrades.size(), 1);
    EXPECT_EQ(textAt(answer.dayTrades.first(), 0, 7), "EURUSD");
    EXPECT_EQ(textAt(answer.dayTrades.first(), 7, 7), "T50001");
    EXPECT_DOUBLE_EQ(doubleAt(answer.dayTrades.first(), 14), 2.0);
    ASSERT_EQ(answer.positions.size(), 1);
    const QByteArray &position = answer.positions.first();
    EXPECT_EQ(textAt(position, 7, 7), "60001");
    EXPECT_DOUBLE_EQ(doubleAt(position, 14), 2.0);
    EXPECT_DOUBLE_EQ(doubleAt(position, 30), 1.08512);
    EXPECT_DOUBLE_EQ(doubleAt(position, 38), 404.0);
    EXPECT_EQ(textAt(position, 46, 10), "20240305");
    // Summary: floating P/L of the positions, equity and free funds over it.
    EXPECT_DOUBLE_EQ(doubleAt(answer.client, 96), 1000.0);
    EXPECT_DOUBLE_EQ(doubleAt(answer.client, 109), 404.0);
    // Equity = balance + floating = 1000 + 404 = 1404; free funds subtract the 200 initial margin,
    // giving 1204.
    EXPECT_DOUBLE_EQ(doubleAt(answer.client, 117), 1404.0);
    EXPECT_DOUBLE_EQ(doubleAt(answer.client, 141), 1204.0);
    ASSERT_EQ(answer.balances.size(), 2);
    // The USD balance floats 404 and closes at 1010 + 404 = 1414.
    EXPECT_DOUBLE_EQ(doubleAt(answer.balances.at(0), 69), 404.0);
    EXPECT_DOUBLE_EQ(doubleAt(answer.balances.at(0), 77), 1414.0);
    EXPECT_DOUBLE_EQ(doubleAt(answer.balances.at(1), 69), 0.0) << "only the account's currency floats";

    // One of the two lots closed at 1.0842 realizes 110.00; the other floats at the new price.
    client->send(AddNewTradeRequest, tradeBody("EURUSD", 'S', 1.0, 'N'));
    client->readUntil(NewOpenPosition);
    ASSERT_TRUE(sim.sendPriceTick(QStringLiteral("EURUSD")));
    const auto tick = client->readUntil(PriceTick);
    ASSERT_EQ(tick.size(), 1);
    const double bid = doubleAt(tick.first().body, 26);
    // The remaining lot floats at the new bid: (bid - 1.0831) * 100000, rounded to cents; the
    // realized part is (1.0842 - 1.0831) * 100000 = 110.
    const double floating = std::round((bid - 1.0831) * 100000 * 100) / 100;

    answer = enquire(*client);
    ASSERT_EQ(answer.dayTrades.size(), 2);
    // The sell shows as a day trade of -1 lots.
    EXPECT_DOUBLE_EQ(doubleAt(answer.dayTrades.last(), 14), -1.0);
    ASSERT_EQ(answer.liquidations.size(), 2);
    EXPECT_DOUBLE_EQ(doubleAt(answer.liquidations.last(), 7), 1.0);
    EXPECT_DOUBLE_EQ(doubleAt(answer.liquidations.last(), 15), 1.0831);
    EXPECT_DOUBLE_EQ(doubleAt(answer.liquidations.last(), 23), 1.0842);
    EXPECT_DOUBLE_EQ(doubleAt(answer.liquidations.last(), 31), 110.0);
    ASSERT_EQ(answer.positions.size(), 1);
    EXPECT_DOUBLE_EQ(doubleAt(answer.positions.first(), 14), 1.0);
    EXPECT_DOUBLE_EQ(doubleAt(answer.positions.first(), 30), bid);
    EXPECT_NEAR(doubleAt(answer.positions.first(), 38), floating, 0.005);
    // The balance becomes 1000 + 110 realized = 1110.
    EXPECT_DOUBLE_EQ(doubleAt(answer.client, 96), 1110.0);
    EXPECT_NEAR(doubleAt(answer.client, 109), floating, 0.005);
    // USD realized P/L becomes 10 + 110 = 120, and the closing balance 1010 + 110 = 1120.
    EXPECT_DOUBLE_EQ(doubleAt(answer.balances.at(0), 45), 120.0);
    EXPECT_DOUBLE_EQ(doubleAt(answer.balances.at(0), 53), 1120.0);
}

TEST_F(DealingSimTest, ResetIsSeenAsConnectionResetAndOrderlyCloseAsEndOfStream)
{
    for (const bool reset : {true, false}) {
        SCOPED_TRACE(reset ? "reset" : "orderly close");
        RawSocket raw(port);
        ASSERT_TRUE(raw.isConnected());
        // Connections are counted across both passes, so the second pass waits for two.
        ASSERT_TRUE(sim.waitForConnections(reset ? 1 : 2));
        ASSERT_TRUE(raw.send(unitBytes(LogonToServer, logonBody("demo", "demo123"))));
        ASSERT_TRUE(sim.waitForRequest(LogonToServer));
        if (reset)
            sim.resetLinks();
        else
            sim.closeLinks();
        QByteArray received;
        ssize_t last = 1;
        // errno is cleared so the check after the loop sees only recv's error.
        errno = 0;
        // The logon's answer may come first; then the link's end.
        while (last > 0 && raw.readable(3000))
            last = raw.receive(&received);
        if (reset) {
            EXPECT_EQ(last, -1);
            EXPECT_EQ(errno, ECONNRESET);
        } else {
            EXPECT_EQ(last, 0);
            EXPECT_EQ(received, unitBytes(LogonAccepted)) << "everything sent before the close arrives";
        }
    }
}

TEST_F(DealingSimTest, SingleByteDeliveryCarriesTheSameBytesInManyPieces)
{
    const QByteArray logon = unitBytes(LogonToServer, logonBody("demo", "demo123"));
    // Sends the logon and the contract request on a fresh socket, gathering replies each time the
    // notifier fires and counting only reads that returned data.
    const auto transcript = [&](SimDelivery delivery, int *reads) {
        sim.setDelivery(delivery);
        RawSocket raw(port);
        raw.send(logon + unitBytes(ContractInfoRequest));
        QByteArray received;
        *reads = 0;
        // Read at every readiness, as a client on the same event loop would.
        QSocketNotifier notifier(raw.descriptor(), QSocketNotifier::Read);
        QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
            if (raw.receive(&received, MSG_DONTWAIT) > 0)
                ++*reads;
        });
        // The LogonAccepted header of 4 bytes, two 155-byte contract records with their 4-byte
        // headers, and the 4-byte list end.
        const int expected = 4 + 2 * (4 + 155) + 4;
        EXPECT_TRUE(SimTestClient::waitFor([&] { return received.size() >= expected; }, 3000));
        return received;
    };
    int normalReads = 0;
    int byteReads = 0;
    const QByteArray normal = transcript(SimDelivery::Normal, &normalReads);
    const QByteArray bytes = transcript(SimDelivery::SingleBytes, &byteReads);
    EXPECT_EQ(bytes, normal);
    // More reads than half the byte count shows the stream really came in pieces.
    EXPECT_GT(byteReads, bytes.size() / 2) << "most bytes arrive on their own";
}

TEST_F(DealingSimTest, BurstDeliveryCarriesTheWholeListInOrder)
{
    sim.setDelivery(SimDelivery::Burst);
    RawSocket raw(port);
    // However the stream is cut into reads: keep reading until the bytes are there.
    const auto readAtLeast = [&raw](QByteArray *into, int size) {
        return SimTestClient::waitFor(
            [&] {
                raw.receive(into, MSG_DONTWAIT);
                return into->size() >= size;
            },
            3000);
    };
    raw.send(unitBytes(LogonToServer, logonBody("demo", "demo123")));
    QByteArray received;
    ASSERT_TRUE(readAtLeast(&received, 4));
    ASSERT_EQ(received, unitBytes(LogonAccepted));

    raw.send(unitBytes(FxPriceRequest));
    received.clear();
    // 4 + 2 * (4 + 209) + 4 = 434: the list begin, two price records and the list end.
    const int listSize = 4 + 2 * (4 + 209) + 4;
    ASSERT_TRUE(readAtLeast(&received, listSize));
    // Exactly the list, with nothing extra after it.
    ASSERT_EQ(received.size(), listSize);
    QList<int> ids;
    // Each unit starts with a 4-byte header, a 16-bit id then a 16-bit body length, both
    // little-endian, so the offset steps by 4 plus that length.
    for (int offset = 0; offset < received.size();
         offset += 4 + qFromLittleEndian<quint16>(received.constData() + offset + 2))
        ids << qFromLittleEndian<quint16>(received.constData() + offset);
    EXPECT_EQ(ids, (QList<int> {FxRateListBegin, FxRateRecord, FxRateRecord, FxRateListEnd}));
}
