#include "ErrorCountingRun.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// The library's flags as it parsed them; it exports them, but its header does not declare them.
namespace benchmark {
extern std::string FLAGS_benchmark_format;
extern std::string FLAGS_benchmark_out;
extern std::string FLAGS_benchmark_out_format;
} // namespace benchmark

namespace {

// The library's CSV reporter writes its header from the first runs it is given and stops the
// program on any counter that a later run adds. Each of our benchmarks has counters of its
// own, so the CSV reporter is given every run at once, at the end, and its header names them
// all; a run without one of them leaves the cell empty.
class WholeCsvReporter : public benchmark::BenchmarkReporter
{
public:
    bool ReportContext(const Context &context) override
    {
        takeStreams();
        return m_csv.ReportContext(context);
    }
    void ReportRuns(const std::vector<Run> &runs) override { m_runs.insert(m_runs.end(), runs.begin(), runs.end()); }
    void Finalize() override
    {
        takeStreams();
        if (!m_runs.empty())
            m_csv.ReportRuns(m_runs);
        m_csv.Finalize();
    }

private:
    // The library sets the streams on this reporter, not on the one it wraps.
    void takeStreams()
    {
        m_csv.SetOutputStream(&GetOutputStream());
        m_csv.SetErrorStream(&GetErrorStream());
    }

    // The library marks the type to be removed, but --benchmark_format=csv still names it.
    BENCHMARK_DISABLE_DEPRECATED_WARNING
    benchmark::CSVReporter m_csv;
    BENCHMARK_RESTORE_DEPRECATED_WARNING
    std::vector<Run> m_runs;
};

// Passes every report on to the reporter that the library's flags choose, counting the runs
// that stopped with an error; the display is the one that counts.
class ErrorCountingReporter : public benchmark::BenchmarkReporter
{
public:
    explicit ErrorCountingReporter(benchmark::BenchmarkReporter &display)
        : m_display(display)
    { }

    bool ReportContext(const Context &context) override { return m_display.ReportContext(context); }
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            m_errors += run.error_occurred ? 1 : 0;
        m_display.ReportRuns(runs);
    }
    void Finalize() override { m_display.Finalize(); }

    int errors() const { return m_errors; }

private:
    benchmark::BenchmarkReporter &m_display;
    int m_errors = 0;
};

} // namespace

ErrorCountingRun ErrorCountingRun::runSpecifiedBenchmarks()
{
    WholeCsvReporter csvDisplay;
    // The library keeps the reporter it makes here for the life of the process.
    benchmark::BenchmarkReporter *const display
        = benchmark::FLAGS_benchmark_format == "csv" ? &csvDisplay : benchmark::CreateDefaultDisplayReporter();
    ErrorCountingReporter counting(*display);
    // The list of --benchmark_list_tests goes where the chosen reporter writes.
    counting.SetOutputStream(&display->GetOutputStream());
    counting.SetErrorStream(&display->GetErrorStream());
    // Other formats keep the library's own file reporter; it opens the file either way.
    std::unique_ptr<WholeCsvReporter> csvFile;
    if (!benchmark::FLAGS_benchmark_out.empty() && benchmark::FLAGS_benchmark_out_format == "csv")
        csvFile = std::make_unique<WholeCsvReporter>();
    ErrorCountingRun run;
    run.ran = benchmark::RunSpecifiedBenchmarks(&counting, csvFile.get());
    run.errors = counting.errors();
    return run;
}

int ErrorCountingRun::exitStatus() const
{
    if (ran > 0 && errors == 0)
        return 0;
    std::fprintf(stderr, "%d of %zu benchmarks stopped with an error\n", errors, ran);
    return 1;
}
