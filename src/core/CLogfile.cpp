/*
 * Appends one timestamped line to the day's log file and raises RuntimeError(Io) when the folder
 * cannot be made, the file cannot be opened or not every byte is written.
 */
#include "core/CLogfile.h"

#include <QDir>
#include <QFile>

#include "platform/AnsiCodec.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/RuntimeError.h"

void CLogfile::WriteString(const QString &message, const QString &passFileName) const
{
    // One clock reading both names the file and stamps the line, so a line and its file always
    // agree on the date.
    const QDateTime now = Clock::now();
    const QString folder = ProgramFolder::file(QStringLiteral("log"));
    if (!QDir().mkpath(folder))
        throw RuntimeError(RuntimeError::Kind::Io, QStringLiteral("cannot create ") + folder);

    const QString path
        = folder + u'/' + now.toString(QStringLiteral("yyyy-MM-dd")) + passFileName + QStringLiteral(".dat");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw RuntimeError(RuntimeError::Kind::Io, QStringLiteral("cannot open ") + path);
    const QString line = now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + u'\t' + message;
    const QByteArray bytes = AnsiCodec::encode(line) + "\r\n";
    if (file.write(bytes) != bytes.size())
        throw RuntimeError(RuntimeError::Kind::Io, QStringLiteral("cannot write ") + path);
}
