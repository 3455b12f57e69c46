/*
 * Implements clsIniFile by passing m_FullPath, m_SectionName and the key to PrivateProfile for
 * each read and write. setFullPath and setUseWinINI rebuild FilePath, FileName and FileExt from
 * the path through deriveParts. setFullPath also recomputes whether the current section counts as
 * set. Each per-section call first goes through sectionReady, which shows the not-registered box
 * and makes the call return 0, empty or nothing when no section is set. GetSections instead reads
 * the file line by line to collect the bracketed names, and SectExist and GetSectionsEx build on
 * it.
 */
#include "core/clsIniFile.h"

#include <limits>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/Global.h"
#include "platform/AnsiCodec.h"
#include "platform/MsgBox.h"
#include "platform/PrivateProfile.h"
#include "platform/ProgramFolder.h"
#include "platform/RuntimeError.h"

namespace {

// "velmora tool" -> "Velmora Tool": each word's first letter upper case, the rest lower.
QString properCase(const QString &text)
{
    // Lower-cases first, then upper-cases the character after each space, e.g. "KW TOOL" -> "kw
    // tool" -> "Kw Tool"; only a space starts a word, so "a-b" gives "A-b".
    QString result = text.toLower();
    bool wordStart = true;
    for (QChar &c : result) {
        if (wordStart)
            c = c.toUpper();
        wordStart = c == QLatin1Char(' ');
    }
    return result;
}

// Paths may come with either separator.
qsizetype lastSeparator(const QString &path)
{
    return qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
}

bool startsWithDrive(const QString &path)
{
    // Only a letter followed by a colon is tested, e.g. "C:kw.ini"; the size check guards the
    // access to index 1.
    return path.size() >= 2 && path[1] == u':' && path[0].isLetter();
}

qint16 result(bool written)
{
    return written ? 1 : 0;
}

} // namespace

clsIniFile::clsIniFile()
{
    // completeBaseName drops only the last extension, so "kw.tool.exe" gives "kw.tool".
    const QString executable = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // setFullPath runs while m_SectionName is still empty, so m_sectionSet comes out false; a
    // later setFullPath alone would count "General" as set.
    if (!trimBlanks(executable).isEmpty())
        setFullPath(LongPath(ProgramFolder::path()) + u'/' + properCase(executable) + QStringLiteral(".ini"));
    // A default section text that is not "set": reads and writes still need SectionName.
    m_SectionName = QStringLiteral("General");
}

void clsIniFile::setUseWinINI(bool bChoice)
{
    if (bChoice == m_winIni)
        return;
    if (bChoice) {
        // m_PrivPath is left alone so that turning WIN.INI off can return to it; m_sectionSet is
        // not recomputed here.
        m_FullPath = PrivateProfile::systemProfilePath();
        deriveParts();
        m_winIni = true;
    } else {
        // setFullPath restores the private path, rederives the parts, recomputes the section flag
        // and clears m_winIni.
        setFullPath(m_PrivPath);
    }
}

void clsIniFile::setFullPath(const QString &NewPath)
{
    // Both paths take the new value and m_winIni is cleared below, so setting a path while in
    // WIN.INI mode also leaves that mode.
    m_PrivPath = NewPath;
    m_FullPath = NewPath;
    deriveParts();
    // A name of blanks only, e.g. "  ", counts as unset.
    m_sectionSet = !trimBlanks(m_SectionName).isEmpty();
    m_winIni = false;
}

void clsIniFile::deriveParts()
{
    m_FilePath = ExtractPath(m_FullPath);
    m_FileName = ExtractName(m_FullPath, 1);
    m_FileExt = ExtractName(m_FullPath, 2);
}

void clsIniFile::setSectionName(const QString &SetSection)
{
    m_SectionName = SetSection;
    m_sectionSet = !trimBlanks(SetSection).isEmpty();
}

QString clsIniFile::ExtractName(const QString &PathIn, int RetChoice) const
{
    const QString path = PathIn.isEmpty() ? m_FullPath : PathIn;
    const qsizetype separator = lastSeparator(path);
    QString name = path.mid(separator + 1);
    // Only a path without any separator has its drive prefix dropped: "C:kw.ini" gives "kw.ini".
    if (separator < 0 && startsWithDrive(path))
        name = path.mid(2);
    // The first dot is used, not the last: for "kw.tool.ini", choice 1 gives "kw" and choice 2
    // gives "tool.ini".
    const qsizetype dot = name.indexOf(u'.');
    if (RetChoice == 1)
        return dot < 0 ? name : name.left(dot);
    if (RetChoice == 2)
        return dot < 0 ? name : name.mid(dot + 1);
    return name;
}

QString clsIniFile::ExtractPath(const QString &PathIn) const
{
    const QString whole = PathIn.isEmpty() ? m_FullPath : PathIn;
    const qsizetype separator = lastSeparator(whole);
    // A bare file name such as "kw.ini" is taken to lie in the process's current folder.
    if (separator < 0)
        return QDir::currentPath();
    QString path = whole.left(separator);
    // Trailing separators are trimmed: "a//b" gives "a", while "/kw.ini" leaves nothing and the
    // root rule returns "/".
    while (path.endsWith(u'/') || path.endsWith(u'\\'))
        path.chop(1);
    // The root folder keeps its one separator.
    return path.isEmpty() ? whole.left(1) : path;
}

qint16 clsIniFile::DeleteStrEntry(const QString &EntryName) const
{
    return PutString(EntryName, QString());
}

qint16 clsIniFile::DeleteNumEntry(const QString &EntryName) const
{
    if (!sectionReady())
        return 0;
    if (m_winIni)
        return PutString(EntryName, QStringLiteral("0"));
    return result(PrivateProfile::removeKey(m_FullPath, m_SectionName, EntryName));
}

void clsIniFile::DeleteSection()
{
    if (!sectionReady())
        return;
    PrivateProfile::clearSection(m_FullPath, m_SectionName);
    if (m_winIni)
        WinIniChanged();
    // Clearing both the name and the flag makes every later per-section call show the box until
    // setSectionName is called again.
    m_SectionName.clear();
    m_sectionSet = false;
}

bool clsIniFile::Exists(const QString &filname)
{
    const QFileInfo file(filname);
    // A name with a dot must be an existing regular file; one without matches itself or any
    // extension, hidden files included, e.g. "kw" finds "kw.ini".
    if (file.fileName().contains(u'.'))
        return file.isFile();
    const QStringList matches
        = QDir(file.path())
              .entryList({file.fileName(), file.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    return !matches.isEmpty();
}

qint16 clsIniFile::GetInt(const QString &EntryName, qint16 DefaultInt) const
{
    // Returns 0, not DefaultInt, when no section is set.
    if (!sectionReady())
        return 0;
    // The value is held as qint64 and checked against -32768..32767, so 40000 raises Overflow
    // instead of wrapping.
    const qint64 value = PrivateProfile::getInt(m_FullPath, m_SectionName, EntryName, DefaultInt);
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        throw RuntimeError(RuntimeError::Kind::Overflow, QStringLiteral("not a 16-bit number: ") + EntryName);
    return static_cast<qint16>(value);
}

QString clsIniFile::GetSectEntries() const
{
    // The profile function's buffer holds 4096 characters, two of them the closing NULs.
    constexpr qsizetype bufferChars = 4094;
    if (!sectionReady())
        return QString();
    QString entries;
    // Each entry is followed by one NUL, and the cut to bufferChars can split the last entry.
    for (const QString &entry : PrivateProfile::sectionEntries(m_FullPath, m_SectionName))
        entries += entry + QChar(u'\0');
    return entries.left(bufferChars);
}

int clsIniFile::GetSectEntriesEx(QList<std::pair<QString, QString>> &DataArry) const
{
    DataArry.clear();
    const QStringList entries = GetSectEntries().split(QChar(u'\0'), Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        const qsizetype equals = entry.indexOf(u'=');
        // An entry without "=" becomes a key holding the whole text, since left(-1) returns the
        // whole string, with an empty value.
        DataArry.append({entry.left(equals), equals < 0 ? QString() : entry.mid(equals + 1)});
    }
    return static_cast<int>(DataArry.size());
}

QString clsIniFile::GetSections() const
{
    // Unlike the other reads, this one needs no section set and opens the file itself.
    QFile file(m_FullPath);
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError(RuntimeError::Kind::Io, QStringLiteral("cannot read ") + m_FullPath);
    QString names;
    for (bool firstLine = true; !file.atEnd(); firstLine = false) {
        QByteArray raw = file.readLine();
        if (firstLine && raw.startsWith("\xEF\xBB\xBF"))
            raw.remove(0, 3); // a byte-order mark an editor put there is no part of the line
        while (raw.endsWith('\n') || raw.endsWith('\r'))
            raw.chop(1);
        // Each line is decoded from the ANSI code page and stripped of its comment and blanks
        // before the bracket test, so "[Rates] ; note" yields "Rates".
        const QString line = StripComment(AnsiCodec::decode(raw));
        if (line.size() >= 2 && line.startsWith(u'[') && line.endsWith(u']'))
            names += line.mid(1, line.size() - 2) + QChar(u'\0');
    }
    // An empty list still ends in two NULs ("\0\0"), matching the end of a list like "A\0\0".
    if (names.isEmpty())
        names += QChar(u'\0');
    return names + QChar(u'\0');
}

int clsIniFile::GetSectionsEx(QStringList &DataArry) const
{
    DataArry = GetSections().split(QChar(u'\0'), Qt::SkipEmptyParts);
    return static_cast<int>(DataArry.size());
}

bool clsIniFile::GetTF(const QString &EntryName, qint16 DefaultInt) const
{
    // The match is exact after upper-casing and trimming, so "yes " is true but "yeah" is false.
    static const QStringList yes = {QStringLiteral("YES"), QStringLiteral("Y"), QStringLiteral("TRUE"),
        QStringLiteral("T"), QStringLiteral("ON"), QStringLiteral("1"), QStringLiteral("-1")};
    // DefaultInt only picks the default text. With no section set, GetString returns empty, so the
    // result is false whatever the default.
    const QString fallback = DefaultInt != 0 ? QStringLiteral("True") : QStringLiteral("False");
    return yes.contains(trimBlanks(GetString(EntryName, fallback).toUpper()));
}

void clsIniFile::FlushCache() const
{
    const QString section = QStringLiteral("0");
    if (m_winIni) {
        PrivateProfile::putString(m_FullPath, section, section, section);
        WinIniChanged();
        return;
    }
    PrivateProfile::removeSection(m_FullPath, section);
}

QString clsIniFile::IniRead(const QString &SectionName, const QString &EntryName, qint16 DefaultInt,
    const QString &DefaultStr, bool ReadNumber, const QString &FullPath) const
{
    if (ReadNumber)
        return QString::number(PrivateProfile::getInt(FullPath, SectionName, EntryName, DefaultInt));
    return PrivateProfile::getString(FullPath, SectionName, EntryName, DefaultStr);
}

qint16 clsIniFile::IniWrite(
    const QString &SectionName, const QString &EntryName, const QString &NewVal, const QString &FullPath) const
{
    return result(PrivateProfile::putString(FullPath, SectionName, EntryName, NewVal));
}

QString clsIniFile::GetString(const QString &EntryName, const QString &DefaultStr) const
{
    // With no section set the result is empty, not DefaultStr.
    if (!sectionReady())
        return QString();
    return PrivateProfile::getString(m_FullPath, m_SectionName, EntryName, DefaultStr);
}

qint16 clsIniFile::PutInt(const QString &EntryName, qint16 IntValue) const
{
    return PutString(EntryName, QString::number(IntValue));
}

qint16 clsIniFile::PutString(const QString &EntryName, const QString &StrValue) const
{
    if (!sectionReady())
        return 0;
    // WinIniChanged runs after a WIN.INI write whether or not the write succeeded.
    const bool written = PrivateProfile::putString(m_FullPath, m_SectionName, EntryName, StrValue);
    if (m_winIni)
        WinIniChanged();
    return result(written);
}

bool clsIniFile::PutTF(const QString &EntryName, qint16 IntValue) const
{
    return PutString(EntryName, IntValue != 0 ? QStringLiteral("True") : QStringLiteral("False")) != 0;
}

bool clsIniFile::SectExist(const QString &SectionName) const
{
    QStringList names;
    GetSectionsEx(names);
    // An unreadable file makes GetSections raise Io, which passes out of SectExist.
    for (const QString &name : names) {
        if (name.compare(SectionName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool clsIniFile::sectionReady() const
{
    // The box is shown on every call made without a section, not just on the first.
    if (!m_sectionSet)
        ShowNotRegistered();
    return m_sectionSet;
}

void clsIniFile::ShowNotRegistered() const
{
    MsgBox::Show(
        QStringLiteral("[Section] and FileName Not Registered in Private.Ini!"), QStringLiteral("IniFile Logic Error"));
}

void clsIniFile::WinIniChanged() const
{
    // Other programs read the shared file afresh on each call; there is nothing to tell them.
}

QString clsIniFile::StripComment(const QString &text)
{
    const qsizetype semicolon = text.indexOf(u';');
    return trimBlanks(semicolon < 0 ? text : text.left(semicolon));
}

QString clsIniFile::LongPath(const QString &folder)
{
    const QFileInfo info(folder);
    // A root is returned as given; anything that is not an existing folder gives an empty string,
    // otherwise the absolute path is cleaned of "." and ".." parts.
    if (info.isRoot())
        return folder;
    return info.isDir() ? QDir::cleanPath(info.absoluteFilePath()) : QString();
}

clsIniFile programIniSection(const QString &fileName, const QString &section)
{
    // The file is placed in the program folder, and the section is set last so that m_sectionSet
    // reflects the name that was given.
    clsIniFile ini;
    ini.setFullPath(ProgramFolder::file(fileName));
    ini.setSectionName(section);
    return ini;
}
