#pragma once

#include <QProxyStyle>

class QWidget;

// The application's style with the narrow paddings of the system's controls: a heading cell
// and a tab spend a few pixels on their margins, not a dozen, so the texts fit the widths that
// the windows give in twips.
class CompactStyle : public QProxyStyle
{
    Q_OBJECT

public:
    CompactStyle();

    // Gives the widget a compact style of its own, owned by the widget.
    static void applyTo(QWidget &widget);

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override;

    // The margin each side of a heading's text and the room each side of a tab's caption.
    static constexpr int HeadingMargin = 1;
    static constexpr int TabSpace = 4;
};
