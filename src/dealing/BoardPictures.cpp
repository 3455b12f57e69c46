/*
 * Supplies the price board's plate and arrow pictures by number. picture takes them from the main
 * window's ButtonImageList when a main window exists, and otherwise from an ImageList drawn here
 * on first use and kept. drawn paints each picture into a transparent pixmap with antialiasing,
 * and any number other than the four constants gives a null pixmap.
 */
#include "dealing/BoardPictures.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QPolygon>

#include "connection/frmMain.h"
#include "platform/ImageList.h"

namespace {

QPixmap plate(const QColor &color)
{
    QPixmap pixmap(59, 18);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(color.darker(140));
    painter.setBrush(color);
    // The half-pixel offset centres the one-pixel pen on whole pixels, so the border stays sharp
    // inside the 59 x 18 pixmap.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 58, 17), 4, 4);
    return pixmap;
}

QPixmap arrow(const QColor &color, bool up)
{
    QPixmap pixmap(15, 17);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // Up puts the point at (7, 1) with the shaft below it over rows 8 to 15; down puts the point
    // at (7, 16) with the shaft above it over rows 1 to 8.
    const QPolygon head = up ? QPolygon({QPoint(7, 1), QPoint(14, 8), QPoint(0, 8)})
                             : QPolygon({QPoint(7, 16), QPoint(14, 9), QPoint(0, 9)});
    painter.drawPolygon(head);
    painter.drawRect(up ? QRect(4, 8, 7, 8) : QRect(4, 1, 7, 8));
    return pixmap;
}

// For a board without a main window (unit tests), drawn here once and kept.
ImageList &drawnPictures()
{
    // Owned by the application object, so the pictures go before the window system does.
    static QPointer<ImageList> list;
    if (!list) {
        list = new ImageList(QCoreApplication::instance());
        // Every number from 1 to FallArrow is added in order, so numbers 1 and 2 go in as null
        // pixmaps.
        for (int number = 1; number <= BoardPictures::FallArrow; ++number)
            list->add(BoardPictures::drawn(number)); // 1 and 2 are the open-position blotter's
    }
    return *list;
}

} // namespace

QPixmap BoardPictures::drawn(int number)
{
    switch (number) {
    case SuspendedPlate:
        return plate(QColor(220, 40, 40));
    case ActivePlate:
        return plate(QColor(0, 128, 128));
    case RiseArrow:
        return arrow(QColor(0, 160, 0), true);
    case FallArrow:
        return arrow(QColor(220, 0, 0), false);
    default:
        return QPixmap();
    }
}

QPixmap BoardPictures::picture(int number)
{
    if (const frmMain *main = frmMain::instance())
        return main->ButtonImageList->picture(number);
    return drawnPictures().picture(number);
}
