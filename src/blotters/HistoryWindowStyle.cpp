/*
 * Gives the two history windows a shared look: controls named and placed from twips rectangles,
 * bold Arial fonts, red label text and a grid shaped as designed.
 */
#include "blotters/HistoryWindowStyle.h"

#include <QLabel>
#include <QWidget>

#include "connection/SmallWindowStyle.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

namespace HistoryWindowStyle {

void place(QWidget *control, const QString &name, const TwipsRect &rect, const QFont &font)
{
    control->setObjectName(name);
    control->setGeometry(Twips::toPixels(rect.left, rect.top, rect.width, rect.height));
    // A default-constructed font means none was given, so the control keeps the font it inherits.
    if (font != QFont())
        control->setFont(font);
}

QFont captionFont()
{
    return SmallWindowStyle::arial(9, true);
}

QFont messageFont()
{
    return SmallWindowStyle::arial(9.75, true);
}

void showInRed(QLabel &label)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    label.setPalette(palette);
}

void setUpGrid(FlexGrid &grid, int columns)
{
    grid.setCols(columns);
    grid.setRows(2);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
}

} // namespace HistoryWindowStyle
