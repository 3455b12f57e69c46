#pragma once

#include <vector>

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QStringList>
#include <QTimer>

// Cell alignment codes of the grid (4 is centred both ways, 9 is "general":
// text to the left, numbers to the right).
enum class FlexAlignment : qint8 {
    LeftTop = 0,
    LeftCenter = 1,
    LeftBottom = 2,
    CenterTop = 3,
    CenterCenter = 4,
    CenterBottom = 5,
    RightTop = 6,
    RightCenter = 7,
    RightBottom = 8,
    General = 9,
};

// Where a cell's picture stands against its text: under it (a plate the text is written on),
// or beside it, the two side by side as one block at the picture alignment.
enum class FlexPictureLayout : qint8 { UnderText, BesideText };

// The cells of a FlexGrid, addressed by grid row and column (row 0 is a real row).
// Cells live in one flat row-major vector, so every lookup is O(1). Changes are collected
// and told to the views once per frame, one dataChanged per run of consecutive dirty rows,
// so that a burst of price ticks costs one repaint.
//
// When the grid has a fixed row, grid row 0 is shown by the view's horizontal header and
// the model's rows start at grid row 1 (see headerRows()).
class FlexGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The text of a number in some pattern; empty for a number the pattern does not show.
    using NumberText = QString (*)(double value);

    struct Cell
    {
        QString text; // read it through cell(), which makes the text of a number set last
        QPixmap picture;
        QColor backColor; // invalid: the grid's default
        QColor foreColor; // invalid: the grid's default
        float fontSize = 0; // 0: the grid's font size
        FlexAlignment alignment = FlexAlignment::General;
        FlexAlignment pictureAlignment = FlexAlignment::LeftCenter;
        FlexPictureLayout pictureLayout = FlexPictureLayout::UnderText;
        bool hasAlignment = false; // false: the column's alignment applies
        bool bold = false;
    };

    static constexpr int FrameIntervalMs = 16;

    explicit FlexGridModel(QObject *parent = nullptr);

    int gridRows() const { return m_rows; }
    int gridCols() const { return m_cols; }
    void setGridRows(int rows);
    void setGridCols(int cols);
    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }
    void setFixedRows(int rows);
    void setFixedCols(int cols);
    // 1 when grid row 0 is shown as the view's header, else 0.
    int headerRows() const { return m_fixedRows > 0 ? 1 : 0; }
    bool isFixedCell(int row, int col) const { return row < m_fixedRows || col < m_fixedCols; }

    bool isValidCell(int row, int col) const { return row >= 0 && row < m_rows && col >= 0 && col < m_cols; }
    // Throws RuntimeError(InvalidArgument) outside the grid. Its text is made first if owed.
    const Cell &cell(int row, int col) const;
    // The cell for a change; it is marked for the next repaint.
    Cell &changeCell(int row, int col);
    void setText(int row, int col, const QString &text);
    // The same for a Latin-1 text; a cell whose text nobody shares takes it in place.
    void setText(int row, int col, QLatin1StringView text);
    // The cell shows `value` in the pattern `text` from now on; the text itself is made when
    // the cell is first read or painted. The same number in the same pattern changes nothing.
    void setNumber(int row, int col, double value, NumberText text);

    // How many times a cell's text or number changed: a cache of what the cells show can tell whether
    // anybody wrote since.
    quint64 textWrites() const { return m_textWrites; }

    FlexAlignment colAlignment(int col) const;
    void setColAlignment(int col, FlexAlignment alignment);
    // The alignment that a cell shows with: its own, else its column's.
    FlexAlignment effectiveAlignment(int row, int col) const;

    // Inserts a row at index with the TAB-separated texts of item; cells beyond Cols are dropped.
    void insertGridRow(int index, const QString &item);
    void removeGridRow(int index);
    // Empties every cell (texts, pictures and formats); the shape stays.
    void clearCells();

    bool redraw() const { return m_redraw; }
    // Off: changes are only collected. On: the collected changes are told at the next frame.
    void setRedraw(bool on);
    // Tells the views about every collected change now (tests and benchmarks call it
    // instead of waiting for the frame timer).
    void flushChanges();
    bool hasPendingChanges() const { return m_dirtyTop <= m_dirtyBottom; }

    void setBaseFont(const QFont &font);
    QFont cellFont(const Cell &cell) const;

    static Qt::Alignment toQtAlignment(FlexAlignment alignment, bool numericText);
    // Whether General alignment puts the text to the right: a number, grouped or not.
    static bool isNumericText(const QString &text);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    int gridRowOf(const QModelIndex &index) const { return index.row() + headerRows(); }

private:
    QVariant cellData(int row, int col, int role) const;
    void markDirty(int row, int col);
    void resetDirty();
    void checkCell(int row, int col) const;
    Cell &settled(int row, int col) const;
    void resizeStorage(int rows, int cols);

    int m_rows = 2;
    int m_cols = 2;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    // Set by setNumber: the cell's text is that of `number`, made only when somebody reads the
    // cell, so that cells out of view cost no text however often their number moves. Kept
    // beside the cells, column by column, so that a refresh of thousands of rows writes into
    // a small array.
    struct NumberCell
    {
        NumberText text = nullptr;
        double number = 0;
        bool owed = false; // the cell's text is not made yet
    };

    mutable std::vector<Cell> m_cells; // row-major, m_rows * m_cols; mutable for the owed texts
    mutable std::vector<std::vector<NumberCell>> m_numbers; // by column, then row
    std::vector<FlexAlignment> m_colAlignment;
    std::vector<int> m_dirtyFirstCol; // per row; -1 when the row is clean
    std::vector<int> m_dirtyLastCol;
    int m_dirtyTop = 1; // empty range when top > bottom
    int m_dirtyBottom = 0;
    bool m_redraw = true;
    quint64 m_textWrites = 0;
    QFont m_baseFont;
    QTimer m_frameTimer;
};
