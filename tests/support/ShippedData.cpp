/*
 * Finds the data folder, with the environment variable winning over the build's source path, and
 * copies folder trees.
 */
#include "support/ShippedData.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

QString shippedDataFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("VELMORA_DATA_DIR");
    return fromEnvironment.isEmpty() ? QStringLiteral(VELMORA_SOURCE_DATA_DIR) : fromEnvironment;
}

void copyFolder(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // Keeps the path relative to from, so from/IMG/a.ico lands at to/IMG/a.ico, and its folder
        // is made first.
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(source, target);
    }
}
