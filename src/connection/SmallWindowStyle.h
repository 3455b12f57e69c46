#pragma once

#include <QColor>
#include <QFont>

class QWidget;

// The fonts and colours shared by the small message windows.
class SmallWindowStyle
{
public:
    static QFont arial(double pointSize, bool bold);
    static QColor orange() { return QColor(255, 128, 0); }
    // The back colour of a control (a button face, a label's ground).
    static void setBackColor(QWidget &control, const QColor &colour);
    static void setForeColor(QWidget &control, const QColor &colour);
    static void paintOrange(QWidget &button) { setBackColor(button, orange()); }
};
