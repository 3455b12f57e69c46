// Price ticks through the whole path with the windows open (offscreen): encoded units, the
// socket reader, the dispatcher, the rate dictionary, the price board and the rate-monitor
// windows, then the floating P&L of the open positions and their cells in the blotter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QList>

#include "AllocationCounter.h"
#include "BenchForm.h"
#include "BenchUnits.h"
#include "BenchWorld.h"
#include "app/CAction.h"
#include "blotters/frmViewAllOpenPos.h"
#include "core/CFxRecord.h"
#include "core/Global.h"
#include "inbound/FieldReader.h"
#include "inbound/PriceMessages.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/RecordSetType.h"

namespace {

constexpr int Contracts = 50;
constexpr int UnitsPerRead = 64; // the event loop runs, and paints when a frame is due, between reads
constexpr int Reads = 125; // with 64 units a read, a whole number of tick cycles of 50 contracts

// The state once the start-up download of 50 contracts and `positions` open positions has
// finished: price board, blotters and rate-monitor windows open, ticks driving the sweep.
BenchWorld &afterDownload(int positions)
{
    BenchWorld &world = BenchWorld::shared();
    world.loadDownload({.contracts = Contracts, .positions = positions});
    return world;
}

QList<QByteArray> tickReads()
{
    static const QList<QByteArray> reads = [] {
        const QList<QByteArray> ticks = BenchUnits::priceTicks(Contracts, UnitsPerRead * Reads);
        QList<QByteArray> result;
        for (int read = 0; read < Reads; ++read) {
            QByteArray bytes;
            for (int i = 0; i < UnitsPerRead; ++i)
                bytes += ticks.at(read * UnitsPerRead + i);
            result.append(bytes);
        }
        return result;
    }();
    return reads;
}

bool checkedAfterRun(benchmark::State &state, const BenchWorld &world, int positions)
{
    if (!world.boxes().isEmpty()) {
        state.SkipWithError(world.boxes().first().toStdString().c_str());
        return false;
    }
    if (!g_InitialDataLoaded || g_OpenPositionsRS->RecordCount() != positions) {
        state.SkipWithError("the download did not finish with every position");
        return false;
    }
    return true;
}

// Reads of 64 encoded price-tick units through the whole path, the event loop running
// between reads.
void BM_TickPath(benchmark::State &state)
{
    const int positions = int(state.range(0));
    BenchWorld &world = afterDownload(positions);
    const QList<QByteArray> reads = tickReads();
    qsizetype next = 0;
    for (auto _ : state) {
        world.receive(reads.at(next++ % reads.size()));
        QCoreApplication::processEvents();
    }
    if (checkedAfterRun(state, world, positions))
        state.SetItemsProcessed(state.iterations() * UnitsPerRead);
}

// One stretch of reads after the download of `positions`: its ticks per second and the heap
// allocations it made per tick (reader, dispatcher, windows, sweep, refresh and event loop).
struct Stretch
{
    double ticksPerSecond = 0.0;
    double allocationsPerTick = 0.0;
    double readingAllocationsPerTick = 0.0; // while the reader handles the units, painting aside
};

// The processor time of this thread, which does all the work: on a shared machine the time
// other programs take the processor away does not count against either side of a ratio.
double threadSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

Stretch measureStretch(BenchWorld &world, int positions, int reads)
{
    world.loadDownload({.contracts = Contracts, .positions = positions});
    const QList<QByteArray> all = tickReads();
    qsizetype next = 0;
    std::uint64_t reading = 0;
    const auto readOnce = [&] {
        const std::uint64_t before = AllocationCounter::count();
        world.receive(all.at(next++ % all.size()));
        reading += AllocationCounter::count() - before;
        QCoreApplication::processEvents();
    };
    // The first reads after a download run the full refresh and settle the caches.
    for (int i = 0; i < 2 * BenchUnits::ticksPerCycle(Contracts) / UnitsPerRead; ++i)
        readOnce();
    reading = 0;
    const std::uint64_t allocationsBefore = AllocationCounter::count();
    const double start = threadSeconds();
    for (int i = 0; i < reads; ++i)
        readOnce();
    const double elapsed = threadSeconds() - start;
    const double ticks = double(reads) * UnitsPerRead;
    return {ticks / elapsed, double(AllocationCounter::count() - allocationsBefore) / ticks, double(reading) / ticks};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct RatioRounds
{
    int rounds = 0;
    int readsPerStretch = 0;
};

// The goals are ratios: ticks per second with 2,000 and with 10,000 open positions over ticks
// per second with none. The machine is shared and its load drifts, so each round measures
// none, 2,000, none, 10,000, none, and each ratio is taken against the mean of the two runs
// without positions on either side of it; the counters give the median round.
void BM_TickRatios(benchmark::State &state, RatioRounds measure)
{
    constexpr int Sizes[] = {2000, 10000};
    BenchWorld &world = BenchWorld::shared();
    std::map<int, std::vector<double>> rates;
    std::map<int, std::vector<double>> ratios;
    std::map<int, double> mostAllocations;
    std::map<int, double> mostReadingAllocations;
    const auto measured = [&](int positions) {
        const Stretch stretch = measureStretch(world, positions, measure.readsPerStretch);
        rates[positions].push_back(stretch.ticksPerSecond);
        mostAllocations[positions] = std::max(mostAllocations[positions], stretch.allocationsPerTick);
        mostReadingAllocations[positions]
            = std::max(mostReadingAllocations[positions], stretch.readingAllocationsPerTick);
        return checkedAfterRun(state, world, positions) ? stretch.ticksPerSecond : 0.0;
    };
    for (auto _ : state) {
        for (int round = 0; round < measure.rounds; ++round) {
            double before = measured(0);
            for (const int positions : Sizes) {
                const double with = measured(positions);
                const double after = measured(0);
                if (with == 0.0 || before == 0.0 || after == 0.0)
                    return;
                ratios[positions].push_back(with / ((before + after) / 2));
                before = after;
            }
        }
    }
    state.counters["ticks_per_s_0"] = median(rates[0]);
    state.counters["allocs_per_tick_0"] = mostAllocations[0];
    state.counters["reading_allocs_per_tick_0"] = mostReadingAllocations[0];
    for (const int positions : Sizes) {
        const std::string size = std::to_string(positions);
        state.counters["ticks_per_s_" + size] = median(rates[positions]);
        state.counters["allocs_per_tick_" + size] = mostAllocations[positions];
        state.counters["reading_allocs_per_tick_" + size] = mostReadingAllocations[positions];
        state.counters["ratio_" + size] = median(ratios[positions]);
    }
}

// The board's share of a tick: decoded ticks applied by Act_UpdatePriceRate alone.
void BM_TickBoardOnly(benchmark::State &state)
{
    BenchWorld &world = afterDownload(0);
    QList<std::shared_ptr<CFxRecord>> ticks;
    for (const QByteArray &unit : BenchUnits::priceTicks(Contracts, BenchUnits::ticksPerCycle(Contracts)))
        ticks.append(PriceMessages::decodePriceRecord(
            FieldReader(QByteArrayView(unit).sliced(4)), PriceMessages::QuoteRefReading::Cleaned));
    qsizetype next = 0;
    for (auto _ : state) {
        CAction::Act_UpdatePriceRate(*ticks.at(next % ticks.size()));
        if (++next % UnitsPerRead == 0)
            QCoreApplication::processEvents();
    }
    if (checkedAfterRun(state, world, 0))
        state.SetItemsProcessed(state.iterations());
}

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

// However many ticks arrive between two passes of the event loop, each grid paints once.
void BM_TickRepaintsPerBurst(benchmark::State &state)
{
    constexpr int Positions = 2000;
    BenchWorld &world = afterDownload(Positions);
    const int burst = int(state.range(0));
    const QList<QByteArray> reads = tickReads();
    PaintCounter board;
    PaintCounter blotter;
    world.priceBoard().viewport()->installEventFilter(&board);
    world.openPositionGrid().viewport()->installEventFilter(&blotter);
    qsizetype next = 0;
    for (auto _ : state) {
        for (int read = 0; read < burst / UnitsPerRead; ++read)
            world.receive(reads.at(next++ % reads.size()));
        // The blotter's refresh waits for the frame; run it first, so that its cells are
        // painted in this burst's repaint and not the next one's.
        Forms().get<frmViewAllOpenPos>().flushPendingRefresh();
        world.priceBoard().flushChanges();
        world.openPositionGrid().flushChanges();
        QCoreApplication::processEvents();
    }
    world.priceBoard().viewport()->removeEventFilter(&board);
    world.openPositionGrid().viewport()->removeEventFilter(&blotter);
    if (!checkedAfterRun(state, world, Positions))
        return;
    state.counters["board_repaints_per_burst"] = double(board.paints) / double(state.iterations());
    state.counters["blotter_repaints_per_burst"] = double(blotter.paints) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * (burst / UnitsPerRead) * UnitsPerRead);
}
} // namespace

void registerTickPathBenchmarks(BenchForm form)
{
    using benchmark::RegisterBenchmark;
    if (form == BenchForm::Short) {
        RegisterBenchmark("BM_TickPath", BM_TickPath)->Arg(0)->Iterations(1);
        RegisterBenchmark("BM_TickRatios", BM_TickRatios, RatioRounds {.rounds = 1, .readsPerStretch = 10})
            ->Iterations(1);
        RegisterBenchmark("BM_TickBoardOnly", BM_TickBoardOnly)->Iterations(1);
        RegisterBenchmark("BM_TickRepaintsPerBurst", BM_TickRepaintsPerBurst)->Arg(128)->Iterations(1);
        return;
    }
    RegisterBenchmark("BM_TickPath", BM_TickPath)->Arg(0)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);
    RegisterBenchmark("BM_TickRatios", BM_TickRatios, RatioRounds {.rounds = 7, .readsPerStretch = 300})
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    RegisterBenchmark("BM_TickBoardOnly", BM_TickBoardOnly)->Unit(benchmark::kMicrosecond);
    RegisterBenchmark("BM_TickRepaintsPerBurst", BM_TickRepaintsPerBurst)
        ->Arg(128)
        ->Arg(8192)
        ->Unit(benchmark::kMicrosecond);
}
