/*
 * Drives FakeWinsock through a whole connection: each network event happens only when the test
 * calls a simulate or feed method, while the fake records every Connect and Close and every block
 * sent. DataArrival reports the total bytes waiting, and queued feeds arrive only when the event
 * loop runs.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/RuntimeError.h"
#include "support/FakeWinsock.h"

namespace {

TEST(FakeWinsock, PlaysTheNetworkAndRecordsWhatWasDone)
{
    FakeWinsock socket;
    int connected = 0;
    QList<int> arrivals;
    QList<int> errors;
    QObject::connect(&socket, &SocketControl::Connected, [&] { ++connected; });
    QObject::connect(&socket, &SocketControl::DataArrival, [&](int total) { arrivals.append(total); });
    QObject::connect(&socket, &SocketControl::Error, [&](int number, const QString &) { errors.append(number); });

    socket.RemoteHost = QStringLiteral("10.1.2.3");
    socket.RemotePort = 56789;
    socket.Connect();
    EXPECT_EQ(socket.State(), SocketControl::ConnectingState);
    // Connecting again or sending before Connected both throw, and a refused send is not recorded.
    EXPECT_THROW(socket.Connect(), RuntimeError);
    EXPECT_THROW(socket.SendData("x"), RuntimeError);
    EXPECT_TRUE(socket.sends().isEmpty());

    socket.simulateConnected();
    EXPECT_EQ(connected, 1);
    socket.SendData(QByteArray("\xC7\x00", 2)); // a header byte pair with a NUL
    socket.SendData("ab");
    EXPECT_EQ(socket.sends(), (QList<QByteArray> {QByteArray("\xC7\x00", 2), "ab"}));
    EXPECT_EQ(socket.sent(),
        QByteArray("\xC7\x00"
                   "ab",
            4));

    socket.feed("hello");
    EXPECT_EQ(arrivals, QList<int> {5});
    // GetData takes two of the five waiting bytes; three remain, so the queued "!" later reports a
    // total of 4.
    EXPECT_EQ(socket.GetData(2), QByteArray("he"));
    socket.feedQueued("!");
    EXPECT_EQ(arrivals.size(), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(arrivals, (QList<int> {5, 4}));

    socket.simulatePeerClosed();
    EXPECT_EQ(socket.State(), SocketControl::ClosingState);
    socket.simulateError(SocketControl::ConnectionReset);
    EXPECT_EQ(socket.State(), SocketControl::ErrorState);
    EXPECT_EQ(errors, QList<int> {SocketControl::ConnectionReset});

    // The feed is posted before Close, and Close also empties the receive buffer, so BytesReceived
    // reads 0 afterwards.
    socket.feedQueued("late");
    socket.Close();
    QCoreApplication::processEvents();
    EXPECT_EQ(arrivals.size(), 2); // an event of the closed link is dropped
    EXPECT_EQ(socket.State(), SocketControl::ClosedState);
    EXPECT_EQ(socket.BytesReceived(), 0);
    // calls lists only Connect, with host and port, and Close; sends and simulated events are not
    // logged there.
    EXPECT_EQ(socket.calls(), (QStringList {"Connect 10.1.2.3:56789", "Close"}));
    EXPECT_EQ(socket.connectCount(), 1);
    EXPECT_EQ(socket.closeCount(), 1);
}

} // namespace
