#pragma once

// The RecordSet class, leaving the C library's EOF macro as it finds it: for code that holds,
// fills or reads record sets but never calls the cursor test EOF(). Where EOF() is called,
// include platform/RecordSet.h instead.

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/RecordFilter.h"

enum class FieldType { Text, Double, Int64, Date }; // Text has a size in characters; Date holds a QDateTime
enum FieldAttribute { NoAttribute = 0, Nullable = 1 };
enum class SortOrder { Ascending, Descending };

// An in-memory, client-side record set: typed fields, rows in insertion order, a cursor,
// a typed filter, a sort and clones that share the rows.
//
// Field names match without regard to case; a hot loop resolves its names once with
// FieldIndex and then reads and writes by index. Errors are RuntimeError: MissingKey for an
// unknown field, Overflow for a text longer than its field, NotNumeric / BadDate for a value
// that does not convert, InvalidState for a closed record set or a cursor on no row.
//
// After Delete the deleted row stays current (its values can no longer be read) until the
// cursor moves, so "MoveFirst; while !EOF: Delete; MoveNext" removes exactly the rows that
// the filter lets through.
// The member EOF() cannot be declared while the macro stands; it comes back after the class.
#pragma push_macro("EOF")
#undef EOF

class RecordSet
{
public:
    struct State;

    RecordSet();
    ~RecordSet();
    RecordSet(const RecordSet &) = delete;
    RecordSet &operator=(const RecordSet &) = delete;

    void AppendField(const QString &name, FieldType type, int size = 0, int attributes = NoAttribute);
    void Open();
    bool IsOpen() const;
    void Close(); // drops this record set's rows and fields; clones keep theirs
    int FieldCount() const;
    QStringList FieldNames() const;

    void AddNew(); // the new row becomes current
    void Update()
    {
        // Values are written through at once, so there is nothing left to commit.
        if (!m_open)
            requireOpen();
    }
    void Delete();
    int RecordCount() const; // rows that the filter lets through

    void MoveFirst();
    void MoveNext()
    {
        // The common step, from one row to the next of an open view with nothing to skip,
        // made here: the floating P&L sweep takes it for every position on every tick.
        if (m_open && !m_stale && m_garbage == 0 && m_pos >= 0 && m_pos + 1 < int(m_rows.size())) {
            ++m_pos;
            return;
        }
        moveNextSlowly();
    }
    void MovePrevious();
    void MoveLast();
    bool BOF() const;
    bool EOF() const
    {
        if (m_open && !m_stale && m_pos >= 0)
            return m_pos >= int(m_rows.size());
        return eofSlowly();
    }

    QVariant Value(const QString &field) const; // null QVariant for Null
    void SetValue(const QString &field, const QVariant &value);

    // By index (0 .. FieldCount() - 1); an index out of range is InvalidArgument.
    int FieldIndex(const QString &field) const;
    QVariant Value(int field) const;
    void SetValue(int field, const QVariant &value);
    QString TextValue(int field) const; // as Value(field).toString()
    double DoubleValue(int field) const; // as Value(field).toDouble()
    void SetDouble(int field, double value); // as SetValue(field, value)
    // How many values were written into the field, through this record set or its clones: a
    // cache of values read can tell whether anybody wrote since.
    quint64 WriteCount(int field) const;

    void SetFilter(const RecordFilter &filter); // then on the first row let through
    void ClearFilter();
    bool HasFilter() const;

    void SetSort(const QString &field, SortOrder order = SortOrder::Ascending); // stable; then on the first row
    void ClearSort();

    // From the current row forward; on no match the cursor ends past the last row.
    bool Find(const QString &field, const QVariant &value);

    // Shares the rows; starts without filter or sort, on its first row.
    std::shared_ptr<RecordSet> Clone() const;

    State SaveState() const;
    void RestoreState(const State &state);

private:
    struct Field;
    struct Row;
    struct Column;
    struct Table;
    struct Condition;
    using RowPtr = std::shared_ptr<Row>;

    // Change notices from the shared table, so that every clone keeps its view current.
    static RowPtr newRow(Table &table);
    void rowAdded(const RowPtr &row, bool makeCurrent);
    void rowDeleted();
    void valueChanged(const RowPtr &row); // a field that this view's filter or sort reads

    void requireOpen() const;
    const RowPtr &current() const;
    [[noreturn]] void failNoCurrentRow() const;
    int checkedIndex(int field) const;
    void store(int field, QVariant value);
    bool isColumn(int field) const;
    QVariant columnValue(const Row &row, int field) const;
    static QVariant columnValue(const Row &row, int field, const Table &table);
    QVariant cellOf(const Row &row, int field) const;
    static void dropDeletedRows(Table &table);
    void afterWrite(int field);
    void afterWatchedWrite(int field);
    QVariant converted(int field, const QVariant &value) const;
    std::vector<std::vector<Condition>> compiled(const RecordFilter &filter) const;
    bool passesFilter(const Row &row) const;
    bool isVisible(int position) const;
    bool rowsBefore(const Row &left, const Row &right) const;
    int insertRow(const RowPtr &row) const;
    void appendUnsorted(const RowPtr &row) const;
    void settle() const;
    int findRow(const RowPtr &row) const;
    int firstVisibleFrom(int position) const;
    int lastVisibleFrom(int position) const;
    void watchFields();
    void unwatchFields();
    bool anyVisible() const;
    void rebuild() const;
    void purgeIfWorthIt();
    void attach(const std::shared_ptr<Table> &table);
    void detach();

    void moveNextSlowly();
    bool eofSlowly() const;

    std::shared_ptr<Table> m_table;
    bool m_open = false; // as the table is: set for every view of it when it opens
    // This record set's view of the shared rows: candidates in view order (invisible ones are
    // skipped) and the cursor into them. Mutable because a sorted view is put in order lazily.
    mutable std::vector<RowPtr> m_rows;
    mutable int m_pos = -1; // -1 before the first, m_rows.size() past the last
    mutable bool m_stale = false; // sorted view whose order or membership is out of date
    RecordFilter m_filter;
    std::vector<std::vector<Condition>> m_conditions;
    QString m_sortField;
    int m_sortIndex = -1;
    std::vector<int> m_watched; // fields whose writes this view is told of: its filter's and sort's
    SortOrder m_sortOrder = SortOrder::Ascending;
    // Rough count of invisible candidates, for purging; never 0 while one is invisible.
    mutable int m_garbage = 0;
    mutable int m_countCache = -1; // -1: not known
};

struct RecordSet::State
{
    enum class Position { BeforeFirst, OnRow, AfterLast };
    RecordFilter filter;
    QString sortField; // empty: no sort
    SortOrder sortOrder = SortOrder::Ascending;
    Position position = Position::BeforeFirst;
    std::shared_ptr<Row> row;
};

#pragma pop_macro("EOF")
