#include "connection/LaunchRule.h"

bool LaunchRule::isMet(const QList<QByteArray> &arguments)
{
    // The arguments taken as one text, so a trailing blank argument or a second one fails.
    return arguments.join(' ') == launchSwitch();
}

bool LaunchRule::isMet(int argc, const char *const *argv)
{
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    return isMet(arguments);
}
