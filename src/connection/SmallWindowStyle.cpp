/*
 * Builds Arial fonts and recolours widgets by editing a copy of each widget's palette and setting
 * it back.
 */
#include "connection/SmallWindowStyle.h"

#include <QPalette>
#include <QWidget>

QFont SmallWindowStyle::arial(double pointSize, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

void SmallWindowStyle::setBackColor(QWidget &control, const QColor &colour)
{
    QPalette palette = control.palette();
    palette.setColor(QPalette::Button, colour);
    palette.setColor(QPalette::Window, colour);
    control.setPalette(palette);
    // Without auto-fill a plain widget does not paint its Window colour, so a label's ground would
    // not change.
    control.setAutoFillBackground(true);
}

void SmallWindowStyle::setForeColor(QWidget &control, const QColor &colour)
{
    QPalette palette = control.palette();
    // Both roles are set so that a label's text and a button's text follow the same colour.
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    control.setPalette(palette);
}
