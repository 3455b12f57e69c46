// Price ticks through the reader, the rate dictionary, the price board and the rate-monitor
// windows, with the windows open (offscreen).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <QApplication>
#include <QMdiArea>
#include <QTemporaryDir>

#include "BenchSocket.h"
#include "app/CAction.h"
#include "connection/LinkWindow.h"
#include "connection/MessageId.h"
#include "connection/UnitReader.h"
#include "core/Global.h"
#include "core/RecordSetRows.h"
#include "dealing/frmPriceFeed.h"
#include "inbound/AnalyzeData.h"
#include "platform/ByteWriter.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordSet.h"
#include "portfolio/frmRateMonNewVersion.h"

namespace {

constexpr int Contracts = 50;
constexpr int TicksPerFrame = 1024; // the event loop runs (and paints) between bursts

QString contractCode(int index)
{
    return QStringLiteral("CT%1").arg(index, 3, 10, QLatin1Char('0'));
}

CFxRecord priceRecord(int contract, double bid)
{
    CFxRecord record;
    record.setContractID(contractCode(contract));
    record.setBid(bid);
    record.setAsk(bid + 0.0003);
    record.setHighBid(bid + 0.01);
    record.setLowBid(bid - 0.01);
    record.setHighAsk(bid + 0.0103);
    record.setLowAsk(bid - 0.0097);
    record.setClosing(bid - 0.002);
    record.setPriceDecimalPlace(4);
    record.setActiveOrSuspend(QStringLiteral("A"));
    record.setLastUpdated(QDateTime(QDate(2024, 3, 5), QTime(14, 3, 9)));
    record.setQuoteRef(QStringLiteral("Q%1").arg(contract));
    return record;
}

QByteArray priceTickUnit(const CFxRecord &record)
{
    ByteWriter unit;
    unit.int16(qint16(MessageId::PriceTick)).int16(209);
    unit.text(record.ContractID(), 10).real(record.HighBid()).real(record.LowAsk()).real(record.Bid());
    unit.real(record.Ask()).int32(record.PriceDecimalPlace()).date(record.LastUpdated());
    unit.text(record.ActiveOrSuspend(), 1).real(record.HighAsk()).real(record.LowBid()).real(record.Closing());
    unit.text(record.QuoteRef(), 130);
    return unit.data();
}

class QuietLink : public LinkWindow
{
public:
    void showLinkPicture(int) override { }
    void switchOnHeartBeat() override { }
    QString logonUserText() const override { return QString(); }
    QString logonPasswordText() const override { return QString(); }
};

// The store after a start-up download of 50 contracts, with the board and the rate-monitor
// windows open and `positions` open positions.
class World
{
public:
    explicit World(int positions)
        : m_positions(positions)
    {
        ProgramFolder::setOverride(m_dir.path());
        m_mdi.resize(1600, 1000);
        m_mdi.show();
        m_forms.registry().setMdiArea(&m_mdi);
        resetStoreForTests();
        CAction::Act_Init_AllRecordSet();
        for (int i = 0; i < Contracts; ++i) {
            auto contract = std::make_shared<CContractInfo>();
            contract->setContractFx(contractCode(i));
            contract->setRateDisplayNotationCode(QStringLiteral("1"));
            contract->setTradingCCY(QStringLiteral("1"));
            g_ContractDict.Add(contractCode(i), contract);
            CAction::Act_AddRateDict(std::make_shared<CFxRecord>(priceRecord(i, 1.1 + i)), g_PriceRS);
            g_RateMonFormDict.Add(contractCode(i), &Forms().get<frmRateMonNewVersion>(contractCode(i)));
        }
        for (int i = 0; i < positions; ++i)
            addPosition(i);
        Forms().show<frmPriceFeed>();
        for (int i = 0; i < Contracts; ++i) {
            // Alternate rises and falls so that every tick changes its row.
            m_ticks.push_back(priceRecord(i, 1.1 + i + 0.0005));
            m_ticks.push_back(priceRecord(i, 1.1 + i - 0.0005));
        }
        QCoreApplication::processEvents();
    }

    ~World()
    {
        m_forms.registry().unloadAll();
        resetStoreForTests();
        ProgramFolder::reset();
    }

    int positions() const { return m_positions; }
    const std::vector<CFxRecord> &ticks() const { return m_ticks; }
    FlexGrid &grid() const { return *Forms().get<frmPriceFeed>().gridPriceFeed; }

private:
    static void addPosition(int index)
    {
        appendWholeRow(*g_OpenPositionsRS,
            {{QStringLiteral("RefNum"), QStringLiteral("R%1").arg(index)},
                {QStringLiteral("ContractFx"), contractCode(index % Contracts)},
                {QStringLiteral("BuySellCode"), index % 2 ? QStringLiteral("B") : QStringLiteral("S")},
                {QStringLiteral("Lots"), 1.0}, {QStringLiteral("Rate"), 1.1 + index % Contracts}});
    }

    MsgBoxRecorder m_boxes;
    QTemporaryDir m_dir;
    QMdiArea m_mdi;
    ScopedForms m_forms;
    int m_positions;
    std::vector<CFxRecord> m_ticks;
};

std::unique_ptr<World> instance;

World &world(int positions)
{
    if (!instance || instance->positions() != positions) {
        instance.reset();
        instance = std::make_unique<World>(positions);
    }
    return *instance;
}

// Ticks applied to the rate dictionary, the board and the rate-monitor windows.
void BM_PriceTickBoard(benchmark::State &state)
{
    World &w = world(int(state.range(0)));
    const std::vector<CFxRecord> &ticks = w.ticks();
    size_t next = 0;
    for (auto _ : state) {
        CAction::Act_UpdatePriceRate(ticks[next % ticks.size()]);
        if (++next % TicksPerFrame == 0)
            QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PriceTickBoard)->Arg(0)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Encoded price-tick units through the socket reader and the dispatcher, 64 units a read.
void BM_PriceTickReader(benchmark::State &state)
{
    World &w = world(int(state.range(0)));
    QByteArray burst;
    constexpr int UnitsPerRead = 64;
    for (int i = 0; i < UnitsPerRead; ++i)
        burst += priceTickUnit(w.ticks()[size_t(i) % w.ticks().size()]);
    BenchSocket socket;
    QuietLink link;
    UnitReader reader(socket, link);
    QObject::connect(&socket, &SocketControl::DataArrival, [&reader](int) { reader.Winsock1_DataArrival(); });
    // As the link's connect event leaves the reader: waiting for a unit header.
    g_RecvState = UnitReader::UnitHeader;
    g_RecvNewUnit = true;
    for (auto _ : state) {
        socket.feed(burst);
        QCoreApplication::processEvents();
    }
    if (socket.BytesReceived() != 0)
        state.SkipWithError("the reader left bytes unread");
    state.SetItemsProcessed(state.iterations() * UnitsPerRead);
}
BENCHMARK(BM_PriceTickReader)->Arg(0)->Unit(benchmark::kMicrosecond);

// However many ticks arrive between two passes of the event loop, the board paints once.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void BM_BoardRepaintsPerBurst(benchmark::State &state)
{
    World &w = world(0);
    const int burst = int(state.range(0));
    PaintCounter counter;
    w.grid().viewport()->installEventFilter(&counter);
    size_t next = 0;
    for (auto _ : state) {
        for (int i = 0; i < burst; ++i)
            CAction::Act_UpdatePriceRate(w.ticks()[next++ % w.ticks().size()]);
        w.grid().flushChanges();
        QCoreApplication::processEvents();
    }
    w.grid().viewport()->removeEventFilter(&counter);
    state.counters["repaints_per_burst"] = double(counter.paints) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * burst);
}
BENCHMARK(BM_BoardRepaintsPerBurst)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    instance.reset(); // the windows go while the application is still alive
    benchmark::Shutdown();
    return 0;
}
