#include "PrivateProfile.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <time.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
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

const QByteArray kByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

// A section heading: "[name]" after blanks, the name being what stands up to the first "]".
std::optional<QString> sectionNameOf(QStringView text)
{
    const QStringView line = trimBlanks(text);
    const qsizetype close = line.indexOf(u']');
    if (!line.startsWith(u'[') || close < 0)
        return std::nullopt;
    return trimBlanks(line.sliced(1, close - 1)).toString();
}

// The key and the rest of the line after "=", for a key line of a section.
std::optional<std::pair<QStringView, QStringView>> entryOf(QStringView text)
{
    const qsizetype equals = text.indexOf(u'=');
    const QStringView key = trimBlanks(text.left(qMax<qsizetype>(equals, 0)));
    if (equals < 0 || key.isEmpty() || key.startsWith(u';'))
        return std::nullopt;
    return std::make_pair(key, text.sliced(equals + 1));
}

// A line's text without its line end; a byte-order mark that an editor put before the first
// line is no part of it.
QString decodeLine(QByteArrayView content, bool firstLine)
{
    if (firstLine && content.startsWith(kByteOrderMark))
        content = content.sliced(kByteOrderMark.size());
    while (content.endsWith('\n') || content.endsWith('\r'))
        content.chop(1);
    return AnsiCodec::decode(content);
}

// One line of the file as it stands, its line end included, so that lines we do not touch
// are written back byte for byte.
struct Line
{
    QByteArray raw;
    QString text; // decoded, without its line end

    std::optional<QString> sectionName() const { return sectionNameOf(text); }
    std::optional<std::pair<QStringView, QStringView>> entry() const { return entryOf(text); }
    bool isBlank() const { return trimBlanks(QStringView(text)).isEmpty(); }
    bool hasLineEnd() const { return raw.endsWith('\n'); }
};

// Calls f(start, end) for each line of data from `from` up to `to`, its line end included,
// until f returns false.
template<typename F> void forEachLine(const QByteArray &data, qsizetype from, qsizetype to, F &&f)
{
    qsizetype start = from;
    while (start < to) {
        qsizetype end = data.indexOf('\n', start);
        end = end < 0 ? data.size() : end + 1;
        if (!f(start, end))
            return;
        start = end;
    }
}

QList<Line> splitLines(const QByteArray &data)
{
    QList<Line> lines;
    forEachLine(data, 0, data.size(), [&](qsizetype start, qsizetype end) {
        Line line;
        line.raw = data.mid(start, end - start);
        line.text = decodeLine(line.raw, start == 0);
        lines.append(line);
        return true;
    });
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

std::function<void(const QString &)> &readHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

std::optional<QByteArray> readFile(const QString &file)
{
    if (readHook())
        readHook()(file);
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    return in.readAll();
}

// What tells one version of a file from another without reading it.
struct FileStamp
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified {};
    timespec changed {};

    bool operator==(const FileStamp &other) const
    {
        return device == other.device && inode == other.inode && size == other.size
            && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec
            && changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

std::optional<FileStamp> stampOf(const QString &file)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(file).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileStamp {status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

// File times tick coarsely, so a file written again within the tick of a write seen before
// can keep its stamp. A file last written this long before it was read cannot: any later
// write gives it a later time.
constexpr time_t kSettledSeconds = 2;

bool hasSettled(const FileStamp &stamp)
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return stamp.modified.tv_sec + kSettledSeconds < now.tv_sec;
}

// A name as the case-insensitive comparison sees it, so that names that compare equal are
// one key of a hash.
QString foldedName(QStringView name)
{
    QList<uint> codePoints = name.toUcs4();
    for (uint &codePoint : codePoints)
        codePoint = QChar::toCaseFolded(char32_t(codePoint));
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(codePoints.constData()), codePoints.size());
}

// A file read and parsed once: its bytes as they were and where the first section of each
// name stands in them. Key lines are decoded only when their section is asked for, so a
// large file costs little more than its bytes.
class Snapshot
{
public:
    Snapshot(QByteArray data, const FileStamp &stamp)
        : m_data(std::move(data))
        , m_stamp(stamp)
    {
        index();
    }

    const FileStamp &stamp() const { return m_stamp; }

    // The byte range of the first section of that name's key lines.
    std::optional<std::pair<qsizetype, qsizetype>> section(const QString &name)
    {
        if (m_codePage != AnsiCodec::codePage())
            index(); // names are text in the code page: read again in the one now in use
        const auto found = m_sections.constFind(foldedName(name));
        if (found == m_sections.cend())
            return std::nullopt;
        return *found;
    }

    // f(entry) for each key line of the range, in file order, until it returns false.
    template<typename F> void forEachEntry(std::pair<qsizetype, qsizetype> range, F &&f) const
    {
        forEachLine(m_data, range.first, range.second, [&](qsizetype start, qsizetype end) {
            const QString text = decodeLine(QByteArrayView(m_data).sliced(start, end - start), start == 0);
            const auto entry = entryOf(text);
            return !entry || f(*entry);
        });
    }

private:
    void index()
    {
        m_codePage = AnsiCodec::codePage();
        m_sections.clear();
        // In a code page that keeps ASCII as it is, a line without a "[" byte is no heading.
        const QString marks = QStringLiteral("[ ]=;");
        const bool keepsAscii = AnsiCodec::decode(marks.toLatin1()) == marks;
        std::pair<qsizetype, qsizetype> *open = nullptr;
        forEachLine(m_data, 0, m_data.size(), [&](qsizetype start, qsizetype end) {
            const QByteArrayView raw = QByteArrayView(m_data).sliced(start, end - start);
            if (keepsAscii && !raw.contains('['))
                return true;
            const std::optional<QString> name = sectionNameOf(decodeLine(raw, start == 0));
            if (!name)
                return true;
            if (open)
                open->second = start;
            open = nullptr;
            const QString key = foldedName(*name);
            if (!m_sections.contains(key))
                open = &m_sections.insert(key, {end, end}).value();
            return true;
        });
        if (open)
            open->second = m_data.size();
    }

    QByteArray m_data;
    FileStamp m_stamp;
    QByteArray m_codePage;
    QHash<QString, std::pair<qsizetype, qsizetype>> m_sections;
};

// The files read lately, each kept while it stays as it was read; our own changes drop it.
class SnapshotCache
{
public:
    static SnapshotCache &instance()
    {
        static SnapshotCache cache;
        return cache;
    }

    // Nothing for a missing or unreadable file, which reads as an empty one.
    std::shared_ptr<Snapshot> get(const QString &file)
    {
        const std::optional<FileStamp> stamp = stampOf(file);
        for (auto it = m_kept.begin(); it != m_kept.end(); ++it) {
            if (it->first != file)
                continue;
            if (stamp && it->second->stamp() == *stamp)
                return it->second;
            m_kept.erase(it);
            break;
        }
        const std::optional<QByteArray> data = readFile(file);
        if (!data)
            return nullptr;
        auto snapshot = std::make_shared<Snapshot>(*data, stamp.value_or(FileStamp {}));
        // Kept only when the stamp cannot hide a later change, and only if the file did not
        // change while it was read.
        if (stamp && hasSettled(*stamp) && stampOf(file) == stamp) {
            if (m_kept.size() >= kKept)
                m_kept.erase(m_kept.begin());
            m_kept.emplace_back(file, snapshot);
        }
        return snapshot;
    }

    void forget(const QString &file)
    {
        std::erase_if(m_kept, [&file](const auto &kept) { return kept.first == file; });
    }

private:
    static constexpr std::size_t kKept = 8;
    std::vector<std::pair<QString, std::shared_ptr<Snapshot>>> m_kept;
};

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
    SnapshotCache::instance().forget(file);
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
    const std::shared_ptr<Snapshot> snapshot = SnapshotCache::instance().get(file);
    if (!snapshot)
        return std::nullopt;
    const auto range = snapshot->section(trimBlanks(section));
    if (!range)
        return std::nullopt;
    const QString wanted = trimBlanks(key);
    std::optional<QString> value;
    snapshot->forEachEntry(*range, [&](const std::pair<QStringView, QStringView> &entry) {
        if (!sameName(entry.first, wanted))
            return true;
        value = unquoted(trimBlanks(entry.second)).toString();
        return false;
    });
    return value;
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
    const std::shared_ptr<Snapshot> snapshot = SnapshotCache::instance().get(file);
    const auto range = snapshot ? snapshot->section(trimBlanks(section)) : std::nullopt;
    if (!range)
        return entries;
    snapshot->forEachEntry(*range, [&entries](const std::pair<QStringView, QStringView> &entry) {
        entries.append(entry.first.toString() + u'=' + unquoted(trimBlanks(entry.second)).toString());
        return true;
    });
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

bool PrivateProfile::isUnreadable(const QString &file)
{
    if (!QFileInfo::exists(file))
        return false;
    QFile in(file);
    return !in.open(QIODevice::ReadOnly);
}

void PrivateProfile::setReadHook(std::function<void(const QString &file)> hook)
{
    readHook() = std::move(hook);
}

QString PrivateProfile::systemProfilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/WIN.INI");
}
