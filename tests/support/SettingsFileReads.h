#pragma once

#include <QHash>
#include <QString>

// Counts the reads of settings files from disk, by file name, while it lives.
class SettingsFileReads
{
public:
    SettingsFileReads();
    ~SettingsFileReads();
    SettingsFileReads(const SettingsFileReads &) = delete;
    SettingsFileReads &operator=(const SettingsFileReads &) = delete;

    int of(const QString &fileName) const { return m_reads.value(fileName); }
    void clear() { m_reads.clear(); }

    // Dates the file's last write secondsBack seconds back, as a file the user left there
    // before the program started: its stamp then tells every later write.
    static void settle(const QString &path, int secondsBack = 60);

private:
    QHash<QString, int> m_reads;
};
