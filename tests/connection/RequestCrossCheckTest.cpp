/*
 * Drives every request CMsgSender can build through a fake socket and checks each sent unit
 * against the simulated server's decoder. Each lambda must put exactly one unit on the socket. The
 * first four bytes are read as a 16-bit id at offset 0 and a 16-bit body length at offset 2. The
 * rest goes to the decoder, whose problem list must come back empty.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QDateTime>

#include "SimRequestDecoder.h"
#include "connection/CMsgSender.h"
#include "connection/MainSocket.h"
#include "core/Global.h"
#include "platform/ByteReader.h"
#include "support/FakeWinsock.h"
#include "support/FixedClock.h"
#include "support/MsgBoxRecorder.h"
#include "support/StoreReset.h"

namespace {

// Every request read back by the test server's own decoder: the header's length is the
// layout's, and fills, fixed letters and digests are where the server expects them.
TEST(RequestCrossCheckTest, TheServerReadsEveryRequestWithoutProblems)
{
    const FixedClock clock(QDateTime(QDate(2024, 1, 10), QTime(10, 0)));
    const MsgBoxRecorder boxes;
    FakeWinsock socket;
    socket.simulateConnected();
    // The sender writes through MainSocket, so the fake is installed before any request and
    // cleared at the end, leaving later tests without a socket.
    MainSocket::set(&socket);
    resetStoreForTests();
    g_ServerTimeOffset = QStringLiteral("0");

    const CMsgSender sender;
    // One value serves as both the old and the new digest in the password-change request.
    const QString digest = QStringLiteral("0123456789ABCDEF0123456789ABCDEF01234567 ");
    const QDateTime day(QDate(2024, 1, 10), QTime(0, 0));
    // Each entry must send exactly one unit, since the loop checks a single sent record per
    // request against the decoder.
    const std::function<void()> requests[] = {
        [&] { sender.LogonToServer(QStringLiteral("ABC"), QStringLiteral("pw"), QStringLiteral("T")); },
        [&] { sender.ReLogonToServer(QStringLiteral("ABC"), QStringLiteral("pw"), QStringLiteral("T")); },
        [&] { sender.SendHeartBeat(); },
        [&] { sender.SendFxPriceRequest(); },
        [&] { sender.SendContractInfoRequest(); },
        [&] {
            sender.SendAddNewTradeRequest(QStringLiteral("C001"), QStringLiteral("EURUSD"), QStringLiteral("B"), 1.5,
                1.0876, QStringLiteral("EUR"), QStringLiteral("N"), QString(), QStringLiteral("Q-1"));
        },
        [&] {
            sender.SendAddNewOrderRequest(QStringLiteral("C001"), QStringLiteral("L"), QStringLiteral("EURUSD"),
                QStringLiteral("S"), 2, 1.09, QStringLiteral("G"), QStringLiteral("EUR"), QStringLiteral("Y"),
                QString(), 0, 0);
        },
        [&] { sender.SendSystemInfoRequest(); },
        [&] { sender.SendActiveOrderRecoveryRequest(); },
        [&] { sender.SendActiveTradeRecoveryRequest(); },
        [&] { sender.SendOpenPositionsRecoveryRequest(); },
        [&] { sender.SendSystemDayRequest(); },
        [&] { sender.SendInactiveTradeRecoveryRequest(day, day.addDays(1)); },
        [&] { sender.SendInactiveOrderRecoveryRequest(day, day.addDays(1)); },
        [&] { sender.SendCancelOrderTradeRequest(42, QStringLiteral("O"), QStringLiteral("Client Cancal")); },
        [&] { sender.SendClientEnquiryRequest(QStringLiteral("C001")); },
        [&] { sender.SendChangePasswordRequest(QStringLiteral("C001"), digest, digest); },
        [&] { sender.SendQuoteRequest(QStringLiteral("EURUSD"), QStringLiteral("C001"), 1); },
        [&] { sender.SendCancelQuoteRequest(QStringLiteral("EURUSD"), QStringLiteral("C001"), 1); },
        [&] { sender.SendOrderApprovalRequest(); },
    };
    const SimRequestDecoder decoder {SimCodePage()};
    for (const auto &request : requests) {
        // Cleared first so that sends() holds only this request's unit, and the size check catches
        // a request that sends nothing or two units.
        socket.clearSent();
        request();
        ASSERT_EQ(socket.sends().size(), 1);
        const QByteArray unit = socket.sent();
        const ByteReader header(unit);
        const int id = header.uint16At(0);
        // Names the request in any failure below, since the lambdas carry no label of their own.
        SCOPED_TRACE(SimRequestDecoder::nameOf(id).toStdString());
        // The length written in the header must equal the decoder's layout length for that id, not
        // merely the number of bytes sent.
        EXPECT_EQ(header.uint16At(2), SimRequestDecoder::bodyLength(id));
        // mid(4) strips the four header bytes so the decoder is given the body alone.
        EXPECT_EQ(decoder.decode(id, unit.mid(4)).problems, QStringList());
    }
    // No request may raise a message box; the recorder counts boxes instead of showing them.
    EXPECT_EQ(boxes.count(), 0);
    MainSocket::set(nullptr);
    resetStoreForTests();
}

} // namespace
