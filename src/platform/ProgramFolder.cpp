/*
 * Resolves the program folder, and files within it, from a process-wide override, falling back to
 * the application's directory.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString &overridePath()
{
    static QString instance;
    return instance;
}
} // namespace

QString ProgramFolder::path()
{
    // An empty override counts as none, so both reset() and setOverride("") fall back to the
    // application's directory.
    if (!overridePath().isEmpty())
        return overridePath();
    return QCoreApplication::applicationDirPath();
}

QString ProgramFolder::file(const QString &relative)
{
    return QDir(path()).filePath(relative);
}

void ProgramFolder::setOverride(const QString &folder)
{
    overridePath() = folder;
}

QString ProgramFolder::override()
{
    return overridePath();
}

void ProgramFolder::reset()
{
    overridePath().clear();
}
