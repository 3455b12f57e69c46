// The start-up download of large lists, from the first contract unit until SystemDayReply
// has run (which loads and shows the working windows, the open-position blotter with every
// position).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include "BenchForm.h"
#include "BenchUnits.h"
#include "BenchWorld.h"
#include "core/CFxRecord.h"
#include "core/Global.h"
#include "platform/FlexGrid.h"
#include "platform/RecordSetType.h"

namespace {

// The blotter shows each of `count` records in a row of its own, under its heading.
bool listsEvery(const FlexGrid &grid, int count)
{
    return grid.Rows() - grid.FixedRows() >= count;
}

void BM_StartUpDownload(benchmark::State &state)
{
    const BenchUnits::Download sizes {.contracts = 200, .positions = 10000, .trades = 5000, .orders = 5000};
    const QByteArray units = BenchUnits::download(sizes);
    BenchWorld &world = BenchWorld::shared();
    for (auto _ : state) {
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
        world.receive(units);
    }
    if (!world.boxes().isEmpty())
        state.SkipWithError(world.boxes().first().toStdString().c_str());
    else if (!g_InitialDataLoaded || g_RateDict.Count() != sizes.contracts
        || world.openPositionGrid().Rows() != sizes.positions + 2)
        state.SkipWithError("the download did not finish with every contract and position");
    else if (g_ActiveTradesRS->RecordCount() != sizes.trades || g_ActiveOrdersRS->RecordCount() != sizes.orders
        || !listsEvery(world.tradeGrid(), sizes.trades) || !listsEvery(world.orderGrid(), sizes.orders))
        state.SkipWithError("the trade and order blotters do not list every trade and order");
    state.counters["units"] = double(sizes.contracts * 2 + sizes.positions + sizes.trades + sizes.orders);
    // The whole program's high-water mark so far, windows and all, in MiB.
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = double(usage.ru_maxrss) / 1024.0;
    state.SetBytesProcessed(state.iterations() * units.size());
    world.reset();
}
} // namespace

void registerDownloadBenchmarks(BenchForm form)
{
    benchmark::RegisterBenchmark("BM_StartUpDownload", BM_StartUpDownload)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(form == BenchForm::Short ? 1 : 5);
}
