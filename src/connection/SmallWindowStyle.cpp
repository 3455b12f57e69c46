#include "connection/SmallWindowStyle.h"

#include <QPalette>
#include <QWidget>

#include "platform/Form.h"

namespace {
int px(int twips)
{
    return qRound(twips / double(Form::TwipsPerPixel));
}
} // namespace

QRect SmallWindowStyle::twipsRect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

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
    control.setAutoFillBackground(true);
}

void SmallWindowStyle::setForeColor(QWidget &control, const QColor &colour)
{
    QPalette palette = control.palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    control.setPalette(palette);
}
