/*
 * Puts a QTableView in front of a FlexGridModel and a FlexGridDelegate and turns grid properties
 * into model calls, which range-check, store the cells and queue repaints. The Cell* properties go
 * through the current cell (m_row, m_col): reads use currentCell, and writes use
 * changeCurrentCell, which marks the cell dirty for the model's next frame flush. Column widths
 * are kept both as the view's pixels and as a shadow of the twips last set. Mouse events from the
 * viewport and, through the event filter, from the heading's viewport update MouseRow/MouseCol and
 * become Click and DblClick, emitted inside guardEvent.
 */
#include "FlexGrid.h"

#include <algorithm>

#include <QAbstractEventDispatcher>
#include <QHeaderView>
#include <QMouseEvent>

#include "platform/CompactStyle.h"
#include "platform/EventGuard.h"
#include "platform/FlexGridDelegate.h"
#include "platform/Form.h"
#include "platform/RuntimeError.h"

namespace {
// The width, in pixels, of a column that was never given one.
constexpr int DefaultColPixels = 64;
// Added to the font's height to give every row's height (see applyFont).
constexpr int RowPadding = 4;
} // namespace

// The model is made in the initializer list, so setModel and the delegate below both get the same
// model, which the delegate reads cells from directly.
FlexGrid::FlexGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new FlexGridModel(this))
{
    setModel(m_model);
    setItemDelegate(new FlexGridDelegate(m_model, this));
    // Cells never open an editor, so their text changes only through the setters.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Without tracking, moves would reach mouseMoveEvent only while a button is held, and
    // MouseRow/MouseCol would go stale.
    setMouseTracking(true);

    // Rows have no heading of their own, and their height is fixed by applyFont rather than by the
    // user.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView *heading = horizontalHeader();
    heading->setSectionResizeMode(QHeaderView::Fixed);
    // A minimum of 0 lets a small twips width give a column narrower than the style's usual
    // minimum.
    heading->setMinimumSectionSize(0);
    heading->setDefaultSectionSize(DefaultColPixels);
    // The heading does not select columns; its presses reach the grid through eventFilter instead.
    heading->setSectionsClickable(false);
    heading->setHighlightSections(false);
    heading->setStretchLastSection(false);
    CompactStyle::applyTo(*heading);
    // Mouse events go to the header's viewport widget, not to the header, so the filter sits
    // there.
    heading->viewport()->installEventFilter(this);
    // The heading shows only while the model reports heading rows; the modelReset connection below
    // keeps this in step after setFixedRows resets the model.
    heading->setVisible(m_model->headerRows() > 0);

    // Row and Col follow the view's current index only for cells that are not fixed, so a click on
    // a fixed cell leaves the current cell as it was.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        if (!current.isValid())
            return;
        // The model maps the view's row to the grid row, since the heading row is not a view row.
        const int row = m_model->gridRowOf(current);
        if (!m_model->isFixedCell(row, current.column())) {
            m_row = row;
            m_col = current.column();
        }
    });
    connect(m_model, &QAbstractItemModel::modelReset, this,
        [this] { horizontalHeader()->setVisible(m_model->headerRows() > 0); });
    // One shadow entry per column, each starting at twips -1, so ColWidth falls back to converting
    // the pixels.
    m_colWidths.resize(m_model->gridCols());
    // Sets the model's base font and the row height before the first paint.
    applyFont();
    // Both come before the loop delivers any event, a paint included.
    if (const QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(thread())) {
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &FlexGrid::holdPaintingWhileRedrawOff);
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, &FlexGrid::holdPaintingWhileRedrawOff);
    }
}

int FlexGrid::Rows() const
{
    return m_model->gridRows();
}

// The model throws when rows is below FixedRows. Row is then pulled in: Row 5 with setRows(3)
// gives Row 2.
void FlexGrid::setRows(int rows)
{
    m_model->setGridRows(rows);
    m_row = std::min(m_row, rows - 1);
}

int FlexGrid::Cols() const
{
    return m_model->gridCols();
}

// Shrinking drops the shadows of the removed columns, and growing adds unset ones (twips -1).
void FlexGrid::setCols(int cols)
{
    m_model->setGridCols(cols);
    m_colWidths.resize(cols);
    m_col = std::min(m_col, cols - 1);
}

int FlexGrid::FixedRows() const
{
    return m_model->fixedRows();
}

void FlexGrid::setFixedRows(int rows)
{
    m_model->setFixedRows(rows);
}

int FlexGrid::FixedCols() const
{
    return m_model->fixedCols();
}

void FlexGrid::setFixedCols(int cols)
{
    m_model->setFixedCols(cols);
}

// The model's cell() throws RuntimeError for a cell out of range and makes any owed number text
// first.
QString FlexGrid::TextMatrix(int row, int col) const
{
    return m_model->cell(row, col).text;
}

void FlexGrid::setTextMatrix(int row, int col, const QString &text)
{
    m_model->setText(row, col, text);
}

void FlexGrid::setTextMatrix(int row, int col, QLatin1StringView text)
{
    m_model->setText(row, col, text);
}

void FlexGrid::setNumberMatrix(int row, int col, double value, FlexGridModel::NumberText text)
{
    m_model->setNumber(row, col, value, text);
}

// Only the bounds are checked, so a fixed row can be made current here, unlike with a click.
void FlexGrid::setRow(int row)
{
    if (row < 0 || row >= Rows())
        throw RuntimeError(RuntimeError::Kind::InvalidArgument, QStringLiteral("Row out of range"));
    m_row = row;
}

void FlexGrid::setCol(int col)
{
    if (col < 0 || col >= Cols())
        throw RuntimeError(RuntimeError::Kind::InvalidArgument, QStringLiteral("Col out of range"));
    m_col = col;
}

// Range-checked by the model's cell(), so a stale Row or Col throws RuntimeError instead of
// reading outside the storage.
const FlexGridModel::Cell &FlexGrid::currentCell() const
{
    return m_model->cell(m_row, m_col);
}

// The cell is marked dirty before the reference is returned, so whatever the caller writes through
// it is repainted at the next frame, even when the value does not change.
FlexGridModel::Cell &FlexGrid::changeCurrentCell()
{
    return m_model->changeCell(m_row, m_col);
}

QString FlexGrid::Text() const
{
    return currentCell().text;
}

void FlexGrid::setText(const QString &text)
{
    m_model->setText(m_row, m_col, text);
}

QColor FlexGrid::CellBackColor() const
{
    return currentCell().backColor;
}

void FlexGrid::setCellBackColor(const QColor &color)
{
    changeCurrentCell().backColor = color;
}

QColor FlexGrid::CellForeColor() const
{
    return currentCell().foreColor;
}

void FlexGrid::setCellForeColor(const QColor &color)
{
    changeCurrentCell().foreColor = color;
}

bool FlexGrid::CellFontBold() const
{
    return currentCell().bold;
}

void FlexGrid::setCellFontBold(bool bold)
{
    changeCurrentCell().bold = bold;
}

// A size of 0 or less means the cell has none of its own, so the grid's font size is returned.
double FlexGrid::CellFontSize() const
{
    const float size = currentCell().fontSize;
    return size > 0 ? size : font().pointSizeF();
}

void FlexGrid::setCellFontSize(double points)
{
    changeCurrentCell().fontSize = static_cast<float>(points);
}

// The cell's own alignment once one was set, otherwise its column's.
FlexAlignment FlexGrid::CellAlignment() const
{
    return m_model->effectiveAlignment(m_row, m_col);
}

void FlexGrid::setCellAlignment(FlexAlignment alignment)
{
    FlexGridModel::Cell &cell = changeCurrentCell();
    cell.alignment = alignment;
    // From now on effectiveAlignment prefers this over ColAlignment for this cell.
    cell.hasAlignment = true;
}

QPixmap FlexGrid::CellPicture() const
{
    return currentCell().picture;
}

void FlexGrid::setCellPicture(const QPixmap &picture)
{
    changeCurrentCell().picture = picture;
}

FlexAlignment FlexGrid::CellPictureAlignment() const
{
    return currentCell().pictureAlignment;
}

void FlexGrid::setCellPictureAlignment(FlexAlignment alignment)
{
    changeCurrentCell().pictureAlignment = alignment;
}

FlexPictureLayout FlexGrid::CellPictureLayout() const
{
    return currentCell().pictureLayout;
}

void FlexGrid::setCellPictureLayout(FlexPictureLayout layout)
{
    changeCurrentCell().pictureLayout = layout;
}

// A hidden column reads 0, which matches setColWidth(col, 0).
int FlexGrid::ColWidth(int col) const
{
    if (col < 0 || col >= Cols())
        throw RuntimeError(RuntimeError::Kind::InvalidArgument, QStringLiteral("ColWidth column out of range"));
    if (isColumnHidden(col))
        return 0;
    const int pixels = columnWidth(col);
    // After setColWidth(1, 1000), reading back gives 1000 even if the pixel conversion would round
    // to another twips value; once the view's width differs from the stored pixels (the user
    // dragged it), the pixels are converted instead.
    const ColumnWidth &shadow = m_colWidths[col];
    // An unchanged column reads back exactly the twips it was given.
    return shadow.twips >= 0 && shadow.pixels == pixels ? shadow.twips : Twips::fromPixels(pixels);
}

void FlexGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= Cols())
        throw RuntimeError(RuntimeError::Kind::InvalidArgument, QStringLiteral("ColWidth column out of range"));
    if (twips < 0)
        throw RuntimeError(RuntimeError::Kind::InvalidArgument, QStringLiteral("ColWidth below 0"));
    const int pixels = Twips::toPixels(twips);
    m_colWidths[col] = {twips, pixels};
    // Zero hides the column rather than sizing it to 0 pixels, and the shadow still records {0,
    // pixels}.
    if (twips == 0) {
        setColumnHidden(col, true);
        return;
    }
    // The column is unhidden first, so a column hidden by an earlier 0 shows again.
    setColumnHidden(col, false);
    setColumnWidth(col, pixels);
}

FlexAlignment FlexGrid::ColAlignment(int col) const
{
    return m_model->colAlignment(col);
}

void FlexGrid::setColAlignment(int col, FlexAlignment alignment)
{
    m_model->setColAlignment(col, alignment);
}

void FlexGrid::AddItem(const QString &item, int index)
{
    // A negative index appends after the last row; every other index is range-checked by the
    // model.
    m_model->insertGridRow(index < 0 ? Rows() : index, item);
}

void FlexGrid::RemoveItem(int index)
{
    m_model->removeGridRow(index);
    // After the model removes the row, Row is pulled in to the new last row.
    m_row = std::min(m_row, Rows() - 1);
}

void FlexGrid::Clear()
{
    m_model->clearCells();
}

bool FlexGrid::Redraw() const
{
    return m_model->redraw();
}

// Switching off only tells the model, which stops its frame timer; the view itself keeps painting
// until the loop turns and holdPaintingWhileRedrawOff disables its updates.
void FlexGrid::setRedraw(bool on)
{
    if (on == Redraw())
        return;
    m_model->setRedraw(on);
    // When the loop never ran while Redraw was off, nothing was held, and the model's frame timer
    // delivers the changes.
    if (!on || !m_paintingHeld)
        return;
    // Tell the view everything while it is still frozen, then repaint once.
    m_model->flushChanges();
    m_paintingHeld = false;
    setUpdatesEnabled(true);
}

// The view learns of changes only once per frame, so Redraw off needs to hold the painting
// only once the event loop runs (a message box, say). Holding it from then on, instead of at
// every switch, spares an update switched off and on again within one event a repaint of the
// whole grid with its headings and scroll bars.
void FlexGrid::holdPaintingWhileRedrawOff()
{
    // Runs on every turn of the event loop, so it returns at once unless Redraw is off and
    // painting is not yet held.
    if (Redraw() || m_paintingHeld)
        return;
    m_paintingHeld = true;
    setUpdatesEnabled(false);
}

void FlexGrid::flushChanges()
{
    m_model->flushChanges();
}

void FlexGrid::trackMouse(int gridRow, int col)
{
    // A point past the last row or column counts as the last one, as the grid reports it.
    m_mouseRow = std::clamp(gridRow, 0, std::max(0, Rows() - 1));
    m_mouseCol = std::clamp(col, 0, std::max(0, Cols() - 1));
}

void FlexGrid::trackViewportMouse(const QPoint &pos)
{
    // rowAt and columnAt give -1 past the last row or column, and those cases become the last grid
    // row or column.
    const int viewRow = rowAt(pos.y());
    const int viewCol = columnAt(pos.x());
    // A view row becomes a grid row by adding the heading rows, which the view does not show as
    // rows.
    trackMouse(viewRow < 0 ? Rows() - 1 : viewRow + m_model->headerRows(), viewCol < 0 ? Cols() - 1 : viewCol);
}

void FlexGrid::emitGuarded(void (FlexGrid::*signal)(), const char *event)
{
    // No error of a click handler may cross the event loop; the box names the window.
    const Form *form = nullptr;
    // The nearest Form among the ancestors names the error box; without one, the grid's own name
    // is used as a class name.
    for (QObject *owner = parent(); owner && !form; owner = owner->parent())
        form = qobject_cast<const Form *>(owner);
    // The procedure is the grid's object name, an underscore and the event, e.g. "grid1_Click".
    const QString procedure = objectName() + QLatin1Char('_') + QLatin1String(event);
    if (form)
        guardEvent(OwnerKind::Form, form->objectName(), procedure, [&] { emit(this->*signal)(); });
    else
        guardEvent(OwnerKind::Class, objectName(), procedure, [&] { emit(this->*signal)(); });
}

// Only a flag: Click waits for the release, so a press that was not followed by a release on the
// grid emits nothing.
void FlexGrid::pressed()
{
    m_pressPending = true;
}

void FlexGrid::released()
{
    if (!m_pressPending)
        return;
    m_pressPending = false;
    emitGuarded(&FlexGrid::Click, "Click");
}

// Clearing the flag keeps the release that ends a double click from emitting a second Click.
void FlexGrid::doubleClicked()
{
    m_pressPending = false;
    emitGuarded(&FlexGrid::DblClick, "DblClick");
}

// The position is tracked before the base handler runs, so handlers see MouseRow and MouseCol for
// this event.
void FlexGrid::mousePressEvent(QMouseEvent *event)
{
    trackViewportMouse(event->position().toPoint());
    QTableView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        pressed();
}

void FlexGrid::mouseReleaseEvent(QMouseEvent *event)
{
    trackViewportMouse(event->position().toPoint());
    // The base handler runs before released(), so any current-cell change it makes already reaches
    // Row and Col when Click is emitted.
    QTableView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        released();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    trackViewportMouse(event->position().toPoint());
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        doubleClicked();
}

void FlexGrid::mouseMoveEvent(QMouseEvent *event)
{
    trackViewportMouse(event->position().toPoint());
    QTableView::mouseMoveEvent(event);
}

// A disabled grid takes no clicks from its heading either.
bool FlexGrid::eventFilter(QObject *watched, QEvent *event)
{
    // The heading row is drawn by the header; its clicks are the grid's clicks on row 0.
    if (watched == horizontalHeader()->viewport() && isEnabled()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const int col = horizontalHeader()->logicalIndexAt(mouse->position().toPoint());
            // A point past the last heading section counts as the last column.
            trackMouse(0, col < 0 ? Cols() - 1 : col);
            // A move carries no button, so it only updates the mouse position.
            if (mouse->button() != Qt::LeftButton)
                break;
            if (event->type() == QEvent::MouseButtonPress)
                pressed();
            else if (event->type() == QEvent::MouseButtonRelease)
                released();
            else if (event->type() == QEvent::MouseButtonDblClick)
                doubleClicked();
            break;
        }
        default:
            break;
        }
    }
    // The base class's answer is returned, so the heading still gets every event it filtered.
    return QTableView::eventFilter(watched, event);
}

// A font change recomputes the row height and the model's base font.
void FlexGrid::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        applyFont();
}

void FlexGrid::applyFont()
{
    m_model->setBaseFont(font());
    // With a font 13 pixels high, every row is 17 pixels; the minimum is set to the same value so
    // rows cannot be made smaller.
    const int rowHeight = QFontMetrics(font()).height() + RowPadding;
    verticalHeader()->setDefaultSectionSize(rowHeight);
    verticalHeader()->setMinimumSectionSize(rowHeight);
}
