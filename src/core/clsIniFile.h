#pragma once

#include <utility>

#include <QList>
#include <QString>
#include <QStringList>

// Access to one key at a time of an INI-form settings file: set FullPath, then SectionName,
// then GetString or PutString. Nothing is cached or held open between calls. Errors (a
// number out of range, a file that cannot be read) reach the caller.
class clsIniFile
{
public:
    // Points at "<program folder>/<Program name>.ini" with the section "General" not yet
    // set, so a read or write before SectionName is set only shows the not-registered box.
    clsIniFile();

    // The path last given to FullPath; kept while the shared WIN.INI is in use.
    QString PrivPath() const { return m_PrivPath; }

    // True: reads and writes go to the user's shared WIN.INI; false: back to PrivPath.
    bool UseWinINI() const { return m_winIni; }
    void setUseWinINI(bool bChoice);

    QString FullPath() const { return m_FullPath; }
    void setFullPath(const QString &NewPath);

    QString SectionName() const { return m_SectionName; }
    void setSectionName(const QString &SetSection);

    // The parts of FullPath: folder without a trailing separator, extension, bare name.
    QString FilePath() const { return m_FilePath; }
    QString FileExt() const { return m_FileExt; }
    QString FileName() const { return m_FileName; }

    // The name after the last separator (or after a leading drive "X:"); RetChoice 1: up to
    // the first ".", 2: after it (the whole name without "."), else the whole name. An empty
    // PathIn means FullPath.
    QString ExtractName(const QString &PathIn, int RetChoice) const;
    // The part before the last separator, without a trailing one; the current folder when
    // there is none. An empty PathIn means FullPath.
    QString ExtractPath(const QString &PathIn) const;

    // Writes the key with an empty value.
    qint16 DeleteStrEntry(const QString &EntryName) const;
    // Removes the key (writes "0" in WIN.INI mode).
    qint16 DeleteNumEntry(const QString &EntryName) const;
    // Empties the current section, then forgets it: SectionName must be set again.
    void DeleteSection();

    // Whether the file exists; a name without "." matches any extension.
    static bool Exists(const QString &filname);

    // The key as a whole number; Overflow when it does not fit 16 bits.
    qint16 GetInt(const QString &EntryName, qint16 DefaultInt) const;
    // The current section's entries, "key=value", each ended by a NUL.
    QString GetSectEntries() const;
    // The entries split into key and value; returns their count.
    int GetSectEntriesEx(QList<std::pair<QString, QString>> &DataArry) const;
    // The file's section names, each ended by a NUL, plus one more NUL. A file that cannot
    // be read raises RuntimeError(Io).
    QString GetSections() const;
    int GetSectionsEx(QStringList &DataArry) const;
    // True for "YES", "Y", "TRUE", "T", "ON", "1" or "-1" in any case; the default is
    // "True" when DefaultInt is non-zero.
    bool GetTF(const QString &EntryName, qint16 DefaultInt) const;
    // Removes a section named "0" (in WIN.INI mode writes 0=0 into it).
    void FlushCache() const;

    // One key of any section and file, as a number (its decimal text) when ReadNumber is
    // true, else as text. No section needs to be set.
    QString IniRead(const QString &SectionName, const QString &EntryName, qint16 DefaultInt, const QString &DefaultStr,
        bool ReadNumber, const QString &FullPath) const;
    qint16 IniWrite(
        const QString &SectionName, const QString &EntryName, const QString &NewVal, const QString &FullPath) const;

    // The key's value; DefaultStr for a missing file, section or key; "" for a present empty
    // key; cut after 254 bytes in the ANSI code page.
    QString GetString(const QString &EntryName, const QString &DefaultStr) const;
    qint16 PutInt(const QString &EntryName, qint16 IntValue) const;
    // Non-zero when written; 0 when not (missing folder, no right to write, refused name).
    qint16 PutString(const QString &EntryName, const QString &StrValue) const;
    // Writes "True" or "False"; true when written.
    bool PutTF(const QString &EntryName, qint16 IntValue) const;
    // Whether GetSections lists the name, in any case.
    bool SectExist(const QString &SectionName) const;

private:
    // Shows the not-registered box when no section is set; false then.
    bool sectionReady() const;
    void ShowNotRegistered() const;
    void WinIniChanged() const;
    static QString StripComment(const QString &text);
    static QString LongPath(const QString &folder);
    void deriveParts();

    QString m_SectionName;
    QString m_FileName;
    QString m_FilePath;
    QString m_FullPath;
    QString m_PrivPath;
    QString m_FileExt;
    bool m_sectionSet = false;
    bool m_winIni = false;
};

// A section of a settings file that stands beside the program (Preference.ini, RateMonitor.ini...).
clsIniFile programIniSection(const QString &fileName, const QString &section);
