/*
 * Runs the benchmarks offscreen unless a Qt platform is already set: takes --short out of the
 * arguments, hands the rest to QApplication and Google Benchmark, registers each file's benchmarks
 * in the chosen form, then runs them, counting the runs that stop with an error. Exits with 2 on
 * unknown arguments.
 */
#include <benchmark/benchmark.h>

#include <cstring>

#include <QApplication>

#include "BenchForm.h"
#include "BenchWorld.h"
#include "ErrorCountingRun.h"

namespace {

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
    // Done before Initialize, since a --short left in argv would be reported as unrecognized and
    // end the program with 2.
    const BenchForm form = takeForm(argc, argv);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    registerTickPathBenchmarks(form);
    registerDownloadBenchmarks(form);
    registerBoxHoldBenchmarks(form);
    const ErrorCountingRun run = ErrorCountingRun::runSpecifiedBenchmarks();
    BenchWorld::release(); // the windows go while the application is still alive
    benchmark::Shutdown();
    return run.exitStatus();
}
