#pragma once

#include <functional>

#include <QString>
#include <QStringList>

// Reads and writes keys of INI-form settings files the way the Windows private-profile
// functions do. Section and key names compare without regard to case; values are text in
// the ANSI code page; a UTF-8 byte-order mark before the first line is no part of it. A file
// is read and parsed once and the result used again while the file stays as it was read
// (our own writes, or any change of its stamp, read it afresh); nothing is held open.
class PrivateProfile
{
public:
    // The longest value a read returns, in ANSI bytes.
    static constexpr int MaxValueBytes = 254;

    // A missing file, section or key gives defaultValue; a present empty key gives "".
    // Blanks around the value and one pair of matching quotes around it are dropped, and
    // the value is cut after MaxValueBytes bytes, never inside a double-byte character.
    static QString getString(
        const QString &file, const QString &section, const QString &key, const QString &defaultValue);

    // Writes key=value into the section, creating the file and the section when missing and
    // keeping every other line as it was. Returns false, writing nothing, when the folder is
    // missing or not writable, or when a name (or the value) could not be read back as
    // written: an empty name, "]" or "=" in a name, or CR, LF or NUL anywhere.
    static bool putString(const QString &file, const QString &section, const QString &key, const QString &value);

    // The key's value read as a whole number: an optional minus sign and the decimal digits
    // that follow it, 0 when there are none; defaultValue for a missing file, section or key.
    static qint64 getInt(const QString &file, const QString &section, const QString &key, qint64 defaultValue);

    // The entries of a section as "key=value", in file order; empty for a missing section.
    static QStringList sectionEntries(const QString &file, const QString &section);

    // Removes the key; true when the file is as asked afterwards (also when it had no such key).
    static bool removeKey(const QString &file, const QString &section, const QString &key);
    // Removes the section with its heading and entries.
    static bool removeSection(const QString &file, const QString &section);
    // Keeps the section's heading and drops its entries, creating the section when missing.
    static bool clearSection(const QString &file, const QString &section);

    // True when the file is there but cannot be read (no right to, or not a file): it reads as
    // a missing one, and is never written over.
    static bool isUnreadable(const QString &file);

    // Called with the file's path each time a settings file is read from disk (tests count them).
    static void setReadHook(std::function<void(const QString &file)> hook);

    // The settings file shared by every program of the user (the Windows WIN.INI): WIN.INI
    // in the user's configuration folder.
    static QString systemProfilePath();
};
