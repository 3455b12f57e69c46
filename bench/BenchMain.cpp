#include <benchmark/benchmark.h>

#include <QApplication>

#include "BenchWorld.h"

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    BenchWorld::release(); // the windows go while the application is still alive
    benchmark::Shutdown();
    return 0;
}
