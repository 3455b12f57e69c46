#include "RecordSet.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QDateTime>
#include <QHash>

#include "platform/NaiveDateTime.h"
#include "platform/RuntimeError.h"

using Kind = RuntimeError::Kind;

struct RecordSet::Field
{
    QString name;
    FieldType type;
    int size;
    bool nullable;
};

struct RecordSet::Row
{
    qint64 seq = 0; // insertion order, also the tie-break of a stable sort
    qsizetype slot = 0; // its place in the table's rows, and so in the double columns; NoSlot once dropped
    bool deleted = false;
    // An invalid QVariant is Null. A double field's cell here is unused (see Table::columns).
    // A plain vector: a write reaches its cell without reading a shared header first.
    std::vector<QVariant> values;
};

// What clones share: the fields and the rows, and who is looking at them.
// The double fields' values, one dense array per field by row slot: the values that a price
// tick rewrites in thousands of rows lie together, instead of one in each row's cells.
struct RecordSet::Column
{
    struct Entry
    {
        double value = 0.0;
        bool null = false;
    };
    std::vector<Entry> entries; // a value and its Null flag side by side: one write, one line
};

struct RecordSet::Table
{
    QList<Field> fields;
    std::vector<Column> columns; // per field; empty for a field of another type
    QHash<QString, int> indexByName; // case-folded name
    QHash<QString, int> indexBySpelling; // the name as appended: most lookups need no folding
    std::vector<RowPtr> rows; // insertion order; deleted rows are dropped in batches
    // The rows themselves live side by side in blocks, each kept alive by the rows in it, so
    // that a walk over thousands of rows finds them in a small stretch of memory.
    std::shared_ptr<Row[]> rowBlock;
    int rowBlockSize = 0;
    int rowBlockUsed = 0;
    int deletedRows = 0;
    qint64 nextSeq = 0;
    bool open = false;
    std::vector<RecordSet *> views; // not owned: each record set registers and unregisters itself
    // Per field, the views whose filter or sort reads it: only they need to hear of a write.
    std::vector<std::vector<RecordSet *>> watchers;
    std::vector<quint64> writes; // per field
};

struct RecordSet::Condition
{
    int field;
    QVariant value;
};

namespace {

constexpr qsizetype NoSlot = -1;

// Below this many dead entries, sweeping them out costs more than skipping them.
constexpr int kPurgeThreshold = 64;

// The server pads references with blanks or NULs; padding never tells two texts apart.
QStringView withoutPadding(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == u' ' || text[end - 1] == u'\0'))
        --end;
    return text.first(end);
}

// Text cells and converted text values always hold a QString.
const QString &textOf(const QVariant &value)
{
    return *static_cast<const QString *>(value.constData());
}

bool isIntegral(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isFloating(int typeId)
{
    return typeId == QMetaType::Double || typeId == QMetaType::Float;
}

double toDouble(const QVariant &value, const QString &field)
{
    const int typeId = value.typeId();
    if (isIntegral(typeId) || isFloating(typeId))
        return value.toDouble();
    if (typeId == QMetaType::QString) {
        bool ok = false;
        const double number = value.toString().trimmed().toDouble(&ok);
        if (ok)
            return number;
    }
    throw RuntimeError(Kind::NotNumeric, QStringLiteral("Not a number for field %1").arg(field));
}

qint64 toInt64(const QVariant &value, const QString &field)
{
    const int typeId = value.typeId();
    if (typeId == QMetaType::ULongLong || typeId == QMetaType::ULong) {
        if (value.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            throw RuntimeError(Kind::Overflow, QStringLiteral("Overflow in field %1").arg(field));
        return value.toLongLong();
    }
    if (isIntegral(typeId))
        return value.toLongLong();
    if (typeId == QMetaType::QString) {
        bool ok = false;
        const qint64 number = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            return number;
    }
    // Fractions round half to even, as the platform's own conversion to an integer does.
    const double rounded = std::nearbyint(toDouble(value, field));
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (!(rounded >= -limit && rounded < limit))
        throw RuntimeError(Kind::Overflow, QStringLiteral("Overflow in field %1").arg(field));
    return qint64(rounded);
}

QDateTime toDateTime(const QVariant &value, const QString &field)
{
    if (value.typeId() == QMetaType::QDateTime && value.toDateTime().isValid())
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate && value.toDate().isValid())
        return NaiveDateTime::of(value.toDate());
    throw RuntimeError(Kind::BadDate, QStringLiteral("Not a date for field %1").arg(field));
}

QVariant defaultValue(FieldType type)
{
    switch (type) {
    case FieldType::Text:
        return QString();
    case FieldType::Double:
        return 0.0;
    case FieldType::Int64:
        return qint64(0);
    case FieldType::Date:
        return NaiveDateTime::of(QDate(1899, 12, 30)); // the date 0
    }
    return {};
}

template<typename T> int threeWay(const T &left, const T &right)
{
    return left < right ? -1 : (right < left ? 1 : 0);
}

// Null sorts before every value; NaN after every number, so the order stays total.
int compareCells(FieldType type, const QVariant &left, const QVariant &right)
{
    if (!left.isValid() || !right.isValid())
        return int(left.isValid()) - int(right.isValid());
    switch (type) {
    case FieldType::Text:
        return withoutPadding(textOf(left)).compare(withoutPadding(textOf(right)));
    case FieldType::Double: {
        const double a = left.toDouble();
        const double b = right.toDouble();
        if (std::isnan(a) || std::isnan(b))
            return int(std::isnan(a)) - int(std::isnan(b));
        return threeWay(a, b);
    }
    case FieldType::Int64:
        return threeWay(left.toLongLong(), right.toLongLong());
    case FieldType::Date:
        return threeWay(left.toDateTime(), right.toDateTime());
    }
    return 0;
}

bool cellEquals(FieldType type, const QVariant &cell, const QVariant &value)
{
    if (!cell.isValid() || !value.isValid())
        return cell.isValid() == value.isValid();
    switch (type) {
    case FieldType::Text:
        return withoutPadding(textOf(cell)) == withoutPadding(textOf(value));
    case FieldType::Double:
        return cell.toDouble() == value.toDouble();
    case FieldType::Int64:
        return cell.toLongLong() == value.toLongLong();
    case FieldType::Date:
        return cell.toDateTime() == value.toDateTime();
    }
    return false;
}

} // namespace

RecordSet::RecordSet()
{
    attach(std::make_shared<Table>());
}

RecordSet::~RecordSet()
{
    detach();
}

void RecordSet::attach(const std::shared_ptr<Table> &table)
{
    m_table = table;
    m_open = table->open;
    m_table->views.push_back(this);
}

void RecordSet::detach()
{
    unwatchFields();
    std::erase(m_table->views, this);
}

void RecordSet::watchFields()
{
    unwatchFields();
    const auto watch = [this](int field) {
        if (field < 0 || std::find(m_watched.begin(), m_watched.end(), field) != m_watched.end())
            return;
        m_watched.push_back(field);
        m_table->watchers[field].push_back(this);
    };
    watch(m_sortIndex);
    for (const auto &group : m_conditions) {
        for (const Condition &c : group)
            watch(c.field);
    }
}

void RecordSet::unwatchFields()
{
    for (const int field : m_watched)
        std::erase(m_table->watchers[field], this);
    m_watched.clear();
}

// ---- fields -------------------------------------------------------------------------------

void RecordSet::AppendField(const QString &name, FieldType type, int size, int attributes)
{
    if (m_table->open)
        throw RuntimeError(Kind::InvalidState, QStringLiteral("Fields are appended before Open"));
    const QString key = name.toCaseFolded();
    if (name.isEmpty() || m_table->indexByName.contains(key))
        throw RuntimeError(Kind::InvalidArgument, QStringLiteral("Bad or repeated field name '%1'").arg(name));
    if (type == FieldType::Text && size <= 0)
        throw RuntimeError(Kind::InvalidArgument, QStringLiteral("Text field %1 needs a size").arg(name));
    m_table->indexByName.insert(key, int(m_table->fields.size()));
    m_table->indexBySpelling.insert(name, int(m_table->fields.size()));
    m_table->watchers.emplace_back();
    m_table->writes.push_back(0);
    m_table->columns.emplace_back();
    m_table->fields.append(Field {name, type, type == FieldType::Text ? size : 0, (attributes & Nullable) != 0});
}

void RecordSet::Open()
{
    if (m_table->open)
        throw RuntimeError(Kind::InvalidState, QStringLiteral("The record set is already open"));
    m_table->open = true;
    for (RecordSet *view : m_table->views)
        view->m_open = true;
    rebuild();
    m_pos = 0;
}

bool RecordSet::IsOpen() const
{
    return m_table->open;
}

void RecordSet::Close()
{
    detach();
    attach(std::make_shared<Table>());
    m_rows.clear();
    m_pos = -1;
    m_stale = false;
    m_filter = {};
    m_conditions.clear();
    m_sortField.clear();
    m_sortIndex = -1;
    m_sortOrder = SortOrder::Ascending;
    m_garbage = 0;
    m_countCache = -1;
}

int RecordSet::FieldCount() const
{
    return int(m_table->fields.size());
}

QStringList RecordSet::FieldNames() const
{
    QStringList names;
    for (const Field &field : m_table->fields)
        names.append(field.name);
    return names;
}

int RecordSet::FieldIndex(const QString &name) const
{
    if (const auto exact = m_table->indexBySpelling.constFind(name); exact != m_table->indexBySpelling.constEnd())
        return exact.value();
    const auto found = m_table->indexByName.constFind(name.toCaseFolded());
    if (found == m_table->indexByName.constEnd())
        throw RuntimeError(Kind::MissingKey, QStringLiteral("No field named '%1'").arg(name));
    return found.value();
}

int RecordSet::checkedIndex(int field) const
{
    if (field < 0 || field >= int(m_table->fields.size()))
        throw RuntimeError(Kind::InvalidArgument, QStringLiteral("No field number %1").arg(field));
    return field;
}

QVariant RecordSet::converted(int field, const QVariant &value) const
{
    if (!value.isValid() || value.isNull())
        return {};
    const Field &f = m_table->fields.at(field);
    switch (f.type) {
    case FieldType::Text:
        if (!value.canConvert<QString>())
            throw RuntimeError(Kind::InvalidArgument, QStringLiteral("Not a text for field %1").arg(f.name));
        return value.toString();
    case FieldType::Double:
        return toDouble(value, f.name);
    case FieldType::Int64:
        return toInt64(value, f.name);
    case FieldType::Date:
        return toDateTime(value, f.name);
    }
    return {};
}

// ---- rows ---------------------------------------------------------------------------------

void RecordSet::requireOpen() const
{
    if (!m_table->open)
        throw RuntimeError(Kind::InvalidState, QStringLiteral("The record set is closed"));
}

const RecordSet::RowPtr &RecordSet::current() const
{
    // One test on the way of every field access; the errors are sorted out off that way.
    if (!m_table->open || m_pos < 0 || m_pos >= int(m_rows.size()) || m_rows[m_pos]->deleted) [[unlikely]]
        failNoCurrentRow();
    return m_rows[m_pos];
}

void RecordSet::failNoCurrentRow() const
{
    requireOpen();
    throw RuntimeError(Kind::InvalidState, QStringLiteral("No current row"));
}

void RecordSet::AddNew()
{
    requireOpen();
    Table &table = *m_table;
    const RowPtr row = newRow(table);
    row->seq = table.nextSeq++;
    row->slot = qsizetype(table.rows.size());
    row->values.reserve(table.fields.size());
    for (qsizetype field = 0; field < table.fields.size(); ++field) {
        const Field &f = table.fields.at(field);
        if (f.type == FieldType::Double) {
            table.columns[field].entries.push_back({0.0, f.nullable});
            row->values.emplace_back();
        } else {
            row->values.push_back(f.nullable ? QVariant() : defaultValue(f.type));
        }
    }
    table.rows.push_back(row);
    for (RecordSet *view : m_table->views)
        view->rowAdded(row, view == this);
}

RecordSet::RowPtr RecordSet::newRow(Table &table)
{
    constexpr int FirstBlock = 16;
    constexpr int LargestBlock = 4096;
    if (table.rowBlockUsed == table.rowBlockSize) {
        table.rowBlockSize = std::clamp(int(table.rows.size()), FirstBlock, LargestBlock);
        table.rowBlock = std::make_shared<Row[]>(table.rowBlockSize);
        table.rowBlockUsed = 0;
    }
    // Shares the ownership of its block.
    return RowPtr(table.rowBlock, &table.rowBlock[table.rowBlockUsed++]);
}

void RecordSet::Delete()
{
    const RowPtr row = current();
    row->deleted = true;
    Table &table = *m_table;
    ++table.deletedRows;
    if (table.deletedRows >= kPurgeThreshold && table.deletedRows * 2 > int(table.rows.size())) {
        dropDeletedRows(table);
        table.deletedRows = 0;
    }
    for (RecordSet *view : table.views)
        view->rowDeleted();
}

// No current row is reported before an unknown name, by name as by index.
QVariant RecordSet::Value(const QString &field) const
{
    current();
    return Value(FieldIndex(field));
}

void RecordSet::SetValue(const QString &field, const QVariant &value)
{
    current();
    SetValue(FieldIndex(field), value);
}

QVariant RecordSet::Value(int field) const
{
    const RowPtr &row = current();
    return cellOf(*row, checkedIndex(field));
}

QString RecordSet::TextValue(int field) const
{
    const RowPtr &row = current();
    const int index = checkedIndex(field);
    if (isColumn(index))
        return columnValue(*row, index).toString();
    const QVariant &value = row->values[index];
    return value.typeId() == QMetaType::QString ? textOf(value) : value.toString();
}

double RecordSet::DoubleValue(int field) const
{
    const RowPtr &row = current();
    const int index = checkedIndex(field);
    if (isColumn(index)) {
        const Column &column = m_table->columns[index];
        const Column::Entry &entry = column.entries[row->slot];
        return entry.null ? 0.0 : entry.value;
    }
    const QVariant &value = row->values[index];
    if (value.typeId() == QMetaType::Double)
        return *static_cast<const double *>(value.constData());
    return value.toDouble();
}

void RecordSet::SetValue(int field, const QVariant &value)
{
    current();
    const int index = checkedIndex(field);
    const Field &f = m_table->fields.at(index);
    QVariant stored = converted(index, value);
    if (!stored.isValid() && !f.nullable)
        throw RuntimeError(Kind::InvalidArgument, QStringLiteral("Field %1 cannot be Null").arg(f.name));
    if (f.type == FieldType::Text && stored.isValid() && textOf(stored).size() > f.size)
        throw RuntimeError(Kind::Overflow, QStringLiteral("Text too long for field %1").arg(f.name));
    store(index, std::move(stored));
}

void RecordSet::SetDouble(int field, double value)
{
    // Written out here rather than through the general helpers: the floating P&L sweep calls
    // this twice per position on every price tick.
    const Row &row = *current();
    Table &table = *m_table;
    if (field < 0 || field >= int(table.fields.size()) || table.fields[field].type != FieldType::Double) {
        SetValue(checkedIndex(field), QVariant(value));
        return;
    }
    Column &column = table.columns[field];
    column.entries[row.slot] = {value, false};
    ++table.writes[field];
    if (!table.watchers[field].empty())
        afterWatchedWrite(field);
}

void RecordSet::store(int field, QVariant value)
{
    const RowPtr &row = current();
    if (isColumn(field)) {
        Column &column = m_table->columns[field];
        column.entries[row->slot] = {value.isValid() ? value.toDouble() : 0.0, !value.isValid()};
    } else {
        row->values[field] = std::move(value);
    }
    afterWrite(field);
}

bool RecordSet::isColumn(int field) const
{
    return m_table->fields.at(field).type == FieldType::Double;
}

QVariant RecordSet::columnValue(const Row &row, int field) const
{
    return columnValue(row, field, *m_table);
}

QVariant RecordSet::columnValue(const Row &row, int field, const Table &table)
{
    const Column::Entry &entry = table.columns[field].entries[row.slot];
    return entry.null ? QVariant() : QVariant(entry.value);
}

QVariant RecordSet::cellOf(const Row &row, int field) const
{
    return isColumn(field) && row.slot != NoSlot ? columnValue(row, field) : row.values.at(field);
}

// A deleted row may still sit among a view's candidates, where a sort compares it: it takes
// its double values along into its own cells. The others' slots become their places in the
// rows again; slots only move down, so copying in row order never overwrites a value still
// to be moved.
void RecordSet::dropDeletedRows(Table &table)
{
    for (const RowPtr &row : table.rows) {
        if (!row->deleted)
            continue;
        for (qsizetype field = 0; field < qsizetype(table.columns.size()); ++field) {
            const Column &column = table.columns[field];
            if (!column.entries.empty())
                row->values[field] = columnValue(*row, int(field), table);
        }
        row->slot = NoSlot;
    }
    std::erase_if(table.rows, [](const RowPtr &r) { return r->deleted; });
    for (qsizetype at = 0; at < qsizetype(table.rows.size()); ++at) {
        Row &row = *table.rows[at];
        if (row.slot == at)
            continue;
        for (Column &column : table.columns) {
            if (!column.entries.empty())
                column.entries[at] = column.entries[row.slot];
        }
        row.slot = at;
    }
    for (Column &column : table.columns) {
        if (!column.entries.empty())
            column.entries.resize(table.rows.size());
    }
}

quint64 RecordSet::WriteCount(int field) const
{
    return m_table->writes[checkedIndex(field)];
}

void RecordSet::afterWrite(int field)
{
    ++m_table->writes[field];
    if (!m_table->watchers[field].empty())
        afterWatchedWrite(field);
}

void RecordSet::afterWatchedWrite(int field)
{
    const RowPtr row = current(); // a copy: a watcher may be this view, whose candidates move
    for (RecordSet *view : m_table->watchers[field])
        view->valueChanged(row);
}

// ---- the view: which rows, in what order ----------------------------------------------------

bool RecordSet::passesFilter(const Row &row) const
{
    if (m_conditions.empty())
        return true;
    const auto holds = [&](const Condition &c) {
        return cellEquals(m_table->fields.at(c.field).type, cellOf(row, c.field), c.value);
    };
    return std::any_of(m_conditions.begin(), m_conditions.end(),
        [&](const std::vector<Condition> &group) { return std::all_of(group.begin(), group.end(), holds); });
}

bool RecordSet::isVisible(int position) const
{
    // Without garbage every candidate is visible, so walking the rows tests no filter.
    if (m_garbage == 0 && !m_stale)
        return true;
    const Row &row = *m_rows[position];
    return !row.deleted && passesFilter(row);
}

bool RecordSet::rowsBefore(const Row &left, const Row &right) const
{
    if (m_sortIndex >= 0) {
        int order
            = compareCells(m_table->fields.at(m_sortIndex).type, cellOf(left, m_sortIndex), cellOf(right, m_sortIndex));
        if (m_sortOrder == SortOrder::Descending)
            order = -order;
        if (order != 0)
            return order < 0;
    }
    return left.seq < right.seq;
}

// The view's candidates stay ordered by (sort key, insertion), so a row goes in by binary search.
int RecordSet::insertRow(const RowPtr &row) const
{
    const auto at = std::upper_bound(
        m_rows.begin(), m_rows.end(), row, [this](const RowPtr &a, const RowPtr &b) { return rowsBefore(*a, *b); });
    const int index = int(at - m_rows.begin());
    m_rows.insert(at, row);
    if (index <= m_pos)
        ++m_pos;
    return index;
}

int RecordSet::findRow(const RowPtr &row) const
{
    if (m_sortIndex < 0) {
        // Unsorted candidates are in insertion order.
        const auto at = std::lower_bound(
            m_rows.begin(), m_rows.end(), row->seq, [](const RowPtr &r, qint64 seq) { return r->seq < seq; });
        return at != m_rows.end() && *at == row ? int(at - m_rows.begin()) : -1;
    }
    const auto at = std::find(m_rows.begin(), m_rows.end(), row);
    return at != m_rows.end() ? int(at - m_rows.begin()) : -1;
}

// A sorted view only collects what changed and puts it in order when next read, so that
// filling a sorted record set does not move rows around once per field written.
void RecordSet::appendUnsorted(const RowPtr &row) const
{
    const bool afterLast = m_pos >= int(m_rows.size());
    m_rows.push_back(row);
    if (afterLast)
        m_pos = int(m_rows.size());
    m_stale = true;
}

void RecordSet::settle() const
{
    if (!m_stale)
        return;
    const bool onRow = m_pos >= 0 && m_pos < int(m_rows.size());
    const RowPtr current = onRow ? m_rows[m_pos] : nullptr;
    const bool afterLast = m_pos >= int(m_rows.size());
    rebuild();
    m_pos = afterLast ? int(m_rows.size()) : -1;
    if (current) {
        // The current row keeps its place even when deleted or no longer let through.
        const int at = findRow(current);
        if (at >= 0) {
            m_pos = at;
        } else {
            m_pos = insertRow(current);
            ++m_garbage;
        }
    }
}

void RecordSet::rowAdded(const RowPtr &row, bool makeCurrent)
{
    m_countCache = -1;
    if (m_sortIndex >= 0) {
        if (makeCurrent || passesFilter(*row))
            appendUnsorted(row);
        if (makeCurrent)
            m_pos = int(m_rows.size()) - 1;
        return;
    }
    if (makeCurrent) {
        // The new row is current even when this view's filter would not let it through.
        m_pos = insertRow(row);
        if (!passesFilter(*row))
            ++m_garbage;
    } else if (passesFilter(*row)) {
        insertRow(row);
    }
}

void RecordSet::rowDeleted()
{
    m_countCache = -1;
    ++m_garbage;
    if (!m_stale)
        purgeIfWorthIt();
}

// Only views whose filter or sort reads the field are told (see watchFields).
void RecordSet::valueChanged(const RowPtr &row)
{
    m_countCache = -1;
    if (m_sortIndex >= 0) {
        m_stale = true;
        return;
    }
    // Insertion order does not move; a row that no longer passes is skipped until purged.
    const int at = findRow(row);
    if (at < 0 && passesFilter(*row))
        insertRow(row);
    else if (at >= 0)
        ++m_garbage;
}

void RecordSet::purgeIfWorthIt()
{
    if (m_garbage < kPurgeThreshold || m_garbage * 2 < int(m_rows.size()))
        return;
    std::vector<RowPtr> kept;
    kept.reserve(m_rows.size());
    int newPos = -1;
    bool keptInvisible = false;
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const bool visible = isVisible(i);
        if (i == m_pos) {
            newPos = int(kept.size());
            keptInvisible = !visible;
        }
        if (i == m_pos || visible)
            kept.push_back(m_rows[i]);
    }
    if (m_pos >= int(m_rows.size()))
        newPos = int(kept.size());
    m_rows = std::move(kept);
    m_pos = newPos;
    m_garbage = keptInvisible ? 1 : 0;
}

void RecordSet::rebuild() const
{
    m_rows.clear();
    for (const RowPtr &row : m_table->rows) {
        if (!row->deleted && passesFilter(*row))
            m_rows.push_back(row);
    }
    if (m_sortIndex >= 0)
        std::sort(
            m_rows.begin(), m_rows.end(), [this](const RowPtr &a, const RowPtr &b) { return rowsBefore(*a, *b); });
    m_garbage = 0;
    m_countCache = -1;
    m_stale = false;
}

std::vector<std::vector<RecordSet::Condition>> RecordSet::compiled(const RecordFilter &filter) const
{
    std::vector<std::vector<Condition>> groups;
    for (const RecordFilter::Group &group : filter.groups()) {
        std::vector<Condition> conditions;
        for (const RecordFilter::Condition &c : group) {
            const int index = FieldIndex(c.field);
            conditions.push_back(Condition {index, converted(index, c.value)});
        }
        groups.push_back(std::move(conditions));
    }
    return groups;
}

int RecordSet::RecordCount() const
{
    requireOpen();
    settle();
    if (m_countCache < 0) {
        int count = 0;
        for (int i = 0; i < int(m_rows.size()); ++i)
            count += isVisible(i) ? 1 : 0;
        m_countCache = count;
    }
    return m_countCache;
}

bool RecordSet::anyVisible() const
{
    if (m_countCache >= 0)
        return m_countCache > 0;
    return firstVisibleFrom(0) < int(m_rows.size());
}

// ---- cursor -------------------------------------------------------------------------------

int RecordSet::firstVisibleFrom(int position) const
{
    int i = std::max(position, 0);
    while (i < int(m_rows.size()) && !isVisible(i))
        ++i;
    return i;
}

int RecordSet::lastVisibleFrom(int position) const
{
    int i = std::min(position, int(m_rows.size()) - 1);
    while (i >= 0 && !isVisible(i))
        --i;
    return i;
}

bool RecordSet::BOF() const
{
    requireOpen();
    settle();
    return m_pos < 0 || (m_pos >= int(m_rows.size()) && !anyVisible());
}

bool RecordSet::eofSlowly() const
{
    requireOpen();
    settle();
    return m_pos >= int(m_rows.size()) || (m_pos < 0 && !anyVisible());
}

void RecordSet::MoveFirst()
{
    requireOpen();
    settle();
    m_pos = firstVisibleFrom(0);
}

void RecordSet::MoveLast()
{
    requireOpen();
    settle();
    m_pos = lastVisibleFrom(int(m_rows.size()) - 1);
}

void RecordSet::moveNextSlowly()
{
    if (EOF())
        throw RuntimeError(Kind::InvalidState, QStringLiteral("MoveNext past the last row"));
    m_pos = firstVisibleFrom(m_pos + 1);
}

void RecordSet::MovePrevious()
{
    if (BOF())
        throw RuntimeError(Kind::InvalidState, QStringLiteral("MovePrevious before the first row"));
    m_pos = lastVisibleFrom(m_pos - 1);
}

bool RecordSet::Find(const QString &field, const QVariant &value)
{
    requireOpen();
    const int index = FieldIndex(field);
    const QVariant wanted = converted(index, value);
    const FieldType type = m_table->fields.at(index).type;
    settle();
    for (int i = std::max(m_pos, 0); i < int(m_rows.size()); ++i) {
        if (isVisible(i) && cellEquals(type, cellOf(*m_rows[i], index), wanted)) {
            m_pos = i;
            return true;
        }
    }
    m_pos = int(m_rows.size());
    return false;
}

// ---- filter, sort, clone, state ---------------------------------------------------------------

void RecordSet::SetFilter(const RecordFilter &filter)
{
    requireOpen();
    auto conditions = compiled(filter); // may throw: nothing changes then
    m_filter = filter;
    m_conditions = std::move(conditions);
    watchFields();
    rebuild();
    m_pos = 0;
}

void RecordSet::ClearFilter()
{
    SetFilter(RecordFilter());
}

bool RecordSet::HasFilter() const
{
    return !m_filter.isEmpty();
}

void RecordSet::SetSort(const QString &field, SortOrder order)
{
    requireOpen();
    m_sortIndex = FieldIndex(field);
    m_sortField = field;
    m_sortOrder = order;
    watchFields();
    rebuild();
    m_pos = 0;
}

void RecordSet::ClearSort()
{
    requireOpen();
    m_sortIndex = -1;
    m_sortField.clear();
    m_sortOrder = SortOrder::Ascending;
    watchFields();
    rebuild();
    m_pos = 0;
}

std::shared_ptr<RecordSet> RecordSet::Clone() const
{
    requireOpen();
    auto clone = std::make_shared<RecordSet>();
    clone->detach();
    clone->attach(m_table);
    clone->rebuild();
    clone->m_pos = 0;
    return clone;
}

RecordSet::State RecordSet::SaveState() const
{
    requireOpen();
    State state;
    state.filter = m_filter;
    state.sortField = m_sortIndex >= 0 ? m_sortField : QString();
    state.sortOrder = m_sortOrder;
    if (m_pos < 0) {
        state.position = State::Position::BeforeFirst;
    } else if (m_pos >= int(m_rows.size())) {
        state.position = State::Position::AfterLast;
    } else {
        state.position = State::Position::OnRow;
        state.row = m_rows[m_pos];
    }
    return state;
}

void RecordSet::RestoreState(const State &state)
{
    requireOpen();
    auto conditions = compiled(state.filter);
    const int sortIndex = state.sortField.isEmpty() ? -1 : FieldIndex(state.sortField);
    m_filter = state.filter;
    m_conditions = std::move(conditions);
    m_sortIndex = sortIndex;
    m_sortField = state.sortField;
    m_sortOrder = state.sortOrder;
    watchFields();
    rebuild();
    switch (state.position) {
    case State::Position::BeforeFirst:
        m_pos = -1;
        break;
    case State::Position::AfterLast:
        m_pos = int(m_rows.size());
        break;
    case State::Position::OnRow: {
        // A row deleted or filtered away since the save leaves the cursor past the last row.
        const int at = state.row ? findRow(state.row) : -1;
        m_pos = at >= 0 ? at : int(m_rows.size());
        break;
    }
    }
}
