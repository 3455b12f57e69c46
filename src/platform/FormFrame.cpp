/*
 * Wraps a form as an MDI sub-window. Every frame event goes to the form's hostEvent before the
 * sub-window handles it. On destruction the frame tells the form through frameGone, unless
 * forgetForm cleared the pointer first. When a form's close box is disabled, paintEvent lays a
 * translucent wash of the frame colour over the style's close button.
 */
#include "platform/FormFrame.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include "platform/Form.h"

FormFrame::FormFrame(Form *form)
    : m_form(form)
{
    setWidget(form);
}

FormFrame::~FormFrame()
{
    if (m_form)
        m_form->frameGone();
}

QRect FormFrame::closeBoxRect() const
{
    // Without the system-menu hint, or with a frameless frame, the style draws no close box, so
    // the empty rect makes paintEvent skip the wash.
    if (!(windowFlags() & Qt::WindowSystemMenuHint) || (windowFlags() & Qt::FramelessWindowHint))
        return QRect();
    QStyleOptionTitleBar option;
    option.initFrom(this);
    option.titleBarFlags = windowFlags();
    option.titleBarState = int(windowState());
    option.subControls = QStyle::SC_TitleBarCloseButton;
    // The rect covers only the title bar strip, full frame width by the style's title bar height,
    // so subControlRect returns the button in frame coordinates.
    option.rect = QRect(0, 0, width(), style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, this));
    return style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, this);
}

bool FormFrame::event(QEvent *event)
{
    if (m_form)
        m_form->hostEvent(event);
    return QMdiSubWindow::event(event);
}

void FormFrame::paintEvent(QPaintEvent *event)
{
    QMdiSubWindow::paintEvent(event);
    if (!m_form || m_form->isCloseButtonEnabled() || isMinimized())
        return;
    const QRect box = closeBoxRect();
    if (box.isEmpty())
        return;
    // Washed out with the frame's own colour: the box reads as disabled.
    QColor wash = palette().color(QPalette::Window);
    wash.setAlpha(170);
    QPainter painter(this);
    painter.fillRect(box, wash);
}
