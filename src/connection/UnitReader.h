#pragma once

#include <functional>

#include <QByteArray>
#include <QtGlobal>

#include "platform/Timer.h"

class LinkWindow;
class SocketControl;

// The main window's socket reader: cuts inbound units out of the byte stream by their
// 4-byte header and hands each one to the dispatcher, and starts the logon when the link
// opens. frmMain owns one and calls it from Winsock1_Connect and Winsock1_DataArrival.
// Its state between events is the store's g_Recv* variables.
//
// The stream is not trusted. A unit that cannot be one the server sends (see
// MessageTable::canBe), a unit that does not complete within tmrUnitWait, or more held
// bytes than HeldLimit mean the stream is out of step: the reader asks the window to break
// the link, and the reconnection restores what the link held.
class UnitReader
{
public:
    using Dispatcher = std::function<void(qint32 bodyLength, qint16 id, const QByteArray &body)>;

    // What the reader is collecting (g_RecvState).
    enum RecvState : qint16 { UnitHeader = 10, UnitBody = 11, ProxyAnswer = 12 };

    // Bytes kept while a unit's handling holds the reader (a modal box): past this the
    // stream cannot be kept in step.
    static constexpr qsizetype HeldLimit = qsizetype(16) * 1024 * 1024;
    // How long a started unit may take to complete: three heartbeat periods of a live link.
    static constexpr int UnitWaitInterval = 30000;

    UnitReader(SocketControl &socket, LinkWindow &window, Dispatcher dispatcher);
    UnitReader(SocketControl &socket, LinkWindow &window); // hands units to AnalyzeData

    // The connection is open: heartbeat on, then the proxy logon or the server logon.
    void Winsock1_Connect();
    // Bytes have arrived: reads and hands over every complete unit waiting. A call made while
    // a unit is being handled (a modal box inside the dispatcher) only takes the bytes off
    // the socket and keeps them; the running call hands their units over, in order, once
    // the handling returns.
    void Winsock1_DataArrival();

    // True while a unit is being handled or its box is open.
    bool isHandlingUnits() const { return m_reading; }
    // Bytes taken off the socket and not yet read into units.
    qsizetype heldBytes() const { return m_held.size() - m_heldAt; }
    // Ticks while a unit is incomplete; a tick with no unit completed since the last one
    // breaks the link. Tests fire it.
    Timer &tmrUnitWait() { return m_unitWait; }

private:
    void readWaitingPieces();
    qsizetype waitingBytes();
    QByteArray takeBytes(int wanted);
    void holdArrivals();
    void dropHeld();
    void startPiece();
    bool completePiece();
    void handOver(const QByteArray &body);
    void checkProxyAnswer();
    void sendLogon();
    bool isMidUnit() const;
    void watchUnitWait();
    void unitWaitTick();
    void breakLink();

    SocketControl &m_socket;
    LinkWindow &m_window;
    Dispatcher m_dispatcher;
    bool m_reading = false;
    QByteArray m_held;
    qsizetype m_heldAt = 0;
    Timer m_unitWait;
    quint64 m_completed = 0; // units read whole since the start
    quint64 m_completedAtTick = 0;
};
