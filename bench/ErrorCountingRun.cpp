#include "ErrorCountingRun.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

// Passes every report on to the reporter that the library's flags choose, counting the runs
// that stopped with an error. Only the display is wrapped: --benchmark_out keeps the
// library's own file reporter.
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
    // The library keeps the reporter it makes here for the life of the process.
    benchmark::BenchmarkReporter *const display = benchmark::CreateDefaultDisplayReporter();
    ErrorCountingReporter counting(*display);
    // The list of --benchmark_list_tests goes where the chosen reporter writes.
    counting.SetOutputStream(&display->GetOutputStream());
    counting.SetErrorStream(&display->GetErrorStream());
    ErrorCountingRun run;
    run.ran = benchmark::RunSpecifiedBenchmarks(&counting);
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
