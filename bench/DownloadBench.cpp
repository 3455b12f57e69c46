// The start-up download of large lists, from the first contract unit until SystemDayReply
// has run (which loads and shows the working windows, the open-position blotter with every
// position).
#include <benchmark/benchmark.h>

#include "BenchUnits.h"
#include "BenchWorld.h"
#include "core/Global.h"
#include "platform/FlexGrid.h"
#include "platform/RecordSetType.h"

namespace {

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
    state.counters["units"] = double(sizes.contracts * 2 + sizes.positions + sizes.trades + sizes.orders);
    state.SetBytesProcessed(state.iterations() * units.size());
    world.reset();
}
BENCHMARK(BM_StartUpDownload)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
