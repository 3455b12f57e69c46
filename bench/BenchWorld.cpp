#include "BenchWorld.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>

#include "blotters/frmViewAllOpenPos.h"
#include "blotters/frmViewOrders.h"
#include "blotters/frmViewTraders.h"
#include "connection/MessageId.h"
#include "connection/frmMain.h"
#include "core/Global.h"
#include "dealing/frmPriceFeed.h"
#include "platform/ByteReader.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "support/FakeWinsock.h"

namespace {

std::unique_ptr<BenchWorld> &sharedWorld()
{
    static std::unique_ptr<BenchWorld> world;
    return world;
}

} // namespace

BenchWorld &BenchWorld::shared()
{
    if (!sharedWorld())
        sharedWorld() = std::make_unique<BenchWorld>();
    return *sharedWorld();
}

void BenchWorld::release()
{
    sharedWorld().reset();
}

BenchWorld::BenchWorld()
    : m_socket(new FakeWinsock)
{
    m_socket->setState(SocketControl::ConnectedState);
    m_main = std::make_unique<frmMain>(m_socket);
    m_main->resize(1600, 1000);
    m_main->show();
    reset();
}

BenchWorld::~BenchWorld()
{
    Forms().unloadAll();
    m_main.reset();
}

void BenchWorld::receive(const QByteArray &bytes)
{
    m_socket->feed(heartBeatReplies() + bytes);
}

QByteArray BenchWorld::heartBeatReplies()
{
    // As the server answers each heartbeat: a long run would otherwise warn of an unstable
    // network every fourth one.
    QByteArray replies;
    for (const QByteArray &sent : m_socket->sends()) {
        if (ByteReader(sent).uint16At(0) == quint16(MessageId::HeartBeat))
            replies += BenchUnits::heartBeatReply();
    }
    m_socket->clearSent();
    return replies;
}

void BenchWorld::loadDownload(const BenchUnits::Download &sizes)
{
    if (m_loaded == sizes)
        return;
    reset();
    // The download's end loads the rate-monitor list, which builds one window per contract.
    receive(BenchUnits::download(sizes));
    showProfitAndLoss();
    QCoreApplication::processEvents();
    m_loaded = sizes;
}

void BenchWorld::showProfitAndLoss()
{
    // As a dealer watches it: the blotter scrolled to its current-rate and P&L columns.
    QScrollBar &scrollBar = *openPositionGrid().horizontalScrollBar();
    scrollBar.setValue(scrollBar.maximum());
}

void BenchWorld::reset()
{
    m_loaded.reset();
    Forms().unloadAll();
    // Unloaded windows are deleted later, when control returns to an event loop, which the
    // benchmarks never enter: without this every download would leave its windows behind.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    freshStore();
    // A new link: its connect event sends the logon, whose answer starts the download.
    m_socket->Close();
    m_socket->simulateConnected();
    m_socket->clearSent();
    QCoreApplication::processEvents();
}

FlexGrid &BenchWorld::priceBoard() const
{
    return *Forms().get<frmPriceFeed>().gridPriceFeed;
}

FlexGrid &BenchWorld::tradeGrid() const
{
    return *Forms().get<frmViewTraders>().gridViewTraders;
}

FlexGrid &BenchWorld::orderGrid() const
{
    return *Forms().get<frmViewOrders>().gridViewOrders;
}

FlexGrid &BenchWorld::openPositionGrid() const
{
    return *Forms().get<frmViewAllOpenPos>().gridViewAllOpenPos;
}
