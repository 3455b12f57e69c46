#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "support/QtPrinters.h"

// The benchmark programs as someone who keeps figures runs them: the output flags are Google
// Benchmark's own, and a benchmark that stops with an error fails the program in every format.

namespace {

struct ProgramRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

ProgramRun run(const char *program, const QStringList &arguments)
{
    QProcess process;
    process.start(QString::fromUtf8(program), arguments);
    // No time limit of our own: CTest's time-out stops a program that hangs.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << program << " did not run to its end: " << process.errorString().toStdString();
        return {};
    }
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

ProgramRun probe(const char *filter, QStringList flags)
{
    flags.prepend(QStringLiteral("--benchmark_filter=") + QString::fromUtf8(filter));
    return run(VELMORA_BENCH_PROBE, flags);
}

// The entries of a JSON report, failing the test when the output is no such report.
QJsonArray jsonEntries(const QByteArray &out)
{
    QJsonParseError error;
    const QJsonDocument report = QJsonDocument::fromJson(out, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << out.toStdString();
    EXPECT_TRUE(report.object().contains(QStringLiteral("context"))) << out.toStdString();
    return report.object().value(QStringLiteral("benchmarks")).toArray();
}

QStringList namesOf(const QJsonArray &entries)
{
    QStringList names;
    for (const QJsonValue &entry : entries)
        names.append(entry.toObject().value(QStringLiteral("name")).toString());
    return names;
}

} // namespace

// The short run that every test run makes, in JSON: a report a parser reads, with one entry
// for each benchmark that the program lists, none of them stopped.
TEST(BenchProgramTest, TheShortRunInJsonReportsEachBenchmarkOnce)
{
    const ProgramRun listed = run(VELMORA_BENCH_PROGRAM, {"--short", "--benchmark_list_tests"});
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    const QStringList names = QString::fromUtf8(listed.out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(names.size(), 6) << listed.out.toStdString();

    const ProgramRun json = run(VELMORA_BENCH_PROGRAM, {"--short", "--benchmark_format=json"});
    EXPECT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonArray entries = jsonEntries(json.out);
    EXPECT_EQ(namesOf(entries), names);
    for (const QJsonValue &entry : entries)
        EXPECT_FALSE(entry.toObject().value(QStringLiteral("error_occurred")).toBool())
            << entry.toObject().value(QStringLiteral("error_message")).toString().toStdString();
}

TEST(BenchProgramTest, ABenchmarkThatStopsWithAnErrorFailsTheProgramInEveryFormat)
{
    const struct
    {
        const char *filter;
        const char *format;
        int exitCode;
        const char *verdict;
    } cases[] = {
        {"BM_StopsWithAnError", "console", 1, "1 of 1 benchmarks stopped with an error\n"},
        {"BM_StopsWithAnError", "json", 1, "1 of 1 benchmarks stopped with an error\n"},
        {"BM_StopsWithAnError", "csv", 1, "1 of 1 benchmarks stopped with an error\n"},
        {".", "json", 1, "1 of 3 benchmarks stopped with an error\n"},
        {"BM_RunsToItsEnd", "json", 0, ""},
        {"NoSuchBenchmark", "json", 1, "0 of 0 benchmarks stopped with an error\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.filter) + " in " + c.format);
        const ProgramRun ran = probe(c.filter, {QStringLiteral("--benchmark_format=") + QString::fromUtf8(c.format)});
        EXPECT_EQ(ran.exitCode, c.exitCode);
        EXPECT_TRUE(ran.err.endsWith(c.verdict)) << ran.err.toStdString();
    }

    // The stopped run is in the report, with the reason it gave.
    const QJsonArray entries = jsonEntries(probe("BM_StopsWithAnError", {"--benchmark_format=json"}).out);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_TRUE(entries[0].toObject().value(QStringLiteral("error_occurred")).toBool());
    EXPECT_EQ(entries[0].toObject().value(QStringLiteral("error_message")).toString(), "no world to run in");
}

// Each output flag gives what the library gives: the format it names, counters in columns
// only when asked, colour only when asked or on a terminal, and the file of --benchmark_out.
TEST(BenchProgramTest, OutputFlagsAreTheLibrarysOwn)
{
    const struct
    {
        const char *name;
        QStringList flags;
        const char *shows;
        const char *hides; // nullptr where nothing is to be missing
    } cases[] = {
        {"console", {}, " ticks=7", "\x1b["},
        {"counters in columns", {"--benchmark_counters_tabular=true"}, "ticks\n", "ticks=7"},
        {"colour asked for", {"--benchmark_color=true"}, "\x1b[", nullptr},
        {"csv", {"--benchmark_format=csv"}, "name,iterations,real_time,cpu_time,time_unit,", " ticks=7"},
        {"json", {"--benchmark_format=json"}, "\"ticks\": 7", " ticks=7"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun ran = probe("BM_RunsToItsEnd", c.flags);
        EXPECT_EQ(ran.exitCode, 0) << ran.err.toStdString();
        EXPECT_TRUE(ran.out.contains(c.shows)) << ran.out.toStdString();
        if (c.hides) {
            EXPECT_FALSE(ran.out.contains(c.hides)) << ran.out.toStdString();
        }
    }

    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("figures.json"));
    const ProgramRun kept
        = probe("BM_RunsToItsEnd", {QStringLiteral("--benchmark_out=") + file, "--benchmark_out_format=json"});
    EXPECT_EQ(kept.exitCode, 0) << kept.err.toStdString();
    QFile figures(file);
    ASSERT_TRUE(figures.open(QIODevice::ReadOnly));
    EXPECT_EQ(namesOf(jsonEntries(figures.readAll())), QStringList {"BM_RunsToItsEnd/iterations:1"});
    EXPECT_TRUE(kept.out.contains(" ticks=7")) << "the console report goes on beside the file";
}

// CSV has one header for the whole report: it names the counters of every benchmark, and a
// benchmark without one of them leaves its cell empty, on the screen and in the file.
TEST(BenchProgramTest, CsvNamesTheCountersOfEveryBenchmarkInItsHeader)
{
    const char *const filter = "BM_RunsToItsEnd|BM_CountsItsOwn";
    const QByteArray header = "name,iterations,real_time,cpu_time,time_unit,bytes_per_second,items_per_second,"
                              "label,error_occurred,error_message,\"orders\",\"ticks\"\n";
    const auto checkReport = [&](const QByteArray &report) {
        const QList<QByteArray> lines = report.split('\n');
        ASSERT_EQ(lines.size(), 4) << report.toStdString(); // header, two rows, the last newline
        EXPECT_EQ(lines[0] + '\n', header);
        EXPECT_TRUE(lines[1].startsWith("\"BM_RunsToItsEnd/iterations:1\",1,")) << lines[1].toStdString();
        EXPECT_TRUE(lines[1].endsWith(",,7")) << lines[1].toStdString();
        EXPECT_TRUE(lines[2].startsWith("\"BM_CountsItsOwn/iterations:1\",1,")) << lines[2].toStdString();
        EXPECT_TRUE(lines[2].endsWith(",3,")) << lines[2].toStdString();
    };

    const ProgramRun shown = probe(filter, {"--benchmark_format=csv"});
    EXPECT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    checkReport(shown.out);

    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("figures.csv"));
    const ProgramRun kept = probe(filter, {QStringLiteral("--benchmark_out=") + file, "--benchmark_out_format=csv"});
    EXPECT_EQ(kept.exitCode, 0) << kept.err.toStdString();
    QFile figures(file);
    ASSERT_TRUE(figures.open(QIODevice::ReadOnly));
    // The library writes the machine's context ahead of the report in the file.
    const QByteArray written = figures.readAll();
    const qsizetype start = written.indexOf("name,iterations,");
    ASSERT_GE(start, 0) << written.toStdString();
    checkReport(written.mid(start));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
