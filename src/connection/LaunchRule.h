#pragma once

#include <QByteArray>
#include <QList>

// The program runs only when started with its launch switch and nothing else; whatever
// starts it passes exactly that. Checked on the raw arguments, before Qt takes any of them.
class LaunchRule
{
public:
    static QByteArray launchSwitch() { return QByteArrayLiteral("-QZ"); }

    // arguments: the command-line arguments after the program's own name, as given.
    static bool isMet(const QList<QByteArray> &arguments);
    static bool isMet(int argc, const char *const *argv);
};
