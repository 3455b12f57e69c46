// Two million price ticks arriving while a box opened in the handling of a unit is still
// open: the reader keeps taking them off the socket, holds at most its limit and drops the
// link past it, so the resident memory stays near where it was. Reports the peak growth.
// The short form sends 100,000 ticks, still past the limit.
#include <benchmark/benchmark.h>

#include <algorithm>

#include <QByteArray>
#include <QFile>
#include <QObject>

#include "BenchForm.h"
#include "BenchUnits.h"
#include "connection/UnitReader.h"
#include "core/Global.h"
#include "platform/MsgBox.h"
#include "support/CountingLinkWindow.h"
#include "support/FakeWinsock.h"

namespace {

constexpr int TicksPerRead = 300; // about one 64 KiB read of the socket
constexpr double MostGrowthMegabytes = 150.0;

double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0.0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * 4096.0 / (1024.0 * 1024.0) : 0.0;
}

void BM_TwoMillionTicksUnderAnOpenBox(benchmark::State &state, int ticks)
{
    QByteArray read;
    for (const QByteArray &tick : BenchUnits::priceTicks(50, TicksPerRead))
        read += tick;
    for (auto _ : state) {
        FakeWinsock socket;
        socket.setState(SocketControl::ConnectedState);
        // A broken link drops what the socket held; the server's stream goes on at once.
        CountingLinkWindow window(socket);
        bool boxShown = false;
        UnitReader reader(socket, window, [&](qint32, qint16, const QByteArray &) {
            if (!std::exchange(boxShown, true))
                MsgBox::Show(QStringLiteral("held"));
        });
        QObject::connect(&socket, &SocketControl::DataArrival, [&] { reader.Winsock1_DataArrival(); });
        g_RecvState = UnitReader::UnitHeader;
        g_RecvNewUnit = true;

        const double before = residentMegabytes();
        double peak = before;
        MsgBox::setPresenter([&](const QString &, const QString &) {
            for (int sent = 0; sent < ticks; sent += TicksPerRead) {
                socket.feed(read);
                if (sent % (TicksPerRead * 100) == 0)
                    peak = std::max(peak, residentMegabytes());
            }
            peak = std::max(peak, residentMegabytes());
        });
        socket.feed(read.left(4 + 209));
        MsgBox::resetPresenter();

        state.counters["resident_MB_before"] = before;
        state.counters["peak_growth_MB"] = peak - before;
        state.counters["link_breaks"] = window.linkBreaks;
        if (window.linkBreaks == 0)
            state.SkipWithError("the reader held more than its limit without breaking the link");
        else if (peak - before > MostGrowthMegabytes)
            state.SkipWithError("the resident memory grew past its bound under the box");
    }
}

} // namespace

void registerBoxHoldBenchmarks(BenchForm form)
{
    const int ticks = form == BenchForm::Short ? 100'000 : 2'000'000;
    benchmark::RegisterBenchmark("BM_TwoMillionTicksUnderAnOpenBox", BM_TwoMillionTicksUnderAnOpenBox, ticks)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}
