#pragma once

#include <functional>

#include <QByteArray>
#include <QtGlobal>

class LinkWindow;
class SocketControl;

// The main window's socket reader: cuts inbound units out of the byte stream by their
// 4-byte header and hands each one to the dispatcher, and starts the logon when the link
// opens. frmMain owns one and calls it from Winsock1_Connect and Winsock1_DataArrival.
// Its state between events is the store's g_Recv* variables.
class UnitReader
{
public:
    using Dispatcher = std::function<void(qint32 bodyLength, qint16 id, const QByteArray &body)>;

    // What the reader is collecting (g_RecvState).
    enum RecvState : qint16 { UnitHeader = 10, UnitBody = 11, ProxyAnswer = 12 };

    UnitReader(SocketControl &socket, LinkWindow &window, Dispatcher dispatcher);
    UnitReader(SocketControl &socket, LinkWindow &window); // hands units to AnalyzeData

    // The connection is open: heartbeat on, then the proxy logon or the server logon.
    void Winsock1_Connect();
    // Bytes have arrived: reads and hands over every complete unit waiting. A call made while
    // a unit is being handled (a modal box inside the dispatcher) returns at once; the
    // running call reads what arrived once the handling returns.
    void Winsock1_DataArrival();

private:
    void readWaitingPieces();
    void startPiece();
    void completePiece();
    void handOver(const QByteArray &body);
    void checkProxyAnswer();
    void sendLogon();

    SocketControl &m_socket;
    LinkWindow &m_window;
    Dispatcher m_dispatcher;
    bool m_reading = false;
};
