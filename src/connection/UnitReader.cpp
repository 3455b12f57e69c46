#include "UnitReader.h"

#include <limits>
#include <utility>

#include "connection/CMsgSender.h"
#include "connection/CPacketHeader.h"
#include "connection/LinkWindow.h"
#include "core/Global.h"
#include "inbound/AnalyzeData.h"
#include "inbound/DeferredRefresh.h"
#include "platform/ByteReader.h"
#include "platform/Chance.h"
#include "platform/EventGuard.h"
#include "platform/MsgBox.h"
#include "platform/SocketControl.h"

namespace {
const QString formName = QStringLiteral("frmMain");
const QString dataArrivalProcedure = QStringLiteral("Winsock1_DataArrival");
// The proxy's answer to its logon: one byte, then "ok".
constexpr int ProxyAnswerSize = 3;
} // namespace

UnitReader::UnitReader(SocketControl &socket, LinkWindow &window, Dispatcher dispatcher)
    : m_socket(socket)
    , m_window(window)
    , m_dispatcher(std::move(dispatcher))
{ }

UnitReader::UnitReader(SocketControl &socket, LinkWindow &window)
    : UnitReader(socket, window, &AnalyzeData)
{ }

void UnitReader::Winsock1_Connect()
{
    trapErrors(OwnerKind::Form, formName, QStringLiteral("Winsock1_Connect"), [this] {
        m_window.switchOnHeartBeat();
        g_RecvNewUnit = true;
        if (g_ConnectThruProxy == 1) {
            g_RecvState = ProxyAnswer;
            CMsgSender().LogonToProxy(m_window.logonUserText()); // the server logon waits for "ok"
        } else if (g_ConnectThruProxy == 0) {
            g_RecvState = UnitHeader;
            sendLogon();
        }
    });
}

void UnitReader::Winsock1_DataArrival()
{
    if (m_reading)
        return;
    m_reading = true;
    struct Finished
    {
        bool &reading;
        ~Finished() { reading = false; }
    } finished {m_reading};
    // Also covers the boxes shown while reading: refreshes wait until those are closed.
    const DeferredRefresh::ReaderBusy busy;
    trapErrors(OwnerKind::Form, formName, dataArrivalProcedure, [this] { readWaitingPieces(); });
}

void UnitReader::readWaitingPieces()
{
    m_window.showLinkPicture(Chance::between(LinkPicture::FirstReading, LinkPicture::LastReading));
    while (m_socket.BytesReceived() > 0) {
        if (g_RecvNewUnit)
            startPiece();
        // Never more than the piece still wants, so the next unit's bytes stay in the socket.
        const QByteArray bytes = m_socket.GetData(g_RecvWanted);
        if (bytes.isEmpty())
            break; // nothing is being collected (no logon started on this link): never spin
        g_RecvBuffer.append(bytes);
        g_RecvWanted -= bytes.size();
        if (g_RecvWanted > 0) {
            g_RecvNewUnit = false;
            continue;
        }
        g_RecvNewUnit = true;
        completePiece();
    }
    m_window.showLinkPicture(LinkPicture::Up);
}

void UnitReader::startPiece()
{
    switch (g_RecvState) {
    case UnitHeader:
        g_RecvWanted = CPacketHeader::Size();
        break;
    case UnitBody:
        g_RecvWanted = g_RecvPkLen;
        break;
    case ProxyAnswer:
        // However the answer is cut into reads, and whatever follows it in the same read.
        g_RecvWanted = ProxyAnswerSize;
        break;
    default:
        break;
    }
    g_RecvBuffer.clear();
}

void UnitReader::completePiece()
{
    switch (g_RecvState) {
    case UnitHeader: {
        const ByteReader header(g_RecvBuffer);
        g_RecvPkId = header.uint16At(0);
        g_RecvPkLen = header.uint16At(2);
        if (g_RecvPkLen != 0) {
            g_RecvState = UnitBody;
            g_RecvWanted = g_RecvPkLen;
        } else {
            handOver(QByteArray());
        }
        break;
    }
    case UnitBody:
        g_RecvState = UnitHeader;
        handOver(g_RecvBuffer);
        break;
    case ProxyAnswer:
        checkProxyAnswer();
        break;
    default:
        break;
    }
}

void UnitReader::handOver(const QByteArray &body)
{
    // The dispatcher takes a 16-bit signed id: a larger one is reported and dropped, and
    // the units behind it are still read.
    if (g_RecvPkId > std::numeric_limits<qint16>::max()) {
        MsgBox::ShowFormError(formName, dataArrivalProcedure);
        return;
    }
    m_dispatcher(g_RecvPkLen, static_cast<qint16>(g_RecvPkId), body);
}

void UnitReader::checkProxyAnswer()
{
    // Any other answer is ignored and the logon time-out reports the failure.
    if (g_RecvBuffer.size() == ProxyAnswerSize && g_RecvBuffer.at(1) == 'o' && g_RecvBuffer.at(2) == 'k') {
        g_RecvState = UnitHeader;
        sendLogon();
    }
}

void UnitReader::sendLogon()
{
    const QString loginType = QStringLiteral("T");
    if (g_HasLoggedOn)
        CMsgSender().ReLogonToServer(g_ClientCode, g_Password, loginType);
    else
        CMsgSender().LogonToServer(m_window.logonUserText(), m_window.logonPasswordText(), loginType);
}
