/*
 * Keeps the grid's cells row-major in m_cells and, per column, NumberCells whose text is only made
 * when the cell is read; all grid rows, the heading included, are stored, while Qt sees a table
 * that leaves out the heading rows. Writes pass checkCell and markDirty, which record each row's
 * span of dirty columns and start a single-shot frame timer while Redraw is on; flushChanges turns
 * the spans into headerDataChanged and dataChanged notices. Changes to the row or column count, to
 * FixedRows and to single rows flush first, then use Qt's begin and end calls and reset the dirty
 * record.
 */
#include "FlexGridModel.h"

#include <algorithm>

#include <QApplication>
#include <QLocale>
#include <QPalette>

#include "platform/RuntimeError.h"

namespace {
// A plain loop: the texts are short, and most are written many times a second.
QString cutAtNul(const QString &text)
{
    // "AB\0\0" gives "AB"; a text with no NUL is returned as it is.
    const QChar *const begin = text.constData();
    const QChar *const end = begin + text.size();
    for (const QChar *c = begin; c != end; ++c) {
        if (c->isNull())
            return text.left(c - begin);
    }
    return text;
}

bool looksNumeric(const QString &text)
{
    return FlexGridModel::isNumericText(text);
}
} // namespace

bool FlexGridModel::isNumericText(const QString &text)
{
    // Amounts are shown with "," between groups of three digits, and are numbers still.
    bool ok = false;
    // Trimmed, so " 12.5 " still counts as a number; the C locale keeps the answer from depending
    // on the system's locale.
    QLocale::c().toDouble(text.trimmed(), &ok);
    return ok;
}

FlexGridModel::FlexGridModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_frameTimer(this)
{
    // Single-shot, and markDirty starts it only when it is not running, so every write within one
    // interval ends in a single flush.
    m_frameTimer.setSingleShot(true);
    m_frameTimer.setInterval(FrameIntervalMs);
    connect(&m_frameTimer, &QTimer::timeout, this, &FlexGridModel::flushChanges);
    // Sizes the storage from the member defaults of m_rows and m_cols.
    resizeStorage(m_rows, m_cols);
}

void FlexGridModel::checkCell(int row, int col) const
{
    // Row and column are both reported in the message, e.g. "Grid cell (3, 7) out of range".
    if (!isValidCell(row, col))
        throw RuntimeError(
            RuntimeError::Kind::InvalidArgument, QStringLiteral("Grid cell (%1, %2) out of range").arg(row).arg(col));
}

// The cell of a valid row and column, with its owed text made.
FlexGridModel::Cell &FlexGridModel::settled(int row, int col) const
{
    // Row-major: with 5 columns, cell (2, 3) is entry 13. m_numbers is indexed column first.
    Cell &c = m_cells[static_cast<size_t>(row) * m_cols + col];
    NumberCell &number = m_numbers[col][row];
    // Number text owed by setNumber is made on the first read and cached in the cell, even through
    // const readers.
    if (number.owed) [[unlikely]] {
        c.text = cutAtNul(number.text(number.number));
        number.owed = false;
    }
    return c;
}

const FlexGridModel::Cell &FlexGridModel::cell(int row, int col) const
{
    checkCell(row, col);
    return settled(row, col);
}

FlexGridModel::Cell &FlexGridModel::changeCell(int row, int col)
{
    checkCell(row, col);
    // The cell is marked before the caller writes through the reference, so that write is
    // repainted.
    markDirty(row, col);
    return settled(row, col);
}

void FlexGridModel::setText(int row, int col, const QString &text)
{
    checkCell(row, col);
    Cell &target = settled(row, col);
    // The number pattern is dropped so that a later read never overwrites this text with the
    // number.
    m_numbers[col][row].text = nullptr;
    // The grid keeps text only up to its first NUL, as server texts are NUL-padded.
    const QString shown = cutAtNul(text);
    // The same text again counts no write and marks nothing dirty.
    if (target.text == shown)
        return;
    target.text = shown;
    ++m_textWrites;
    markDirty(row, col);
}

void FlexGridModel::setNumber(int row, int col, double value, NumberText text)
{
    checkCell(row, col);
    NumberCell &target = m_numbers[col][row];
    // Not "!=": a NaN never counts as the number shown.
    if (target.text == text && target.number == value)
        return;
    // The flag owed defers making the text until settled, so a number rewritten many times per
    // frame is formatted at most once per read.
    target = {text, value, true};
    ++m_textWrites;
    markDirty(row, col);
}

void FlexGridModel::setText(int row, int col, QLatin1StringView text)
{
    checkCell(row, col);
    Cell &target = settled(row, col);
    m_numbers[col][row].text = nullptr;
    // Without a NUL, find returns the end, so the whole text is kept.
    const qsizetype nul = std::find(text.begin(), text.end(), '\0') - text.begin();
    const QLatin1StringView shown = text.first(nul);
    if (target.text == shown)
        return;
    // Texts rewritten many times a second need no allocation once their cell has the room.
    if (target.text.isDetached() && target.text.capacity() >= shown.size()) {
        target.text.resize(shown.size());
        std::copy(shown.begin(), shown.end(), target.text.begin());
    } else {
        target.text = QString(shown);
    }
    ++m_textWrites;
    markDirty(row, col);
}

FlexAlignment FlexGridModel::colAlignment(int col) const
{
    // Only the column is being checked; row 0 is passed because the check takes a cell.
    checkCell(0, col);
    return m_colAlignment[col];
}

void FlexGridModel::setColAlignment(int col, FlexAlignment alignment)
{
    checkCell(0, col);
    m_colAlignment[col] = alignment;
    // Every row of the column is marked, as any cell without its own alignment takes the new one.
    for (int row = 0; row < m_rows; ++row)
        markDirty(row, col);
}

FlexAlignment FlexGridModel::effectiveAlignment(int row, int col) const
{
    const Cell &c = cell(row, col);
    return c.hasAlignment ? c.alignment : m_colAlignment[col];
}

// Row 3 dirty over columns 2..2 then markDirty(3, 5) gives 2..5, and the top and bottom rows widen
// the same way. With Redraw off the marks add up until setRedraw(true).
void FlexGridModel::markDirty(int row, int col)
{
    int &first = m_dirtyFirstCol[row];
    int &last = m_dirtyLastCol[row];
    if (first < 0) {
        first = col;
        last = col;
    } else {
        first = std::min(first, col);
        last = std::max(last, col);
    }
    m_dirtyTop = std::min(m_dirtyTop, row);
    m_dirtyBottom = std::max(m_dirtyBottom, row);
    if (m_redraw && !m_frameTimer.isActive())
        m_frameTimer.start();
}

void FlexGridModel::resetDirty()
{
    std::fill(m_dirtyFirstCol.begin(), m_dirtyFirstCol.end(), -1);
    std::fill(m_dirtyLastCol.begin(), m_dirtyLastCol.end(), -1);
    // Top m_rows with bottom -1 is the empty range, which any markDirty narrows correctly.
    m_dirtyTop = m_rows;
    m_dirtyBottom = -1;
    m_frameTimer.stop();
}

void FlexGridModel::flushChanges()
{
    // The timer is stopped first, so a flush called directly leaves no second flush queued.
    m_frameTimer.stop();
    if (!hasPendingChanges())
        return;
    const int top = m_dirtyTop;
    const int bottom = m_dirtyBottom;
    const int header = headerRows();
    int row = top;
    while (row <= bottom) {
        if (m_dirtyFirstCol[row] < 0) {
            ++row;
            continue;
        }
        // Heading rows are drawn by the header, so each is announced as header data over its own
        // dirty columns.
        if (row < header) {
            const int first = m_dirtyFirstCol[row];
            const int last = m_dirtyLastCol[row];
            m_dirtyFirstCol[row] = m_dirtyLastCol[row] = -1;
            emit headerDataChanged(Qt::Horizontal, first, last);
            ++row;
            continue;
        }
        // One notice for each run of consecutive dirty rows, across the columns they touched.
        const int spanTop = row;
        int first = m_dirtyFirstCol[row];
        int last = m_dirtyLastCol[row];
        while (row <= bottom && m_dirtyFirstCol[row] >= 0) {
            first = std::min(first, m_dirtyFirstCol[row]);
            last = std::max(last, m_dirtyLastCol[row]);
            m_dirtyFirstCol[row] = m_dirtyLastCol[row] = -1;
            ++row;
        }
        // View rows are grid rows less the heading rows.
        emit dataChanged(index(spanTop - header, first), index(row - 1 - header, last));
    }
    m_dirtyTop = m_rows;
    m_dirtyBottom = -1;
}

// Off stops the timer, so marks only collect; on restarts it when anything is pending.
void FlexGridModel::setRedraw(bool on)
{
    m_redraw = on;
    if (!on)
        m_frameTimer.stop();
    else if (hasPendingChanges() && !m_frameTimer.isActive())
        m_frameTimer.start();
}

// A new vector is filled and the overlap moved over, as the row length changes with the column
// count.
void FlexGridModel::resizeStorage(int rows, int cols)
{
    std::vector<Cell> cells(static_cast<size_t>(rows) * cols);
    const int keepRows = std::min(rows, m_rows);
    // m_colAlignment's size is still the old column count here, and is 0 on the first call, when
    // nothing is copied.
    const int keepCols = std::min(cols, static_cast<int>(m_colAlignment.size()));
    for (int r = 0; r < keepRows && !m_cells.empty(); ++r)
        for (int c = 0; c < keepCols; ++c)
            cells[static_cast<size_t>(r) * cols + c] = std::move(m_cells[static_cast<size_t>(r) * m_cols + c]);
    m_cells = std::move(cells);
    // The kept rows and columns keep their numbers, as their cells keep their texts.
    m_numbers.resize(cols);
    for (std::vector<NumberCell> &column : m_numbers)
        column.resize(rows);
    m_colAlignment.resize(cols, FlexAlignment::General);
    m_rows = rows;
    m_cols = cols;
    // All dirty marks are dropped, so the callers that change the size flush first.
    m_dirtyFirstCol.assign(rows, -1);
    m_dirtyLastCol.assign(rows, -1);
    resetDirty();
}

// Throws when the count is below FixedRows; otherwise the view hears of the change as rows
// inserted or removed.
void FlexGridModel::setGridRows(int rows)
{
    if (rows < m_fixedRows)
        throw RuntimeError(RuntimeError::Kind::InvalidArgument, QStringLiteral("Rows below FixedRows"));
    if (rows == m_rows)
        return;
    flushChanges();
    const int header = headerRows();
    if (rows > m_rows) {
        // With one heading row, going from 5 to 8 rows inserts view rows 4..6.
        beginInsertRows(QModelIndex(), m_rows - header, rows - header - 1);
        resizeStorage(rows, m_cols);
        endInsertRows();
    } else {
        // With one heading row, going from 8 to 5 rows removes view rows 4..6.
        beginRemoveRows(QModelIndex(), rows - header, m_rows - header - 1);
        resizeStorage(rows, m_cols);
        endRemoveRows();
    }
}

void FlexGridModel::setGridCols(int cols)
{
    if (cols < m_fixedCols)
        throw RuntimeError(RuntimeError::Kind::InvalidArgument, QStringLiteral("Cols below FixedCols"));
    if (cols == m_cols)
        return;
    flushChanges();
    if (cols > m_cols) {
        beginInsertColumns(QModelIndex(), m_cols, cols - 1);
        resizeStorage(m_rows, cols);
        endInsertColumns();
    } else {
        beginRemoveColumns(QModelIndex(), cols, m_cols - 1);
        resizeStorage(m_rows, cols);
        endRemoveColumns();
    }
}

// The count must be between 0 and Rows. A reset lets the view re-read every row and the heading,
// and FlexGrid shows or hides its heading on that reset.
void FlexGridModel::setFixedRows(int rows)
{
    if (rows < 0 || rows > m_rows)
        throw RuntimeError(RuntimeError::Kind::InvalidArgument, QStringLiteral("FixedRows out of range"));
    if (rows == m_fixedRows)
        return;
    flushChanges();
    beginResetModel();
    m_fixedRows = rows;
    endResetModel();
}

// Only painting changes, so every cell is marked dirty and no structure notice is sent.
void FlexGridModel::setFixedCols(int cols)
{
    if (cols < 0 || cols > m_cols)
        throw RuntimeError(RuntimeError::Kind::InvalidArgument, QStringLiteral("FixedCols out of range"));
    if (cols == m_fixedCols)
        return;
    m_fixedCols = cols;
    for (int row = 0; row < m_rows; ++row)
        for (int col = 0; col < m_cols; ++col)
            markDirty(row, col);
}

// The index may equal Rows, which appends.
void FlexGridModel::insertGridRow(int index, const QString &item)
{
    if (index < 0 || index > m_rows)
        throw RuntimeError(RuntimeError::Kind::InvalidArgument, QStringLiteral("AddItem index out of range"));
    flushChanges();
    const int header = headerRows();
    // A row put among the heading rows changes what the header shows, so a reset is used; any
    // other row is a single view-row insert.
    const bool intoHeader = index < header;
    if (intoHeader)
        beginResetModel();
    else
        beginInsertRows(QModelIndex(), index - header, index - header);

    std::vector<Cell> row(m_cols);
    // TABs split the item: "a\tb" in 3 columns gives "a", "b" and an empty third cell; texts past
    // the last column are dropped.
    const QStringList texts = item.split(QLatin1Char('\t'));
    for (int col = 0; col < m_cols && col < texts.size(); ++col)
        row[col].text = cutAtNul(texts[col]);
    // The row's cells go in at index * m_cols in the row-major storage.
    m_cells.insert(m_cells.begin() + static_cast<qsizetype>(index) * m_cols, std::make_move_iterator(row.begin()),
        std::make_move_iterator(row.end()));
    for (std::vector<NumberCell> &column : m_numbers)
        column.insert(column.begin() + index, NumberCell());
    ++m_rows;
    // Row numbers after the insert have shifted, so the dirty record is rebuilt; the flush above
    // sent what it held.
    m_dirtyFirstCol.assign(m_rows, -1);
    m_dirtyLastCol.assign(m_rows, -1);
    resetDirty();

    if (intoHeader)
        endResetModel();
    else
        endInsertRows();
}

void FlexGridModel::removeGridRow(int index)
{
    if (index < 0 || index >= m_rows)
        throw RuntimeError(RuntimeError::Kind::InvalidArgument, QStringLiteral("RemoveItem index out of range"));
    // Fixed rows cannot be removed, so the row removed is never a fixed one.
    if (index < m_fixedRows)
        throw RuntimeError(RuntimeError::Kind::InvalidArgument, QStringLiteral("RemoveItem of a fixed row"));
    flushChanges();
    const int header = headerRows();
    beginRemoveRows(QModelIndex(), index - header, index - header);
    const auto begin = m_cells.begin() + static_cast<qsizetype>(index) * m_cols;
    m_cells.erase(begin, begin + m_cols);
    for (std::vector<NumberCell> &column : m_numbers)
        column.erase(column.begin() + index);
    --m_rows;
    m_dirtyFirstCol.assign(m_rows, -1);
    m_dirtyLastCol.assign(m_rows, -1);
    resetDirty();
    endRemoveRows();
}

// Counts one write however many cells it empties.
void FlexGridModel::clearCells()
{
    ++m_textWrites;
    for (Cell &c : m_cells)
        c = Cell();
    for (std::vector<NumberCell> &column : m_numbers)
        std::fill(column.begin(), column.end(), NumberCell());
    // Every row is marked dirty over all its columns; a grid with no rows or columns marks nothing
    // and starts no timer.
    for (int row = 0; row < m_rows && m_cols > 0; ++row) {
        m_dirtyFirstCol[row] = 0;
        m_dirtyLastCol[row] = m_cols - 1;
    }
    if (m_rows > 0 && m_cols > 0) {
        m_dirtyTop = 0;
        m_dirtyBottom = m_rows - 1;
        if (m_redraw && !m_frameTimer.isActive())
            m_frameTimer.start();
    }
}

void FlexGridModel::setBaseFont(const QFont &font)
{
    m_baseFont = font;
}

QFont FlexGridModel::cellFont(const Cell &c) const
{
    // A cell that is neither bold nor sized gets the base font unchanged; a fontSize of 0 or less
    // means none of its own.
    if (!c.bold && c.fontSize <= 0)
        return m_baseFont;
    QFont font = m_baseFont;
    font.setBold(c.bold);
    if (c.fontSize > 0)
        font.setPointSizeF(c.fontSize);
    return font;
}

Qt::Alignment FlexGridModel::toQtAlignment(FlexAlignment alignment, bool numericText)
{
    switch (alignment) {
    case FlexAlignment::LeftTop:
        return Qt::AlignLeft | Qt::AlignTop;
    case FlexAlignment::LeftCenter:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case FlexAlignment::LeftBottom:
        return Qt::AlignLeft | Qt::AlignBottom;
    case FlexAlignment::CenterTop:
        return Qt::AlignHCenter | Qt::AlignTop;
    case FlexAlignment::CenterCenter:
        return Qt::AlignCenter;
    case FlexAlignment::CenterBottom:
        return Qt::AlignHCenter | Qt::AlignBottom;
    case FlexAlignment::RightTop:
        return Qt::AlignRight | Qt::AlignTop;
    case FlexAlignment::RightCenter:
        return Qt::AlignRight | Qt::AlignVCenter;
    case FlexAlignment::RightBottom:
        return Qt::AlignRight | Qt::AlignBottom;
    case FlexAlignment::General:
        break;
    }
    // General: right for a numeric text, left otherwise, both centered vertically.
    return (numericText ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

int FlexGridModel::rowCount(const QModelIndex &parent) const
{
    // Heading rows are left out of the row count, as the header draws them.
    return parent.isValid() ? 0 : m_rows - headerRows();
}

int FlexGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant FlexGridModel::cellData(int row, int col, int role) const
{
    // An index outside the grid yields an empty variant instead of the RuntimeError that cell()
    // would throw.
    if (!isValidCell(row, col))
        return {};
    const Cell &c = settled(row, col);
    switch (role) {
    case Qt::DisplayRole:
        return c.text;
    case Qt::DecorationRole:
        return c.picture.isNull() ? QVariant() : QVariant(c.picture);
    case Qt::FontRole:
        return cellFont(c);
    case Qt::ForegroundRole:
        return c.foreColor.isValid() ? QVariant(c.foreColor) : QVariant();
    case Qt::BackgroundRole:
        if (c.backColor.isValid())
            return c.backColor;
        // Mirrors the delegate: fixed cells without their own color take the button color.
        if (isFixedCell(row, col))
            return QApplication::palette().color(QPalette::Button);
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(toQtAlignment(effectiveAlignment(row, col), looksNumeric(c.text)));
    default:
        return {};
    }
}

QVariant FlexGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    return cellData(gridRowOf(index), index.column(), role);
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the horizontal header has data, and only while there are heading rows; each section is
    // the column of grid row 0.
    if (orientation != Qt::Horizontal || headerRows() == 0)
        return {};
    return cellData(0, section, role);
}
