#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class FlexGrid;
class QLabel;
class QWidget;

// The controls that the two history windows share in look: their place in twips, the fonts
// of the date frame, the red message line and the grid as designed.
namespace HistoryWindowStyle {

struct TwipsRect
{
    int left;
    int top;
    int width;
    int height;
};

// Names the control and sets its place, in twips of its parent; a font when given.
void place(QWidget *control, const QString &name, const TwipsRect &rect, const QFont &font = QFont());
// Arial 9 bold: the labels and the Search button.
QFont captionFont();
// Arial 9.75 bold: the trade search's message line.
QFont messageFont();
void showInRed(QLabel &label);
// The heading row and the blank last row, one fixed row, no fixed column.
void setUpGrid(FlexGrid &grid, int columns);

} // namespace HistoryWindowStyle
