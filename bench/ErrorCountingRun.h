#pragma once

#include <cstddef>

// The registered benchmarks, run as Google Benchmark's own main runs them, so every output
// flag (format, counters, colour, --benchmark_out) is the library's; the runs that stop with
// an error are counted on the way, because a benchmark that cannot run fails the program.
struct ErrorCountingRun
{
    std::size_t ran = 0;
    int errors = 0;

    // After benchmark::Initialize and the registrations.
    static ErrorCountingRun runSpecifiedBenchmarks();
    // 0 when some ran and none stopped with an error; otherwise says so on stderr and gives 1.
    int exitStatus() const;
};
