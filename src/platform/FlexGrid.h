#pragma once

#include <vector>

#include <QTableView>

#include "platform/FlexGridModel.h"
#include "platform/Twips.h"

// A grid of text cells as the application's windows use it: row 0 is the heading row and a
// real row index, cells are addressed by (row, column), and the Cell* properties apply to
// the current cell (Row, Col). Sizes are in twips (15 per pixel).
//
// Writes are cheap: the model collects them and the view repaints once per frame (see
// FlexGridModel). Out-of-range rows or columns raise RuntimeError(InvalidArgument).
class FlexGrid : public QTableView
{
    Q_OBJECT

public:
    static constexpr int TwipsPerPixel = Twips::PerPixel;

    explicit FlexGrid(QWidget *parent = nullptr);

    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);
    int FixedRows() const;
    void setFixedRows(int rows);
    int FixedCols() const;
    void setFixedCols(int cols);

    QString TextMatrix(int row, int col) const;
    // The text is kept up to its first NUL.
    void setTextMatrix(int row, int col, const QString &text);
    void setTextMatrix(int row, int col, QLatin1StringView text);
    // The cell shows the number in that pattern; its text is made only when it is read or
    // painted (see FlexGridModel::setNumber).
    void setNumberMatrix(int row, int col, double value, FlexGridModel::NumberText text);

    // The current cell, through which the Cell* properties and Text work.
    int Row() const { return m_row; }
    void setRow(int row);
    int Col() const { return m_col; }
    void setCol(int col);
    QString Text() const;
    void setText(const QString &text);

    QColor CellBackColor() const;
    void setCellBackColor(const QColor &color);
    QColor CellForeColor() const;
    void setCellForeColor(const QColor &color);
    bool CellFontBold() const;
    void setCellFontBold(bool bold);
    double CellFontSize() const;
    void setCellFontSize(double points);
    FlexAlignment CellAlignment() const;
    void setCellAlignment(FlexAlignment alignment);
    QPixmap CellPicture() const;
    void setCellPicture(const QPixmap &picture); // a null pixmap removes the picture
    FlexAlignment CellPictureAlignment() const;
    void setCellPictureAlignment(FlexAlignment alignment);
    FlexPictureLayout CellPictureLayout() const;
    void setCellPictureLayout(FlexPictureLayout layout);

    // Width in twips; 0 hides the column (its cells are still kept and written).
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    FlexAlignment ColAlignment(int col) const;
    void setColAlignment(int col, FlexAlignment alignment);

    // Inserts a row at index (appends when index is -1); TABs in item separate its cells.
    void AddItem(const QString &item, int index = -1);
    void RemoveItem(int index);
    // Empties every cell's text, picture and format; Rows and Cols stay.
    void Clear();

    bool Redraw() const;
    // false suspends repainting; true repaints once with every change made meanwhile (at the
    // next frame, or at once when the event loop ran while repainting was off).
    void setRedraw(bool on);

    // The cell under the mouse pointer at the last mouse event (row 0 is the heading row).
    int MouseRow() const { return m_mouseRow; }
    int MouseCol() const { return m_mouseCol; }

    FlexGridModel *cellModel() const { return m_model; }
    // Tells the view about collected changes now, without waiting for the frame timer.
    void flushChanges();

signals:
    void Click();
    // Preceded by the Click of its first press.
    void DblClick();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct ColumnWidth
    {
        int twips = -1; // -1: never set
        int pixels = 0;
    };

    const FlexGridModel::Cell &currentCell() const;
    FlexGridModel::Cell &changeCurrentCell();
    void trackMouse(int gridRow, int col);
    void trackViewportMouse(const QPoint &pos);
    void pressed();
    void released();
    void doubleClicked();
    void emitGuarded(void (FlexGrid::*signal)(), const char *event);
    void applyFont();
    void holdPaintingWhileRedrawOff();

    FlexGridModel *m_model;
    std::vector<ColumnWidth> m_colWidths;
    int m_row = 1;
    int m_col = 1;
    int m_mouseRow = 0;
    int m_mouseCol = 0;
    bool m_pressPending = false;
    bool m_paintingHeld = false; // updates disabled because the event loop ran with Redraw off
};
