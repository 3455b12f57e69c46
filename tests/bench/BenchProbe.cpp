/*
 * A probe program for the benchmark-program tests. It registers three one-iteration benchmarks:
 * one sets a ticks counter, one an orders counter, and one stops with an error. Its exit status is
 * the one that ErrorCountingRun derives from the run.
 */
#include <benchmark/benchmark.h>

#include "ErrorCountingRun.h"

namespace {

void BM_RunsToItsEnd(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(state.iterations());
    state.counters["ticks"] = 7;
}

// Counters of its own, as each of the real benchmarks has.
void BM_CountsItsOwn(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(state.iterations());
    state.counters["orders"] = 3;
}

void BM_StopsWithAnError(benchmark::State &state)
{
    state.SkipWithError("no world to run in");
    for (auto _ : state) { }
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // An unrecognised flag ends the program with status 2 before any benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    benchmark::RegisterBenchmark("BM_RunsToItsEnd", BM_RunsToItsEnd)->Iterations(1);
    benchmark::RegisterBenchmark("BM_CountsItsOwn", BM_CountsItsOwn)->Iterations(1);
    benchmark::RegisterBenchmark("BM_StopsWithAnError", BM_StopsWithAnError)->Iterations(1);
    const ErrorCountingRun run = ErrorCountingRun::runSpecifiedBenchmarks();
    benchmark::Shutdown();
    return run.exitStatus();
}
