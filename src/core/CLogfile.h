#pragma once

#include <QString>

// Appends dated lines to a log file of the day below the program's folder:
// "log/<yyyy-mm-dd><passFileName>.dat". Nothing in the program writes a log yet.
class CLogfile
{
public:
    // One line: the date, a blank, the time, a TAB and the message. Creates the log folder
    // and the file when they are missing; a failure raises RuntimeError(Io) to the caller.
    void WriteString(const QString &message, const QString &passFileName) const;
};
