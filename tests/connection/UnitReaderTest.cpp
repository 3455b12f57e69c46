/*
 * Tests how UnitReader cuts framed units out of the socket stream and passes them on. The fixture
 * wires FakeWinsock's Connected and DataArrival signals to the reader's handlers, so feed and
 * simulateConnected have run the reader by the time they return. Each completed unit reaches the
 * callback given to the reader, which records it and then calls the test's onUnit hook.
 * RecordingLinkWindow stands in for the window, counting link breaks, heartbeat starts and
 * pictures. The fixture's destructor fails any test that leaves a link break untaken.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QObject>

#include "connection/LinkWindow.h"
#include "connection/MainSocket.h"
#include "connection/UnitReader.h"
#include "core/Global.h"
#include "inbound/DeferredRefresh.h"
#include "inbound/MessageTable.h"
#include "platform/Chance.h"
#include "platform/MsgBox.h"
#include "platform/Timer.h"
#include "support/FakeWinsock.h"
#include "support/FixedClock.h"
#include "support/MsgBoxRecorder.h"
#include "support/ServerFeed.h"
#include "support/StoreReset.h"

namespace {

// One unit as the reader hands it over: the body length from the header, the id and the body
// bytes.
struct Unit
{
    qint32 bodyLength = 0;
    qint16 id = 0;
    QByteArray body;
    // Field-by-field equality lets EXPECT_EQ compare whole QList<Unit> sequences, order included.
    bool operator==(const Unit &other) const = default;
};

// GoogleTest prints Unit values through this in failure messages; only the body's size is shown,
// so two bodies of equal size but different bytes print alike.
void PrintTo(const Unit &unit, std::ostream *out)
{
    *out << "{id " << unit.id << ", length " << unit.bodyLength << ", " << unit.body.size() << " body bytes}";
}

// Filler whose byte i is i * 7 + 1 cut to a char, so pattern(3) is 1, 8, 15; the varying bytes
// make a body read from the wrong offset compare unequal.
QByteArray pattern(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + 1);
    return bytes;
}

// Records what the reader asks of the link window instead of drawing anything.
class RecordingLinkWindow : public LinkWindow
{
public:
    void showLinkPicture(int picture) override { pictures.append(picture); }
    void switchOnHeartBeat() override { ++heartBeatSwitchedOn; }
    QString logonUserText() const override { return userText; }
    QString logonPasswordText() const override { return passwordText; }
    void breakLink() override { ++linkBreaks; }

    QList<int> pictures;
    int heartBeatSwitchedOn = 0;
    int linkBreaks = 0;
    // With blanks around ABC, the direct-logon test expects the sent user field to carry NUL bytes
    // where the blanks were.
    QString userText = QStringLiteral(" ABC ");
    QString passwordText = QStringLiteral("pw");
};

class UnitReaderTest : public ::testing::Test
{
protected:
    UnitReaderTest()
    {
        QObject::connect(&socket, &SocketControl::Connected, [this] { reader.Winsock1_Connect(); });
        QObject::connect(&socket, &SocketControl::DataArrival, [this] { reader.Winsock1_DataArrival(); });
        MainSocket::set(&socket);
        resetStoreForTests();
        // The proxy logon ends with this name, as the expected proxy bytes in the proxy-answer
        // test show.
        g_ProxyConnectionName = QStringLiteral("QRV_NAX");
    }
    ~UnitReaderTest() override
    {
        EXPECT_EQ(window.linkBreaks, 0) << "the reader broke the link, and the test does not take the breaks";
        MainSocket::set(nullptr);
        // Clears any draw source a test installed, so a fixed draw does not carry into later
        // tests.
        Chance::reset();
        resetStoreForTests();
    }

    // The times the reader broke the link since the last call: a test that expects a break
    // takes it, and one that the link broke under unseen fails.
    int takeLinkBreaks() { return std::exchange(window.linkBreaks, 0); }

    // A direct connection sends the logon, so the record is cleared after it to leave only what
    // the test itself causes.
    void connectDirect()
    {
        socket.simulateConnected();
        socket.clearSent();
    }

    // The fixed time 09:41:07 is what ends the reader's error-box text.
    FixedClock clock {QDateTime(QDate(2024, 1, 10), QTime(9, 41, 7))};
    MsgBoxRecorder boxes;
    FakeWinsock socket;
    RecordingLinkWindow window;
    QList<Unit> units;
    std::function<void(const Unit &)> onUnit;
    // Each unit is stored before onUnit runs, so a hook that shows a box can already find its unit
    // as units.last().
    UnitReader reader {socket, window, [this](qint32 bodyLength, qint16 id, const QByteArray &body) {
                           units.append({bodyLength, id, body});
                           if (onUnit)
                               onUnit(units.last());
                       }};
};

TEST_F(UnitReaderTest, CutsUnitsOutOfTheStreamWhateverTheArrivalPattern)
{
    // price is 4 header bytes plus 209 body bytes, 213 in all, so the body-split case cuts it 54
    // (header and 50 body bytes), 100 and the last 59.
    const QByteArray price = unitBytes(42, pattern(209));
    // In the partial-unit case the first arrival ends with day's header and two body bytes. The
    // second supplies the other six and a third unit, hence counts of 1 then 3.
    const QByteArray day = unitBytes(84, pattern(8));
    // unitsAfterEach has one entry per arrival. The 30-byte parameter record passes because that
    // id takes bodies up to its layout, while 51 bytes break the link below.
    const struct
    {
        const char *name;
        QList<QByteArray> arrivals;
        QList<int> unitsAfterEach;
        QList<Unit> expected;
    } cases[] = {
        {"two units in one burst", {unitBytes(50, pattern(209)) + unitBytes(199, "")}, {2},
            {{209, 50, pattern(209)}, {0, 199, ""}}},
        {"header as 1 then 3 bytes", {day.left(1), day.mid(1, 3), day.mid(4)}, {0, 0, 1}, {{8, 84, pattern(8)}}},
        {"body split in three", {price.left(54), price.mid(54, 100), price.mid(154)}, {0, 0, 1},
            {{209, 42, pattern(209)}}},
        {"zero-length body", {unitBytes(199, "")}, {1}, {{0, 199, ""}}},
        {"a partial unit waits for the next arrival", {unitBytes(15, "") + day.left(6), day.mid(6) + unitBytes(16, "")},
            {1, 3}, {{0, 15, ""}, {8, 84, pattern(8)}, {0, 16, ""}}},
        {"a parameter record takes up to its layout", {unitBytes(1587, pattern(30))}, {1}, {{30, 1587, pattern(30)}}},
    };
    // Closing and reconnecting before each case drops any piece an earlier case left held, as the
    // new-connection test shows.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        units.clear();
        socket.Close();
        connectDirect();
        for (int i = 0; i < c.arrivals.size(); ++i) {
            socket.feed(c.arrivals.at(i));
            EXPECT_EQ(units.size(), c.unitsAfterEach.at(i)) << "after arrival " << i;
        }
        EXPECT_EQ(units, c.expected);
        // Nothing is left on the fake socket: each arrival is read in full, and partial units wait
        // inside the reader, not on the socket.
        EXPECT_EQ(socket.BytesReceived(), 0);
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(UnitReaderTest, ShowsTheReadingPicturesThenTheLinkAtRest)
{
    // The stub answers 4 only for a draw between 3 and 4, so the reading picture is fixed; any
    // other draw would come back as -1.
    Chance::setSource([](int low, int high) { return low == 3 && high == 4 ? 4 : -1; });
    connectDirect();
    socket.feed(unitBytes(199, ""));
    // The drawn reading picture comes first, then picture 1 once the unit is done and the link is
    // at rest.
    EXPECT_EQ(window.pictures, (QList<int> {4, 1}));
}

TEST_F(UnitReaderTest, AnIdAbove32767IsReportedAndDroppedAndTheUnitsBehindItAreRead)
{
    connectDirect();
    // Both high ids come with no body, and each raises one box stamped with the fixed clock's
    // time; the reader then goes on to read unit 15.
    socket.feed(unitBytes(0x8000, "") + unitBytes(0xFFFF, "") + unitBytes(15, ""));
    EXPECT_EQ(boxes.texts(),
        QStringList(2, QStringLiteral("Error Detected: Form = frmMain, Sub = Winsock1_DataArrival()  09:41:07")));
    EXPECT_EQ(units, (QList<Unit> {{0, 15, ""}}));
}

TEST_F(UnitReaderTest, AUnitThatCannotBeRightBreaksTheLinkAfterTheUnitsBeforeIt)
{
    // The longest body any known layout allows; the first case sends one byte more.
    const int longest = MessageTable::instance().longestBody();
    ASSERT_EQ(longest, 406); // the packed order record
    const struct
    {
        const char *name;
        QByteArray unit;
    } cases[] = {
        {"longer than any layout", unitBytes(1422, pattern(longest + 1))},
        {"length 32768", unitBytes(50, pattern(32768))},
        {"length 65535", unitBytes(5023, pattern(65535))},
        {"a byte short of its layout", unitBytes(50, pattern(208))},
        {"a byte over its layout", unitBytes(50, pattern(210))},
        {"a body on a message without one", unitBytes(15, "x")},
        {"no body on a message with one", unitBytes(515, "")},
        {"a parameter record over its layout", unitBytes(1587, pattern(51))},
        {"a deal's answer neither whole nor its status alone", unitBytes(1536, pattern(2))},
        {"no body on an order's answer", unitBytes(1526, "")},
        {"a body on an id no handler takes", unitBytes(1, "abc")},
        {"a body on an id above 32767", unitBytes(0x8000, "zz")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        units.clear();
        socket.Close();
        connectDirect();
        // A good unit sits before and after each bad one: only the one before may be delivered,
        // and the one after must not be read once the link breaks.
        socket.feed(unitBytes(199, "") + c.unit + unitBytes(84, pattern(8)));
        EXPECT_EQ(units, (QList<Unit> {{0, 199, ""}}));
        EXPECT_EQ(takeLinkBreaks(), 1);
        // After the break the reader again expects the header of a new unit, so the next
        // connection starts from a clean state.
        EXPECT_EQ(g_RecvState, UnitReader::UnitHeader);
        EXPECT_TRUE(g_RecvNewUnit);
    }
    // These breaks raise no box, unlike the body-less high ids above, which raise boxes and keep
    // reading.
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(UnitReaderTest, AUnitThatDoesNotCompleteOnALiveLinkBreaksItAtTheNextTick)
{
    Timer &wait = reader.tmrUnitWait();
    EXPECT_EQ(wait.interval(), 30000);
    connectDirect();
    socket.feed(unitBytes(199, ""));
    EXPECT_FALSE(wait.isEnabled()) << "nothing is waited for between units";

    const QByteArray price = unitBytes(50, pattern(209));
    socket.feed(price.left(100));
    // 100 of price's 213 bytes leave a unit half read, which starts the wait.
    ASSERT_TRUE(wait.isEnabled());
    socket.feed(price.mid(100) + price.left(2)); // a unit completed since: the link lives
    // This tick finds that a unit completed since the wait began, so the link lives; a break needs
    // a whole interval with none completed.
    wait.fire();
    EXPECT_EQ(takeLinkBreaks(), 0);
    wait.fire(); // a whole interval with no unit completed
    EXPECT_EQ(takeLinkBreaks(), 1);
    // Breaking also stops the wait, so no second break follows from later ticks.
    EXPECT_FALSE(wait.isEnabled());

    // On a link that is no longer up there is nothing to break.
    connectDirect();
    socket.feed(price.left(10));
    // With the socket closing, ticks find no live link and break nothing.
    socket.setState(SocketControl::ClosingState);
    wait.fire();
    wait.fire();
    EXPECT_EQ(takeLinkBreaks(), 0);
}

TEST_F(UnitReaderTest, UnitsArrivingDuringABoxInTheDispatcherAreHandledAfterItInOrder)
{
    connectDirect();
    int depth = 0;
    int deepest = 0;
    // depth counts nested handling; deepest stays 1 only if no unit is dispatched from inside
    // another unit's box.
    onUnit = [&](const Unit &unit) {
        ++depth;
        deepest = std::max(deepest, depth);
        if (unit.id == 199)
            MsgBox::Show(QStringLiteral("held"));
        --depth;
    };
    const QByteArray price = unitBytes(50, pattern(209));
    qsizetype leftOnTheSocket = -1;
    qsizetype heldWhileBoxOpen = -1;
    int unitsWhileBoxOpen = -1;
    // Runs while the box for unit 199 is open. It feeds a whole unit 84 and three bytes of the
    // next, then samples the reader before the box closes.
    boxes.onShow([&](const QString &) {
        onUnit = nullptr;
        socket.feed(unitBytes(84, pattern(8)));
        socket.feed(price.left(3));
        leftOnTheSocket = socket.BytesReceived();
        heldWhileBoxOpen = reader.heldBytes();
        unitsWhileBoxOpen = units.size();
    });
    socket.feed(unitBytes(199, ""));
    EXPECT_EQ(unitsWhileBoxOpen, 1);
    EXPECT_EQ(leftOnTheSocket, 0) << "a box does not stop the socket being read";
    // The 15 held bytes are unit 84's 4 + 8 bytes plus the 3 bytes of price, all kept unhandled
    // until the box closes.
    EXPECT_EQ(heldWhileBoxOpen, 15);
    EXPECT_EQ(deepest, 1);
    socket.feed(price.mid(3));
    // Once the box closes, the held units run in arrival order, and the remaining bytes complete
    // the third.
    EXPECT_EQ(units, (QList<Unit> {{0, 199, ""}, {8, 84, pattern(8)}, {209, 50, pattern(209)}}));
    EXPECT_EQ(reader.heldBytes(), 0);
    EXPECT_EQ(takeLinkBreaks(), 0);
}

TEST_F(UnitReaderTest, MoreThanTheHeldLimitUnderABoxBreaksTheLinkAndDropsWhatWasHeld)
{
    connectDirect();
    onUnit = [&](const Unit &unit) {
        if (unit.id == 199)
            MsgBox::Show(QStringLiteral("held"));
    };
    const QByteArray price = unitBytes(50, pattern(209));
    // Enough copies of the 213-byte unit to pass HeldLimit by less than one unit. Feeding exactly
    // HeldLimit bytes stays within the limit, and the rest goes over it.
    const QByteArray flood = price.repeated(UnitReader::HeldLimit / price.size() + 1);
    boxes.onShow([&](const QString &) {
        socket.feed(flood.left(UnitReader::HeldLimit));
        EXPECT_EQ(takeLinkBreaks(), 0);
        socket.feed(flood.mid(UnitReader::HeldLimit));
        EXPECT_EQ(takeLinkBreaks(), 1);
        EXPECT_EQ(reader.heldBytes(), 0);
        // Closes the link from inside the box, so nothing reads the dropped stream afterwards.
        socket.Close(); // as the window does
    });
    socket.feed(unitBytes(199, ""));
    // Only unit 199 is ever delivered; the held flood was dropped, not handled after the box.
    EXPECT_EQ(units.size(), 1);
}

TEST_F(UnitReaderTest, ADeferredRefreshWaitsForTheReaderAndItsBoxesThenRunsOnce)
{
    connectDirect();
    int runs = 0;
    DeferredRefresh refresh([&] { ++runs; });
    int runsInsideTheBox = -1;
    onUnit = [&](const Unit &unit) {
        refresh.request();
        if (unit.id == 1)
            MsgBox::Show(QStringLiteral("held"));
    };
    boxes.onShow([&](const QString &) {
        // The box's nested event loop turns while the unit is still being handled.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // Two turns of the event loop inside the box must not run the refresh while unit 1 is
        // still being handled.
        runsInsideTheBox = runs;
    });
    // Both units request the refresh, yet it must run once, after the reader and its box are done.
    socket.feed(unitBytes(1, "") + unitBytes(2, ""));
    EXPECT_EQ(runsInsideTheBox, 0);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(refresh.isPending());
    // One turn of the loop outside the reader runs the pending refresh.
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(refresh.isPending());
}

TEST_F(UnitReaderTest, AFlushRunsADeferredRefreshAtOnceEvenWhileReading)
{
    connectDirect();
    int runs = 0;
    DeferredRefresh refresh([&] { ++runs; });
    int runsAfterFlush = -1;
    onUnit = [&](const Unit &) {
        refresh.request();
        refresh.flush(); // something reads the refreshed rows
        runsAfterFlush = runs;
    };
    socket.feed(unitBytes(1, ""));
    EXPECT_EQ(runsAfterFlush, 1);
    // A later turn of the loop must not run it again, since flush already settled the request.
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
}

TEST_F(UnitReaderTest, ADirectConnectionLogsOnWithTheDialogsBoxesAsTheyStand)
{
    // With the default proxy setting, connecting logs on directly and starts the heartbeat.
    socket.simulateConnected();
    EXPECT_EQ(window.heartBeatSwitchedOn, 1);
    // The body is a 15-byte user field holding the window's text with NULs for its blanks, a
    // 10-byte password field, and the letter T.
    EXPECT_EQ(socket.sent(),
        QByteArray::fromHex("66001A00") + QByteArray("\0ABC\0", 5) + QByteArray(10, '\0') + "pw" + QByteArray(8, '\0')
            + "T");
}

TEST_F(UnitReaderTest, AConnectionAfterAnAcceptedLogonSendsTheReLogon)
{
    g_HasLoggedOn = true;
    g_ClientCode = QStringLiteral("ABC");
    g_Password = QStringLiteral("pw");
    socket.simulateConnected();
    // The re-logon takes the stored code and password, not the window's boxes, with the code at
    // the start of its 15-byte field.
    EXPECT_EQ(socket.sent(),
        QByteArray::fromHex("68001A00") + "ABC" + QByteArray(12, '\0') + "pw" + QByteArray(8, '\0') + "T");
}

TEST_F(UnitReaderTest, AnUnknownProxySettingSendsNothing)
{
    // A proxy setting the reader does not handle: the heartbeat still starts, but nothing is sent
    // and no bytes are collected.
    g_ConnectThruProxy = 2;
    socket.simulateConnected();
    EXPECT_EQ(window.heartBeatSwitchedOn, 1);
    EXPECT_TRUE(socket.sends().isEmpty());
    socket.feed(unitBytes(15, "")); // nothing is being collected: the event ends, no unit
    EXPECT_TRUE(units.isEmpty());
}

TEST_F(UnitReaderTest, ANewConnectionDropsThePieceOfTheLastOne)
{
    connectDirect();
    // Six bytes are unit 84's header and two body bytes; if they were kept, unit 15 would be read
    // as the rest of that body.
    socket.feed(unitBytes(84, pattern(8)).left(6));
    socket.Close();
    connectDirect();
    socket.feed(unitBytes(15, ""));
    EXPECT_EQ(units, (QList<Unit> {{0, 15, ""}}));
}

TEST_F(UnitReaderTest, TheProxyAnswerIsThreeBytesEndingInOkHoweverItArrives)
{
    // The proxy logon goes out on connect; the logon follows only once the three-byte answer is
    // accepted.
    const QByteArray proxyLogon = QByteArray::fromHex("0020") + "N/ABC/serverID/sessionID/QRV_NAX";
    const QByteArray logon = QByteArray::fromHex("66001A00") + QByteArray("\0ABC\0", 5) + QByteArray(10, '\0') + "pw"
        + QByteArray(8, '\0') + "T";
    const struct
    {
        const char *name;
        QList<QByteArray> arrivals;
        // Whether the logon must follow the proxy logon. The OK! then Zok case shows the answer is
        // judged three bytes at a time, and a wrong answer leaves room for the next. Two bytes
        // alone are not yet an answer.
        bool loggedOn;
    } cases[] = {
        {"any first byte and ok", {"Xok"}, true},
        {"a NUL and ok", {QByteArray("\0ok", 3)}, true},
        {"upper case", {"XOK"}, false},
        {"the two letters alone", {"ok"}, false},
        {"split over two reads", {"X", "ok"}, true},
        {"one byte per read", {"X", "o", "k"}, true},
        {"a wrong answer, then a right one", {"OK!", "Zok"}, true},
    };
    // Every case goes through the proxy, so each connect sends the proxy logon first.
    g_ConnectThruProxy = 1;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        socket.Close();
        socket.clearSent();
        units.clear();
        socket.simulateConnected();
        for (const QByteArray &arrival : c.arrivals)
            socket.feed(arrival);
        EXPECT_EQ(socket.sent(), c.loggedOn ? proxyLogon + logon : proxyLogon);
        // The answer bytes are never delivered as a unit.
        EXPECT_TRUE(units.isEmpty());
        if (c.loggedOn) {
            socket.feed(unitBytes(15, ""));
            EXPECT_EQ(units, (QList<Unit> {{0, 15, ""}}));
        }
    }
}

TEST_F(UnitReaderTest, AUnitSharingAReadWithTheProxyAnswerIsHandled)
{
    g_ConnectThruProxy = 1;
    socket.simulateConnected();
    socket.clearSent();
    // One read holds the answer, a whole unit 84 and the first header byte of unit 15. The answer
    // brings the logon, and the bytes after it go to unit reading.
    socket.feed("Xok" + unitBytes(84, pattern(8)) + unitBytes(15, "").left(1));
    EXPECT_EQ(socket.sent().left(4), QByteArray::fromHex("66001A00"));
    socket.feed(unitBytes(15, "").mid(1));
    EXPECT_EQ(units, (QList<Unit> {{8, 84, pattern(8)}, {0, 15, ""}}));
}

TEST_F(UnitReaderTest, TheProxyOkSendsTheReLogonOnceALogonWasAccepted)
{
    g_ConnectThruProxy = 1;
    g_HasLoggedOn = true;
    g_ClientCode = QStringLiteral("ABC");
    g_Password = QStringLiteral("pw");
    socket.simulateConnected();
    socket.clearSent();
    socket.feed("Xok");
    // Once a logon has been accepted, the proxy's ok brings the re-logon rather than the logon.
    EXPECT_EQ(socket.sent().left(4), QByteArray::fromHex("68001A00"));
}

} // namespace
