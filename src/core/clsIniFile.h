#pragma once

#include <QString>

// Access to one key at a time of an INI-form settings file: set FullPath, then SectionName,
// then GetString or PutString. Nothing is cached or held open between calls.
class clsIniFile
{
public:
    // Points at "<program folder>/<Program name>.ini" with the section "General" not yet
    // set, so a read or write before SectionName is set only shows the not-registered box.
    clsIniFile();

    QString FullPath() const { return m_FullPath; }
    void setFullPath(const QString &NewPath);

    QString SectionName() const { return m_SectionName; }
    void setSectionName(const QString &SetSection);

    // The key's value; DefaultStr for a missing file, section or key; "" for a present empty
    // key; cut after 254 bytes in the ANSI code page.
    QString GetString(const QString &EntryName, const QString &DefaultStr) const;
    // Non-zero when written; 0 when not (missing folder, no right to write, refused name).
    qint16 PutString(const QString &EntryName, const QString &StrValue) const;

private:
    void ShowNotRegistered() const;

    QString m_SectionName;
    QString m_FullPath;
    bool m_sectionSet = false;
};
