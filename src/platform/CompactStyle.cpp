/*
 * Narrows heading margins and tab spacing on top of the application's own style, leaving every
 * other metric to it.
 */
#include "platform/CompactStyle.h"

#include <QApplication>
#include <QWidget>

// On the application's own style, whichever it is.
CompactStyle::CompactStyle()
    : QProxyStyle(QApplication::style()->name())
{ }

void CompactStyle::applyTo(QWidget &widget)
{
    auto *style = new CompactStyle;
    // Parenting the style to the widget deletes it with the widget, since QWidget::setStyle does
    // not take ownership.
    style->setParent(&widget);
    widget.setStyle(style);
}

int CompactStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    case PM_HeaderMargin:
        return HeadingMargin;
    case PM_TabBarTabHSpace:
        // The metric covers both sides of the caption, so 2 * 4 gives 8 pixels in all.
        return 2 * TabSpace;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}
