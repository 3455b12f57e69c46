#include "PrivateProfile.h"

#include <optional>

#include <QFile>
#include <QList>
#include <QSaveFile>
#include <QStandardPaths>

#include "platform/AnsiCodec.h"
#include "platform/Blanks.h"

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// One line of the file as it stands, its line end included, so that lines we do not touch
// are written back byte for byte.
struct Line
{
    QByteArray raw;
    QString text; // decoded, without its line end

    std::optional<QString> sectionName() const
    {
        const QStringView line = trimBlanks(QStringView(text));
        const qsizetype close = line.indexOf(u']');
        if (!line.startsWith(u'[') || close < 0)
            return std::nullopt;
        return trimBlanks(line.sliced(1, close - 1)).toString();
    }

    // The key and the rest of the line after "=", for a key line of a section.
    std::optional<std::pair<QStringView, QStringView>> entry() const
    {
        const qsizetype equals = text.indexOf(u'=');
        const QStringView key = trimBlanks(QStringView(text).left(qMax<qsizetype>(equals, 0)));
        if (equals < 0 || key.isEmpty() || key.startsWith(u';'))
            return std::nullopt;
        return std::make_pair(key, QStringView(text).sliced(equals + 1));
    }

    bool isBlank() const { return trimBlanks(QStringView(text)).isEmpty(); }
    bool hasLineEnd() const { return raw.endsWith('\n'); }
};

QList<Line> splitLines(const QByteArray &data)
{
    QList<Line> lines;
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        end = end < 0 ? data.size() : end + 1;
        Line line;
        line.raw = data.mid(start, end - start);
        QByteArrayView content(line.raw);
        while (content.endsWith('\n') || content.endsWith('\r'))
            content.chop(1);
        line.text = AnsiCodec::decode(content);
        lines.append(line);
        start = end;
    }
    return lines;
}

// Where a section stands in the file: its heading line and the line after its last line.
struct SectionSpan
{
    qsizetype heading = -1;
    qsizetype end = -1;
};

SectionSpan findSection(const QList<Line> &lines, const QString &section)
{
    SectionSpan span;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::optional<QString> name = lines[i].sectionName();
        if (!name)
            continue;
        if (span.heading >= 0) {
            span.end = i;
            return span;
        }
        if (sameName(*name, section))
            span.heading = i;
    }
    if (span.heading >= 0)
        span.end = lines.size();
    return span;
}

qsizetype findKey(const QList<Line> &lines, const SectionSpan &span, const QString &key)
{
    for (qsizetype i = span.heading + 1; i < span.end; ++i) {
        const auto entry = lines[i].entry();
        if (entry && sameName(entry->first, key))
            return i;
    }
    return -1;
}

QStringView unquoted(QStringView value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.sliced(1, value.size() - 2);
    return value;
}

std::optional<QByteArray> readFile(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    return in.readAll();
}

bool isWritableName(const QString &name)
{
    static const QString refused = QStringLiteral("]=\r\n") + QChar(u'\0');
    if (trimBlanks(name).isEmpty())
        return false;
    for (const QChar c : refused) {
        if (name.contains(c))
            return false;
    }
    return true;
}

bool isWritableValue(const QString &value)
{
    return !value.contains(u'\r') && !value.contains(u'\n') && !value.contains(QChar(u'\0'));
}

void endLine(QList<Line> &lines, qsizetype index)
{
    if (index >= 0 && index < lines.size() && !lines[index].hasLineEnd())
        lines[index].raw.append(kLineEnd);
}

Line makeLine(const QString &text)
{
    return Line {AnsiCodec::encode(text) + kLineEnd, text};
}

void placeEntry(QList<Line> &lines, const QString &section, const QString &key, const QString &value)
{
    const Line entry = makeLine(key + u'=' + value);
    const SectionSpan span = findSection(lines, section);
    if (span.heading < 0) {
        endLine(lines, lines.size() - 1);
        lines.append(makeLine(u'[' + section + u']'));
        lines.append(entry);
        return;
    }
    const qsizetype existing = findKey(lines, span, key);
    if (existing >= 0) {
        lines[existing] = entry;
        return;
    }
    // After the section's last line that is not blank, so blank lines before the next
    // section stay where they are.
    qsizetype last = span.end - 1;
    while (last > span.heading && lines[last].isBlank())
        --last;
    endLine(lines, last);
    lines.insert(last + 1, entry);
}

// Reads the file's lines for a change; a missing file is an empty one. False when the file
// is there but cannot be read, which is never replaced by a new one.
bool linesForChange(const QString &file, QList<Line> &lines)
{
    if (!QFile::exists(file))
        return true;
    const std::optional<QByteArray> data = readFile(file);
    if (!data)
        return false;
    lines = splitLines(*data);
    return true;
}

// Through a temporary file and a rename, so a failed write leaves the old file whole.
bool writeLines(const QString &file, const QList<Line> &lines)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    for (const Line &line : lines) {
        if (out.write(line.raw) != line.raw.size())
            return false;
    }
    return out.commit();
}

// The value of a key as the file holds it (blanks and one pair of quotes around it
// dropped), or nothing for a missing file, section or key.
std::optional<QString> findValue(const QString &file, const QString &section, const QString &key)
{
    const std::optional<QByteArray> data = readFile(file);
    if (!data)
        return std::nullopt;
    const QList<Line> lines = splitLines(*data);
    const SectionSpan span = findSection(lines, trimBlanks(section));
    if (span.heading < 0)
        return std::nullopt;
    const qsizetype index = findKey(lines, span, trimBlanks(key));
    if (index < 0)
        return std::nullopt;
    return unquoted(trimBlanks(lines[index].entry()->second)).toString();
}

} // namespace

QString PrivateProfile::getString(
    const QString &file, const QString &section, const QString &key, const QString &defaultValue)
{
    const std::optional<QString> value = findValue(file, section, key);
    if (!value)
        return defaultValue;
    return AnsiCodec::decode(AnsiCodec::encodeCut(*value, MaxValueBytes));
}

bool PrivateProfile::putString(const QString &file, const QString &section, const QString &key, const QString &value)
{
    if (!isWritableName(section) || !isWritableName(key) || !isWritableValue(value))
        return false;
    QList<Line> lines;
    if (!linesForChange(file, lines))
        return false;
    placeEntry(lines, trimBlanks(section), trimBlanks(key), value);
    return writeLines(file, lines);
}

qint64 PrivateProfile::getInt(const QString &file, const QString &section, const QString &key, qint64 defaultValue)
{
    const std::optional<QString> value = findValue(file, section, key);
    if (!value)
        return defaultValue;
    const QStringView text(*value);
    qsizetype i = text.startsWith(u'-') ? 1 : 0;
    const qsizetype digitsFrom = i;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9' && i - digitsFrom < 18)
        ++i;
    return i > digitsFrom ? text.left(i).toLongLong() : 0;
}

QStringList PrivateProfile::sectionEntries(const QString &file, const QString &section)
{
    QStringList entries;
    const std::optional<QByteArray> data = readFile(file);
    if (!data)
        return entries;
    const QList<Line> lines = splitLines(*data);
    const SectionSpan span = findSection(lines, trimBlanks(section));
    for (qsizetype i = span.heading + 1; span.heading >= 0 && i < span.end; ++i) {
        if (const auto entry = lines[i].entry())
            entries.append(entry->first.toString() + u'=' + unquoted(trimBlanks(entry->second)).toString());
    }
    return entries;
}

bool PrivateProfile::removeKey(const QString &file, const QString &section, const QString &key)
{
    QList<Line> lines;
    if (!linesForChange(file, lines))
        return false;
    const SectionSpan span = findSection(lines, trimBlanks(section));
    const qsizetype index = span.heading < 0 ? -1 : findKey(lines, span, trimBlanks(key));
    if (index < 0)
        return true;
    lines.removeAt(index);
    return writeLines(file, lines);
}

bool PrivateProfile::removeSection(const QString &file, const QString &section)
{
    QList<Line> lines;
    if (!linesForChange(file, lines))
        return false;
    const SectionSpan span = findSection(lines, trimBlanks(section));
    if (span.heading < 0)
        return true;
    lines.remove(span.heading, span.end - span.heading);
    return writeLines(file, lines);
}

bool PrivateProfile::clearSection(const QString &file, const QString &section)
{
    if (!isWritableName(section))
        return false;
    QList<Line> lines;
    if (!linesForChange(file, lines))
        return false;
    const SectionSpan span = findSection(lines, trimBlanks(section));
    if (span.heading < 0) {
        endLine(lines, lines.size() - 1);
        lines.append(makeLine(u'[' + trimBlanks(section) + u']'));
        return writeLines(file, lines);
    }
    // Blank lines stay, so the gap before the next section is kept.
    for (qsizetype i = span.end - 1; i > span.heading; --i) {
        if (!lines[i].isBlank())
            lines.removeAt(i);
    }
    return writeLines(file, lines);
}

QString PrivateProfile::systemProfilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/WIN.INI");
}
