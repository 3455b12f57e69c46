#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include <unistd.h>

#include <QApplication>

#include "BenchForm.h"
#include "BenchWorld.h"

namespace {

// The console's report, keeping count of the benchmarks that stopped with an error: a
// benchmark that cannot run fails the program.
class CountingReporter : public benchmark::ConsoleReporter
{
public:
    // Colours only on a terminal, so that the test run's log stays plain.
    CountingReporter()
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular)
    { }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            m_errors += run.error_occurred ? 1 : 0;
        ConsoleReporter::ReportRuns(runs);
    }
    int errors() const { return m_errors; }

private:
    int m_errors = 0;
};

// Takes --short out of the arguments, which are Google Benchmark's otherwise.
BenchForm takeForm(int &argc, char **argv)
{
    BenchForm form = BenchForm::Full;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--short") == 0)
            form = BenchForm::Short;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return form;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const BenchForm form = takeForm(argc, argv);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    registerTickPathBenchmarks(form);
    registerDownloadBenchmarks(form);
    registerBoxHoldBenchmarks(form);
    CountingReporter reporter;
    const std::size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
    BenchWorld::release(); // the windows go while the application is still alive
    benchmark::Shutdown();
    if (ran == 0 || reporter.errors() > 0) {
        std::fprintf(stderr, "%d of %zu benchmarks stopped with an error\n", reporter.errors(), ran);
        return 1;
    }
    return 0;
}
