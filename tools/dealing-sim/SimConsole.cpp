/*
 * Parses one console line into a command word and its arguments, applies it to the DealingSim and
 * returns the text to print. The command word is matched without regard to case, but arguments are
 * compared as typed. Numeric and choice commands answer a bad argument with their own usage line,
 * while the on-off commands let a bad switch fall through to the unknown-command reply, which
 * carries the whole help text.
 */
#include "SimConsole.h"

#include "DealingSim.h"

#include <QStringList>

namespace {

// Only the lower-case words "on" and "off" are taken, and *on is written only then; any other
// word, the empty one included, returns false and leaves *on as it was.
bool parseSwitch(const QString &word, bool *on)
{
    if (word == QLatin1String("on")) {
        *on = true;
        return true;
    }
    if (word == QLatin1String("off")) {
        *on = false;
        return true;
    }
    return false;
}

} // namespace

QString SimConsole::help()
{
    return QStringLiteral("commands:\n"
                          "  reset                  reset every link (RST)\n"
                          "  close                  close every link in order (FIN)\n"
                          "  silent on|off          stop or resume answering and sending\n"
                          "  stall-heartbeat on|off withhold or resume the heartbeat reply\n"
                          "  delivery normal|bytes|burst\n"
                          "  tick [CONTRACT]        one price tick\n"
                          "  tick-rate N            ticks per second, 0 stops\n"
                          "  suspend CONTRACT | resume CONTRACT\n"
                          "  proxy-refuse on|off\n"
                          "  quote auto|none|accept|refuse\n"
                          "  dealer-delay MS        a dealer's answer waits MS, 0 at once\n"
                          "  short-accept on|off    accepted deals and orders answered with \"S\" alone\n"
                          "  trade-status NUMBER STATUS  a trade's new status\n"
                          "  quit");
}

QString SimConsole::execute(DealingSim &sim, const QString &line)
{
    // simplified() trims and collapses runs of whitespace to single spaces, so "  tick   EURUSD "
    // gives the words tick and EURUSD; a blank line gives no words and an empty reply.
    const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QString();
    const QString command = words.first().toLower();
    // value(1) gives an empty string when no argument was typed, so every branch can test the
    // argument without a bounds check.
    const QString argument = words.value(1);
    bool on = false;

    if (command == QLatin1String("reset")) {
        sim.resetLinks();
        return QStringLiteral("links reset");
    }
    if (command == QLatin1String("close")) {
        sim.closeLinks();
        return QStringLiteral("links closed");
    }
    // When the switch word doesn't parse, this condition is false and control runs on through the
    // other tests to the unknown-command reply.
    if (command == QLatin1String("silent") && parseSwitch(argument, &on)) {
        sim.setSilent(on);
        return on ? QStringLiteral("silent") : QStringLiteral("answering again");
    }
    if (command == QLatin1String("stall-heartbeat") && parseSwitch(argument, &on)) {
        sim.setHeartbeatStalled(on);
        return on ? QStringLiteral("heartbeat replies withheld") : QStringLiteral("heartbeat replies resumed");
    }
    if (command == QLatin1String("delivery")) {
        if (argument == QLatin1String("normal"))
            sim.setDelivery(SimDelivery::Normal);
        else if (argument == QLatin1String("bytes"))
            sim.setDelivery(SimDelivery::SingleBytes);
        else if (argument == QLatin1String("burst"))
            sim.setDelivery(SimDelivery::Burst);
        else
            return QStringLiteral("delivery normal|bytes|burst");
        // The reply echoes the argument as typed, which is one of the three accepted words.
        return QStringLiteral("delivery ") + argument;
    }
    if (command == QLatin1String("tick")) {
        // With no contract given, the reply names whatever sim.tick() returns.
        if (argument.isEmpty())
            return QStringLiteral("ticked ") + sim.tick();
        return sim.sendPriceTick(argument) ? QStringLiteral("ticked ") + argument
                                           : QStringLiteral("unknown contract ") + argument;
    }
    if (command == QLatin1String("tick-rate")) {
        bool ok = false;
        const double rate = argument.toDouble(&ok);
        if (!ok || rate < 0)
            return QStringLiteral("tick-rate N");
        sim.setTickRate(rate);
        return QStringLiteral("tick rate ") + argument;
    }
    if (command == QLatin1String("suspend") || command == QLatin1String("resume")) {
        // Both commands share one branch, and the reply reuses the command word, so "suspend
        // EURUSD" answers "suspend EURUSD" when the sim knows the contract.
        const bool done
            = command == QLatin1String("suspend") ? sim.suspendContract(argument) : sim.resumeContract(argument);
        return done ? command + QLatin1Char(' ') + argument : QStringLiteral("unknown contract ") + argument;
    }
    if (command == QLatin1String("proxy-refuse") && parseSwitch(argument, &on)) {
        sim.setProxyRefuses(on);
        return on ? QStringLiteral("proxy refuses") : QStringLiteral("proxy accepts");
    }
    if (command == QLatin1String("quote")) {
        // answerNamed yields an empty optional for any other word, no argument included, which
        // leads to the usage line.
        if (const auto answer = SimQuoteDesk::answerNamed(argument)) {
            sim.setQuoteAnswer(*answer);
            return QStringLiteral("quotes answered ") + argument;
        }
        return QStringLiteral("quote auto|none|accept|refuse");
    }
    if (command == QLatin1String("short-accept") && parseSwitch(argument, &on)) {
        sim.setShortAcceptance(on);
        return on ? QStringLiteral("acceptances sent as one byte") : QStringLiteral("acceptances sent whole");
    }
    if (command == QLatin1String("dealer-delay")) {
        bool ok = false;
        // toInt rejects fractions and text; 0 is accepted and, per the help text, makes a dealer
        // answer at once.
        const int delay = argument.toInt(&ok);
        if (!ok || delay < 0)
            return QStringLiteral("dealer-delay MS");
        sim.setDealerDelay(delay);
        return QStringLiteral("dealers answer after %1 ms").arg(delay);
    }
    if (command == QLatin1String("trade-status")) {
        bool ok = false;
        const int number = argument.toInt(&ok);
        // The status is every word after the number, rejoined with single spaces, so "trade-status
        // 12 Partly Done" sends "Partly Done" for trade 12.
        const QString status = words.mid(2).join(QLatin1Char(' '));
        if (!ok || status.isEmpty())
            return QStringLiteral("trade-status NUMBER STATUS");
        return sim.sendTradeStatus(number, status) ? QStringLiteral("trade %1 %2").arg(number).arg(status)
                                                   : QStringLiteral("unknown trade ") + argument;
    }
    // Any unmatched command, and any on-off command whose switch didn't parse, ends here.
    return QStringLiteral("unknown command; ") + help();
}
