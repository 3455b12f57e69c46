/*
 * Sets up a logged-on link for inbound tests and takes it down again. The constructor fixes the
 * clock, resets the store, connects the scripted socket's DataArrival to the real reader and
 * registers that socket as the main socket. The destructor undoes the registration, puts back the
 * saved windows opener and resets the store once more. Tests push server units in through receive
 * and read back the client's units through takeRequests, which checks each unit against the test
 * server's decoder.
 */
#include "InboundFixture.h"

#include <QObject>

#include "SimCodePage.h"
#include "SimRequestDecoder.h"
#include "connection/MainSocket.h"
#include "core/Global.h"
#include "inbound/LogonMessages.h"
#include "platform/ByteReader.h"
#include "support/StoreReset.h"

namespace {
// Both the clock and dispatcherBox use this time, so a box's expected text matches to the second.
const QDateTime fixedNow(QDate(2024, 3, 15), QTime(9, 41, 7));
}

InboundFixture::InboundFixture()
    : clock(fixedNow)
    , mainWindow(std::make_unique<frmMain>())
    , window(socket)
    , reader(socket, window)
    , savedWindowsOpener(LogonMessages::workingWindowsOpener())
{
    resetStoreForTests();
    // Every data arrival runs the reader, as on the live link, so a unit fed to the socket reaches
    // its handler within that feed.
    QObject::connect(&socket, &SocketControl::DataArrival, [this] { reader.Winsock1_DataArrival(); });
    socket.simulateConnected();
    MainSocket::set(&socket);
    // As after the logon request: the reader waits for unit headers.
    g_RecvState = UnitReader::UnitHeader;
    g_RecvNewUnit = true;
}

InboundFixture::~InboundFixture()
{
    MainSocket::set(nullptr);
    LogonMessages::workingWindowsOpener() = savedWindowsOpener;
    resetStoreForTests();
}

void InboundFixture::TearDown()
{
    EXPECT_EQ(takeLinkBreaks(), 0) << "the reader broke the link, and the test does not take the breaks";
}

void InboundFixture::receive(MessageId id, const QByteArray &body)
{
    receive(static_cast<int>(id), body);
}

void InboundFixture::receive(int id, const QByteArray &body)
{
    socket.feed(unitBytes(id, body));
}

QStringList InboundFixture::takeRequests()
{
    const SimRequestDecoder decoder {SimCodePage()};
    QStringList names;
    for (const QByteArray &unit : socket.sends()) {
        const ByteReader header(unit);
        // Each unit starts with a two-byte id at offset 0 and a two-byte body length at offset 2.
        // The body starts at offset 4.
        const int id = header.uint16At(0);
        const SimRequest request = decoder.decode(id, unit.mid(4));
        EXPECT_EQ(header.uint16At(2), SimRequestDecoder::bodyLength(id)) << id;
        EXPECT_EQ(request.problems, QStringList()) << id;
        names.append(SimRequestDecoder::nameOf(id));
    }
    // The send list is cleared so that the next call reports only requests sent after this one.
    socket.clearSent();
    return names;
}

QString InboundFixture::dispatcherBox(int id)
{
    return QStringLiteral("Error Detected: Modules = Global, Sub = AnalyzeData()  %1  Case ID =%2")
        .arg(fixedNow.toString(QStringLiteral("hh:mm:ss")))
        .arg(id);
}
