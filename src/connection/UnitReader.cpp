#include "UnitReader.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "connection/CMsgSender.h"
#include "connection/CPacketHeader.h"
#include "connection/LinkWindow.h"
#include "core/Global.h"
#include "inbound/AnalyzeData.h"
#include "inbound/DeferredRefresh.h"
#include "inbound/MessageTable.h"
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
{
    m_unitWait.setObjectName(QStringLiteral("tmrUnitWait"));
    m_unitWait.setOwner(OwnerKind::Form, formName, QStringLiteral("tmrUnitWait_Timer"));
    m_unitWait.setInterval(UnitWaitInterval);
    m_unitWait.setEnabled(false);
    m_unitWait.onTick([this] { unitWaitTick(); });
}

UnitReader::UnitReader(SocketControl &socket, LinkWindow &window)
    : UnitReader(socket, window, &AnalyzeData)
{ }

void UnitReader::Winsock1_Connect()
{
    trapErrors(OwnerKind::Form, formName, QStringLiteral("Winsock1_Connect"), [this] {
        // Nothing of an earlier link is carried over.
        dropHeld();
        m_unitWait.setEnabled(false);
        g_LogonAwaited = false;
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
    if (m_reading) {
        trapErrors(OwnerKind::Form, formName, dataArrivalProcedure, [this] { holdArrivals(); });
        return;
    }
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

// A box inside the handling of a unit runs the event loop: the socket is still emptied, so
// it neither swells nor holds back its other events, and the bytes keep their order.
void UnitReader::holdArrivals()
{
    const int arrived = m_socket.BytesReceived();
    if (arrived <= 0)
        return;
    if (heldBytes() + arrived > HeldLimit) {
        breakLink();
        return;
    }
    if (m_heldAt > 0 && m_heldAt == m_held.size())
        dropHeld();
    m_held.append(m_socket.GetData(arrived));
}

void UnitReader::dropHeld()
{
    m_held = QByteArray();
    m_heldAt = 0;
}

qsizetype UnitReader::waitingBytes()
{
    // What was held belongs to a link that has since been closed.
    const int state = m_socket.State();
    if (heldBytes() > 0 && state != SocketControl::ConnectedState && state != SocketControl::ClosingState)
        dropHeld();
    return heldBytes() + m_socket.BytesReceived();
}

QByteArray UnitReader::takeBytes(int wanted)
{
    if (heldBytes() == 0)
        return m_socket.GetData(wanted);
    const qsizetype count = std::min<qsizetype>(wanted, heldBytes());
    QByteArray bytes = m_held.mid(m_heldAt, count);
    m_heldAt += count;
    if (m_heldAt == m_held.size())
        dropHeld();
    return bytes;
}

void UnitReader::readWaitingPieces()
{
    m_window.showLinkPicture(Chance::between(LinkPicture::FirstReading, LinkPicture::LastReading));
    while (waitingBytes() > 0) {
        if (g_RecvNewUnit)
            startPiece();
        // Never more than the piece still wants, so the next unit's bytes stay where they are.
        const QByteArray bytes = takeBytes(g_RecvWanted);
        if (bytes.isEmpty())
            break; // nothing is being collected (no logon started on this link): never spin
        g_RecvBuffer.append(bytes);
        g_RecvWanted -= bytes.size();
        if (g_RecvWanted > 0) {
            g_RecvNewUnit = false;
            continue;
        }
        g_RecvNewUnit = true;
        if (!completePiece()) {
            breakLink();
            return;
        }
    }
    watchUnitWait();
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

// False when the piece shows that the stream is out of step.
bool UnitReader::completePiece()
{
    switch (g_RecvState) {
    case UnitHeader: {
        const ByteReader header(g_RecvBuffer);
        g_RecvPkId = header.uint16At(0);
        g_RecvPkLen = header.uint16At(2);
        if (!MessageTable::instance().canBe(quint16(g_RecvPkId), g_RecvPkLen))
            return false;
        if (g_RecvPkLen != 0) {
            g_RecvState = UnitBody;
            g_RecvWanted = g_RecvPkLen;
        } else {
            ++m_completed;
            handOver(QByteArray());
        }
        break;
    }
    case UnitBody:
        g_RecvState = UnitHeader;
        ++m_completed;
        handOver(g_RecvBuffer);
        break;
    case ProxyAnswer:
        checkProxyAnswer();
        break;
    default:
        break;
    }
    return true;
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
    g_LogonAwaited = true;
    if (g_HasLoggedOn)
        CMsgSender().ReLogonToServer(g_ClientCode, g_Password, loginType);
    else
        CMsgSender().LogonToServer(m_window.logonUserText(), m_window.logonPasswordText(), loginType);
}

bool UnitReader::isMidUnit() const
{
    return !g_RecvNewUnit && (g_RecvState == UnitHeader || g_RecvState == UnitBody);
}

// Counts from when a read first ends inside a unit; stops once a read ends between units.
void UnitReader::watchUnitWait()
{
    if (!isMidUnit()) {
        if (m_unitWait.isEnabled())
            m_unitWait.setEnabled(false);
    } else if (!m_unitWait.isEnabled()) {
        m_completedAtTick = m_completed;
        m_unitWait.setEnabled(true);
    }
}

void UnitReader::unitWaitTick()
{
    // While a unit's handling holds the reader, the bytes wait on it, not on the server;
    // a link that is no longer connected has nothing left to break.
    if (m_reading)
        return;
    if (!isMidUnit() || m_socket.State() != SocketControl::ConnectedState) {
        m_unitWait.setEnabled(false);
        return;
    }
    if (m_completed == m_completedAtTick) {
        breakLink();
        return;
    }
    m_completedAtTick = m_completed;
}

void UnitReader::breakLink()
{
    dropHeld();
    m_unitWait.setEnabled(false);
    g_RecvNewUnit = true;
    g_RecvState = UnitHeader;
    m_window.breakLink();
}
