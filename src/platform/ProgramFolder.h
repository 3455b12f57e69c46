#pragma once

#include <QString>

// The folder of the executable, where settings files, word files and pictures are found.
class ProgramFolder
{
public:
    static QString path();
    // A file or folder below the program's folder ("lang/DefinEng.dat").
    static QString file(const QString &relative);
    static void setOverride(const QString &folder); // tests
    static QString override();
    static void reset();
};
