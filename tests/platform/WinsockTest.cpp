/*
 * Tests a socket control against a real loopback QTcpServer. The fixture swaps in a fixed host
 * lookup and records every Connected, DataArrival and Error signal, along with the state seen at
 * delivery. It drives the event loop with waitFor and settle, because connection, lookup, data and
 * errors are reported from the loop rather than inside the calls. The cases cover connecting by
 * address and by name, whole and ordered delivery under random chunking, nested loops inside
 * handlers, resets and orderly closes, failed connects, and state checks on Connect and SendData.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sys/socket.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "platform/RuntimeError.h"
#include "platform/Winsock.h"

namespace {

// Runs the event loop until done() holds or a few seconds have passed; loopback I/O only.
bool waitFor(const std::function<bool()> &done, int timeoutMs = 5000)
{
    QTimer wakeUp; // keeps the loop turning so the deadline is checked
    wakeUp.start(10);
    const QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // done() is checked once more so that a condition met on the last pass counts even if the
    // deadline also expired.
    return done();
}

// Lets every event already posted run, without waiting for anything new.
void settle()
{
    // Ten passes let events posted by earlier events run too, without blocking for new I/O.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

// Returns true only for a RuntimeError of kind InvalidState. No exception, or another kind, gives
// false, and other exception types propagate.
bool throwsInvalidState(const std::function<void()> &call)
{
    try {
        call();
    } catch (const RuntimeError &error) {
        return error.kind() == RuntimeError::Kind::InvalidState;
    }
    return false;
}

QByteArray randomBytes(QRandomGenerator &random, int size)
{
    // Uninitialized skips filling because every byte is overwritten below with a value from 0 to
    // 255.
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

// One Error signal as the test saw it, with State() read inside the handler to show the state
// already set when the signal arrives.
struct ErrorEvent
{
    int number;
    QString description;
    int stateAtDelivery;
};

class WinsockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // No test needs a resolver: localhost has the two loopback addresses, IPv6 first, and
        // no other name is known.
        Winsock::setHostLookup([](const QString &host) {
            return host == QLatin1String("localhost")
                ? QList<QHostAddress> {QHostAddress::LocalHostIPv6, QHostAddress::LocalHost}
                : QList<QHostAddress> {};
        });
        // Port 0 lets the system pick a free port, which is read back through serverPort().
        ASSERT_TRUE(m_server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&m_socket, &SocketControl::Connected, [this] { ++m_connectedEvents; });
        QObject::connect(&m_socket, &SocketControl::DataArrival, [this](int total) { m_arrivals.append(total); });
        QObject::connect(&m_socket, &SocketControl::Error, [this](int number, const QString &description) {
            m_errors.append({number, description, m_socket.State()});
        });
    }

    // Restores the real lookup so the fixed one does not reach other tests.
    void TearDown() override { Winsock::resetHostLookup(); }

    // Waits for both the Connected signal and the server's side of the connection, then keeps the
    // accepted socket as the peer.
    void connectToServer()
    {
        m_socket.RemoteHost = QStringLiteral("127.0.0.1");
        m_socket.RemotePort = m_server.serverPort();
        m_socket.Connect();
        ASSERT_TRUE(waitFor([this] { return m_connectedEvents > 0 && m_server.hasPendingConnections(); }));
        m_peer = m_server.nextPendingConnection();
        ASSERT_NE(m_peer, nullptr);
    }

    // Collects the peer's bytes until at least size have arrived. A timeout is a non-fatal
    // failure, and whatever arrived is returned.
    QByteArray peerReads(int size)
    {
        QByteArray bytes;
        EXPECT_TRUE(waitFor([&] {
            bytes += m_peer->readAll();
            return bytes.size() >= size;
        }));
        return bytes;
    }

    void resetPeer()
    {
        // Linger 0: closing sends a reset instead of an orderly close.
        const linger hard {1, 0};
        ::setsockopt(int(m_peer->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof(hard));
        // abort closes at once without flushing, so the zero linger takes effect.
        m_peer->abort();
    }

    QTcpServer m_server;
    QTcpSocket *m_peer = nullptr; // owned by m_server
    Winsock m_socket;
    int m_connectedEvents = 0;
    QList<int> m_arrivals;
    QList<ErrorEvent> m_errors;
};

TEST_F(WinsockTest, ConnectsWithTheEventDeliveredFromTheEventLoop)
{
    m_socket.RemoteHost = QStringLiteral("127.0.0.1");
    m_socket.RemotePort = m_server.serverPort();
    m_socket.Connect();
    // Connect returns in ConnectingState with no event yet, because Connected is raised only later
    // from the event loop.
    EXPECT_EQ(m_socket.State(), SocketControl::ConnectingState);
    EXPECT_EQ(m_connectedEvents, 0);

    ASSERT_TRUE(waitFor([this] { return m_connectedEvents > 0; }));
    EXPECT_EQ(m_socket.State(), SocketControl::ConnectedState);
    EXPECT_EQ(m_connectedEvents, 1);
    EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(WinsockTest, ConnectsByHostName)
{
    m_socket.RemoteHost = QStringLiteral("localhost");
    m_socket.RemotePort = m_server.serverPort();
    m_socket.Connect();
    EXPECT_EQ(m_socket.State(), SocketControl::ConnectingState);
    // localhost comes first as ::1, where nothing listens: the next address is tried.
    ASSERT_TRUE(waitFor([this] { return m_connectedEvents > 0 || !m_errors.isEmpty(); }));
    EXPECT_EQ(m_socket.State(), SocketControl::ConnectedState);
}

TEST_F(WinsockTest, DataInRandomPiecesArrivesWholeAndInOrder)
{
    connectToServer();
    // A fixed seed makes the data and the piece sizes repeat from run to run.
    QRandomGenerator random(20260304);
    const QByteArray expected = randomBytes(random, 200000);

    QByteArray received;
    bool totalsMatch = true;
    QObject::connect(&m_socket, &SocketControl::DataArrival, [&](int total) {
        // Each DataArrival total must equal BytesReceived at that moment, the count of bytes not
        // yet taken by GetData.
        totalsMatch = totalsMatch && total == m_socket.BytesReceived();
        // Read less than is waiting at times: the rest must stay for later.
        received += m_socket.GetData(int(random.bounded(1, 70000)));
    });

    // Writes 1 to 8999 bytes at a time, with the last piece cut to what remains. About one write
    // in four lets the loop run first, so arrivals split and merge differently.
    for (int offset = 0; offset < expected.size();) {
        const int piece = qMin(int(random.bounded(1, 9000)), int(expected.size()) - offset);
        m_peer->write(expected.mid(offset, piece));
        m_peer->flush();
        offset += piece;
        if (random.bounded(4) == 0)
            settle();
    }
    ASSERT_TRUE(waitFor([&] {
        // Drains whatever is left, since the handler may have read less than was waiting.
        received += m_socket.GetData(m_socket.BytesReceived());
        return received.size() >= expected.size();
    }));
    EXPECT_EQ(received, expected);
    EXPECT_TRUE(totalsMatch);
    // Once everything is read, nothing is counted and GetData returns an empty array.
    EXPECT_EQ(m_socket.BytesReceived(), 0);
    EXPECT_EQ(m_socket.GetData(10), QByteArray());
}

TEST_F(WinsockTest, ABoxInAHandlerHoldsBackNeitherTheDataNorTheResetBehindIt)
{
    connectToServer();
    QByteArray readFirst;
    QByteArray readInside;
    int handled = 0;
    bool resetSeenInside = false;
    // The first arrival runs nested loops inside its handler. The arrival of "second" is then
    // handled re-entrantly, and the reset behind it must also come through before the handler
    // returns.
    QObject::connect(&m_socket, &SocketControl::DataArrival, [&](int) {
        if (++handled > 1) {
            readInside += m_socket.GetData(100);
            return;
        }
        readFirst = m_socket.GetData(100);
        // Like a modal box: a nested loop runs while more bytes and then a reset come in.
        m_peer->write("second");
        m_peer->flush();
        EXPECT_TRUE(waitFor([&] { return readInside == "second"; }));
        resetPeer();
        EXPECT_TRUE(waitFor([&] { return !m_errors.isEmpty(); }));
        resetSeenInside = !m_errors.isEmpty();
    });
    m_peer->write("first");
    m_peer->flush();
    ASSERT_TRUE(waitFor([&] { return handled >= 1 && resetSeenInside; }));
    // The reset reached the socket while the first handler was still running, and it came as
    // ConnectionReset.
    EXPECT_EQ(m_errors[0].number, SocketControl::ConnectionReset);
    EXPECT_EQ(readFirst, QByteArray("first"));
}

TEST_F(WinsockTest, SendsGoOutInCallOrder)
{
    connectToServer();
    QRandomGenerator random(7);
    QByteArray expected;
    // 300 sends of 1 to 63 bytes each are queued before any of them reaches the peer.
    for (int i = 0; i < 300; ++i) {
        const QByteArray piece = randomBytes(random, int(random.bounded(1, 64)));
        m_socket.SendData(piece);
        expected += piece;
    }
    // Larger than the socket buffers, so part of it waits for the socket to accept more.
    const QByteArray large = randomBytes(random, 8 * 1024 * 1024);
    m_socket.SendData(large);
    m_socket.SendData("end");
    expected += large + "end";

    // The peer must see the exact concatenation, so no send overtook an earlier one and nothing
    // was lost while the large buffer drained.
    EXPECT_EQ(peerReads(int(expected.size())), expected);
    EXPECT_EQ(m_socket.State(), SocketControl::ConnectedState);
    EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(WinsockTest, APeerResetIsAnErrorThatLastsUntilClose)
{
    connectToServer();
    resetPeer();
    ASSERT_TRUE(waitFor([this] { return !m_errors.isEmpty(); }));
    // One reset gives exactly one Error, and the state is already ErrorState when the handler
    // runs.
    EXPECT_EQ(m_errors.size(), 1);
    EXPECT_EQ(m_errors[0].number, SocketControl::ConnectionReset);
    EXPECT_EQ(m_errors[0].description, SocketControl::errorDescription(SocketControl::ConnectionReset));
    EXPECT_EQ(m_errors[0].stateAtDelivery, SocketControl::ErrorState);

    // Running the loop further raises no second Error and leaves ErrorState in place; SendData
    // throws until Close moves the socket to ClosedState.
    settle();
    EXPECT_EQ(m_socket.State(), SocketControl::ErrorState);
    EXPECT_TRUE(throwsInvalidState([this] { m_socket.SendData("x"); }));
    EXPECT_EQ(m_errors.size(), 1);

    m_socket.Close();
    EXPECT_EQ(m_socket.State(), SocketControl::ClosedState);
}

TEST_F(WinsockTest, AResetIsReportedAsResetWhileSendingToo)
{
    connectToServer();
    resetPeer();
    // Keep sending until the socket learns of the reset, by a read or by a write.
    ASSERT_TRUE(waitFor([this] {
        // Sends only while still connected, since SendData throws in ErrorState. The reset may
        // surface through a failed write rather than a read, and must still be reported as
        // ConnectionReset.
        if (m_socket.State() == SocketControl::ConnectedState)
            m_socket.SendData(QByteArray(1024, 'x'));
        return !m_errors.isEmpty();
    }));
    EXPECT_EQ(m_errors[0].number, SocketControl::ConnectionReset);
    EXPECT_EQ(m_socket.State(), SocketControl::ErrorState);
}

TEST_F(WinsockTest, AnOrderlyCloseByThePeerLastsUntilCloseAndKeepsUnreadBytes)
{
    connectToServer();
    m_peer->write("last words");
    m_peer->disconnectFromHost();
    // An orderly close by the peer gives ClosingState, not ErrorState, and the 10 bytes of "last
    // words" stay readable in pieces.
    ASSERT_TRUE(waitFor([this] { return m_socket.State() == SocketControl::ClosingState && !m_arrivals.isEmpty(); }));

    settle();
    EXPECT_EQ(m_socket.State(), SocketControl::ClosingState);
    EXPECT_TRUE(m_errors.isEmpty());
    EXPECT_EQ(m_socket.BytesReceived(), 10);
    EXPECT_EQ(m_socket.GetData(4), QByteArray("last"));
    EXPECT_EQ(m_socket.GetData(100), QByteArray(" words"));
    EXPECT_TRUE(throwsInvalidState([this] { m_socket.SendData("x"); }));

    m_socket.Close();
    EXPECT_EQ(m_socket.State(), SocketControl::ClosedState);
}

TEST_F(WinsockTest, AFailedConnectReportsItsNumber)
{
    // Listening and then closing gives a port that was just free, so a connect to it is refused.
    QTcpServer closedPort;
    ASSERT_TRUE(closedPort.listen(QHostAddress::LocalHost, 0));
    const int unusedPort = closedPort.serverPort();
    closedPort.close();

    const struct
    {
        const char *host;
        int port;
        int number;
    } cases[] = {
        {"127.0.0.1", unusedPort, SocketControl::ConnectionRefused},
        {"localhost", unusedPort, SocketControl::ConnectionRefused},
        {"no-such-host.invalid", unusedPort, SocketControl::HostNotFound},
    };
    // For localhost, both looked-up addresses are refused and one ConnectionRefused is reported.
    // The unknown name gets an empty list from the fixed lookup and is reported as HostNotFound.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.host);
        m_errors.clear();
        // Close clears the previous case's ErrorState, since Connect works only from ClosedState.
        m_socket.Close();
        m_socket.RemoteHost = QString::fromLatin1(c.host);
        m_socket.RemotePort = c.port;
        m_socket.Connect();
        EXPECT_TRUE(m_errors.isEmpty()); // never inside Connect()
        ASSERT_TRUE(waitFor([this] { return !m_errors.isEmpty(); }));
        EXPECT_EQ(m_errors[0].number, c.number);
        EXPECT_EQ(m_errors[0].description, SocketControl::errorDescription(c.number));
        EXPECT_EQ(m_socket.State(), SocketControl::ErrorState);
        EXPECT_EQ(m_connectedEvents, 0);
    }
}

TEST_F(WinsockTest, SendDataWhenNotConnectedThrowsAndWritesNothing)
{
    EXPECT_TRUE(throwsInvalidState([this] { m_socket.SendData("never"); }));

    m_socket.RemoteHost = QStringLiteral("127.0.0.1");
    m_socket.RemotePort = m_server.serverPort();
    m_socket.Connect();
    // SendData throws during ConnectingState too, so nothing written early can reach the peer.
    EXPECT_TRUE(throwsInvalidState([this] { m_socket.SendData("early"); }));
    ASSERT_TRUE(waitFor([this] { return m_connectedEvents > 0 && m_server.hasPendingConnections(); }));
    m_peer = m_server.nextPendingConnection();

    m_socket.SendData("ok");
    EXPECT_EQ(peerReads(2), QByteArray("ok"));
}

TEST_F(WinsockTest, ConnectRefusesWhenNotClosedOrOnABadPort)
{
    connectToServer();
    EXPECT_TRUE(throwsInvalidState([this] { m_socket.Connect(); }));
    EXPECT_EQ(m_socket.State(), SocketControl::ConnectedState);

    m_socket.Close();
    // 0, -1 and 65536 lie outside 1 to 65535; each throws InvalidArgument and leaves the state
    // ClosedState.
    for (const int port : {0, -1, 65536}) {
        m_socket.RemotePort = port;
        try {
            m_socket.Connect();
            ADD_FAILURE() << "port " << port << " was accepted";
        } catch (const RuntimeError &error) {
            EXPECT_EQ(error.kind(), RuntimeError::Kind::InvalidArgument);
        }
        EXPECT_EQ(m_socket.State(), SocketControl::ClosedState);
    }
}

TEST_F(WinsockTest, CloseDropsEverythingAndConnectWorksAgain)
{
    connectToServer();
    m_peer->write("old");
    m_peer->flush();
    ASSERT_TRUE(waitFor([this] { return m_socket.BytesReceived() == 3; }));

    m_socket.Close();
    m_socket.Close(); // harmless again
    EXPECT_EQ(m_socket.State(), SocketControl::ClosedState);
    // Close discards the 3 unread bytes and ends the connection, which the peer then sees as
    // unconnected.
    EXPECT_EQ(m_socket.BytesReceived(), 0);
    ASSERT_TRUE(waitFor([this] { return m_peer->state() == QAbstractSocket::UnconnectedState; }));

    // The counters are reset so that connectToServer waits for the new connection's event, not the
    // old one.
    m_connectedEvents = 0;
    m_arrivals.clear();
    connectToServer();
    EXPECT_EQ(m_socket.State(), SocketControl::ConnectedState);
    m_peer->write("new");
    m_peer->flush();
    ASSERT_TRUE(waitFor([this] { return m_socket.BytesReceived() == 3; }));
    EXPECT_EQ(m_socket.GetData(3), QByteArray("new"));
    m_socket.SendData("again");
    EXPECT_EQ(peerReads(5), QByteArray("again"));
}

TEST_F(WinsockTest, CloseWhileConnectingOrLookingUpLeavesNoLateEvents)
{
    const struct
    {
        const char *host;
        bool lookedUp;
    } cases[] = {{"127.0.0.1", false}, {"localhost", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.host);
        m_socket.RemoteHost = QString::fromLatin1(c.host);
        m_socket.RemotePort = m_server.serverPort();
        m_socket.Connect();
        // Close comes straight after Connect, before the loop runs, so any answer to the lookup or
        // the connect must be ignored afterwards.
        m_socket.Close();
        // An answer to the abandoned lookup would have come by now.
        settle();
        EXPECT_EQ(m_connectedEvents, 0);
        EXPECT_TRUE(m_errors.isEmpty());
        EXPECT_EQ(m_socket.State(), SocketControl::ClosedState);
        // Only the looked-up case must leave no pending connection; with a literal address, the
        // connect may already have reached the server before Close.
        if (c.lookedUp) {
            EXPECT_FALSE(m_server.hasPendingConnections()) << "connected after Close()";
        }
        // Accepted leftovers are deleted so that the next case starts with an empty queue.
        while (m_server.hasPendingConnections())
            delete m_server.nextPendingConnection();
    }
}

} // namespace
