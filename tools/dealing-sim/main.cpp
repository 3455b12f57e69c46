/*
 * Starts the simulator from the command line, loads the required scenario, listens for dealing
 * clients and reads console commands from standard input until quit. Bad arguments exit with 2,
 * and scenario or listen failures exit with 1, all before the event loop runs. A news page failure
 * only prints a warning.
 */
#include "DealingSim.h"
#include "SimConsole.h"
#include "SimNewsServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>

#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-dealing-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A local dealing server for tests and the demo."));
    parser.addHelpOption();
    const QCommandLineOption portOption(
        QStringLiteral("port"), QStringLiteral("Port to listen on."), QStringLiteral("N"), QStringLiteral("56789"));
    const QCommandLineOption scenarioOption(
        QStringLiteral("scenario"), QStringLiteral("Scenario file (JSON)."), QStringLiteral("FILE"));
    const QCommandLineOption proxyOption(QStringLiteral("proxy"), QStringLiteral("Expect the proxy logon first."));
    const QCommandLineOption hostOption(QStringLiteral("host"), QStringLiteral("Address to listen on."),
        QStringLiteral("ADDRESS"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption rateOption(QStringLiteral("tick-rate"), QStringLiteral("Price ticks per second."),
        QStringLiteral("N"), QStringLiteral("2"));
    const QCommandLineOption newsPortOption(QStringLiteral("news-port"),
        QStringLiteral("Port of the news headlines page (HTTP)."), QStringLiteral("N"),
        QString::number(SimNewsServer::DefaultPort));
    parser.addOptions({portOption, scenarioOption, proxyOption, hostOption, rateOption, newsPortOption});
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    // Exit code 2 marks a usage error, as with a bad port or host below.
    if (!parser.isSet(scenarioOption)) {
        err << "--scenario FILE is required\n";
        return 2;
    }
    bool portOk = false;
    // The range check matters because the later quint16 cast would wrap, turning 70000 into 4464.
    const uint port = parser.value(portOption).toUInt(&portOk);
    // The address must be an IP literal; a host name gives a null address and is refused.
    const QHostAddress host(parser.value(hostOption));
    if (!portOk || port > 65535 || host.isNull()) {
        err << "bad --port or --host\n";
        return 2;
    }
    if (!host.isLoopback())
        err << "warning: listening on " << host.toString() << ", reachable from other machines\n";

    DealingSim sim;
    if (!sim.loadScenario(parser.value(scenarioOption))) {
        err << "scenario: " << sim.errorString() << "\n";
        return 1;
    }
    sim.setLogon(parser.isSet(proxyOption) ? DealingSim::Logon::ThroughProxy : DealingSim::Logon::Direct);
    // A returned 0 is taken as failure to listen.
    if (sim.listen(static_cast<quint16>(port), host) == 0) {
        err << "cannot listen: " << sim.errorString() << "\n";
        return 1;
    }
    // A non-numeric value reaches setTickRate as 0.
    sim.setTickRate(parser.value(rateOption).toDouble());
    out << "dealing sim listening on " << host.toString() << ":" << sim.port() << "; type help for commands"
        << Qt::endl;

    // The news page is a side show: without it the dealing server still serves.
    SimNewsServer news;
    // portOk is reused for the news port.
    const uint newsPort = parser.value(newsPortOption).toUInt(&portOk);
    if (portOk && newsPort <= 65535 && news.listen(static_cast<quint16>(newsPort), host) != 0)
        out << "news headlines on http://" << host.toString() << ":" << news.port() << Qt::endl;
    else
        err << "warning: no news page: bad --news-port or " << news.errorString() << "\n";

    // Commands arrive one a line on standard input.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    // Holds a partial line between reads.
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char chunk[512];
        // One read may return part of a line or several lines.
        const ssize_t count = ::read(STDIN_FILENO, chunk, sizeof chunk);
        // Zero is end of input and a negative count is an error; disabling the notifier stops it
        // firing again while the server keeps running.
        if (count <= 0) {
            input.setEnabled(false); // end of input: keep serving
            return;
        }
        pending.append(chunk, count);
        qsizetype end;
        // Handles each complete line and trims its spaces; text after the last newline waits for
        // the next read.
        while ((end = pending.indexOf('\n')) >= 0) {
            const QString command = QString::fromLocal8Bit(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            // Returning here leaves any later buffered lines unhandled.
            if (command == QLatin1String("quit")) {
                app.quit();
                return;
            }
            const QString reply
                = command == QLatin1String("help") ? SimConsole::help() : SimConsole::execute(sim, command);
            // An empty reply prints nothing.
            if (!reply.isEmpty())
                out << reply << Qt::endl;
        }
    });
    return app.exec();
}
