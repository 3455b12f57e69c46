#pragma once

#include <QString>

class DealingSim;

// The program's commands, one a line on standard input; returns the reply to print.
class SimConsole
{
public:
    static QString execute(DealingSim &sim, const QString &line);
    static QString help();
};
