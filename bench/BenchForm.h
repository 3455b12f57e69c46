#pragma once

// How the benchmarks run. Full measures. Short (the program's --short) runs each benchmark
// once, at its smallest size, so that every test run proves each one still runs to its end.
enum class BenchForm { Full, Short };

// Each file of benchmarks registers its own, in the form asked for.
void registerTickPathBenchmarks(BenchForm form);
void registerDownloadBenchmarks(BenchForm form);
void registerBoxHoldBenchmarks(BenchForm form);
