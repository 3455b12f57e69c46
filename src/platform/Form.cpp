/*
 * Runs a window that either lives inside an MDI area, wrapped in a FormFrame sub-window, or stands
 * alone as a dialog of the main window. host() picks whichever widget carries the window's
 * geometry, flags and visibility, and most methods act on it. attach() ties the form to its
 * registry and area and must come before the first Show. Show, Hide and SetFocus run load() first,
 * and load() calls Form_Load only once. Unload asks QueryUnload, runs Form_Unload, leaves the
 * registry, deletes the host later and ends any modal loop. With key preview on, Qt keys are
 * turned into key codes and a Shift mask for Form_KeyDown.
 */
#include "Form.h"

#include <algorithm>
#include <exception>

#include <QCloseEvent>
#include <QEventLoop>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "platform/EventGuard.h"
#include "platform/FormFrame.h"
#include "platform/FormRegistry.h"
#include "platform/PictureFile.h"
#include "platform/RuntimeError.h"

namespace {
// The size bits that setWindowState clears before it sets the new state, so other state bits such
// as the active flag are kept.
constexpr Qt::WindowStates SizeStates = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

// Border styles whose size is pinned by setWidth, setHeight and keepFixedSize; None counts as
// fixed.
bool isFixed(Form::FormBorderStyle style)
{
    return style == Form::FormBorderStyle::FixedSingle || style == Form::FormBorderStyle::FixedDialog
        || style == Form::FormBorderStyle::None;
}
} // namespace

Form::Form(const QString &name, Hosting hosting)
    : m_hosting(hosting)
{
    setObjectName(name);
    // Closing never deletes the form; only Unload's deleteLater does.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

Form::~Form()
{
    // Each link is cut so that no frame, modal loop or registry keeps a pointer to a destroyed
    // form; quitting the loop lets showModal's exec return.
    if (m_subWindow)
        m_subWindow->forgetForm();
    if (m_modalLoop)
        m_modalLoop->quit();
    if (m_registry)
        m_registry->forget(this);
}

QWidget *Form::host() const
{
    if (m_subWindow)
        return m_subWindow;
    return const_cast<Form *>(this);
}

QMdiSubWindow *Form::subWindow() const
{
    return m_subWindow;
}

void Form::attach(FormRegistry *registry, const QString &key, QMdiArea *area)
{
    m_registry = registry;
    m_key = key;
    // Without an area only the registry and key are kept, and the flags are not reapplied.
    if (!area)
        return;
    if (m_hosting == Hosting::MdiChild) {
        m_subWindow = new FormFrame(this);
        area->addSubWindow(m_subWindow);
        // The frame is not deleted on close either, and it stays hidden until Show.
        m_subWindow->setAttribute(Qt::WA_DeleteOnClose, false);
        m_subWindow->hide();
    } else {
        // A dialog of the main window: owned by it, still a window of its own.
        setParent(area->window(), Qt::Dialog);
    }
    // Flags come after the frame or parent is chosen, because applyFlags picks SubWindow, Dialog
    // or Window from them.
    applyFlags();
}

void Form::load()
{
    if (m_loaded)
        return;
    // Set before Form_Load, so a Show or Hide called from inside Form_Load does not run it a
    // second time.
    m_loaded = true;
    Form_Load();
}

void Form::Show(ShowMode mode)
{
    load();
    QWidget *frame = host();
    // The attribute is set only for this show and is cleared again at the end, so later shows
    // activate as usual.
    frame->setAttribute(Qt::WA_ShowWithoutActivating, mode == ShowMode::NoActivate);
    if (m_subWindow) {
        // Showing the form inside its frame already activates the frame, so look first.
        QMdiArea *area = m_subWindow->mdiArea();
        QMdiSubWindow *wasActive = area ? area->activeSubWindow() : nullptr;
        // keepInsideArea runs only on the first show, so a window the user later drags partly out
        // stays where it is.
        if (!m_shownInArea) {
            m_shownInArea = true;
            keepInsideArea();
        }
        QWidget::show();
        m_subWindow->show();
        m_subWindow->raise();
        // When no sub-window was active before, wasActive is null and the area ends with none
        // active.
        if (area && mode == ShowMode::Activate)
            area->setActiveSubWindow(m_subWindow);
        else if (area && wasActive != m_subWindow)
            area->setActiveSubWindow(wasActive); // the area activates a window it shows
    } else {
        show();
        raise();
        if (mode == ShowMode::Activate)
            activateWindow();
    }
    frame->setAttribute(Qt::WA_ShowWithoutActivating, false);
}

// The area placed the frame when it was added, at the size it had before its load; a window
// that then took a larger size could open hanging over the area's edge, its buttons out of
// reach. Where the window chose no place itself, it is moved back inside on its first show.
void Form::keepInsideArea()
{
    const QMdiArea *area = m_subWindow->mdiArea();
    if (!area)
        return;
    const QSize room = area->viewport()->size();
    // Example: at 500, length 400, room 800 gives 900 > 800, so the frame moves to 400. A frame
    // longer than the room goes to 0, which keeps its top-left corner reachable.
    const auto inside = [](int at, int length, int roomLength) {
        return at + length > roomLength ? std::max(0, roomLength - length) : at;
    };
    QPoint place = m_subWindow->pos();
    // A valid shadow means the form set Left (or Top) itself, so that coordinate is left alone.
    if (!m_left.valid)
        place.setX(inside(place.x(), m_subWindow->width(), room.width()));
    if (!m_top.valid)
        place.setY(inside(place.y(), m_subWindow->height(), room.height()));
    m_subWindow->move(place);
}

void Form::Hide()
{
    load();
    host()->hide();
}

bool Form::Unload(UnloadMode mode)
{
    // A second Unload during Form_Unload returns false instead of unloading twice.
    if (m_unloading)
        return false;
    bool cancel = false;
    // The default QueryUnload never cancels.
    QueryUnload(cancel, mode);
    if (cancel)
        return false;
    // Set before Form_Unload, so closeEvent accepts the close that hiding may bring and hostEvent
    // calls no Form_Resize.
    m_unloading = true;
    std::exception_ptr error;
    try {
        Form_Unload();
    } catch (...) {
        error = std::current_exception();
    }
    // The window goes even when its unload failed, so the application never keeps half a window.
    if (m_registry)
        m_registry->forget(this);
    m_registry = nullptr;
    QWidget *frame = host();
    frame->hide();
    // For an MDI child the host is the frame, and the form goes with it.
    frame->deleteLater();
    if (m_modalLoop)
        m_modalLoop->quit();
    // The error reaches the caller only after the window is gone.
    if (error)
        std::rethrow_exception(error);
    return true;
}

void Form::QueryUnload(bool &cancel, UnloadMode mode)
{
    Q_UNUSED(cancel);
    Q_UNUSED(mode);
}

void Form::Form_KeyDown(int &KeyCode, int Shift)
{
    Q_UNUSED(KeyCode);
    Q_UNUSED(Shift);
}

void Form::setKeyPreview(bool on)
{
    m_keyPreview = on;
    if (!on)
        return;
    // Only controls that exist at this call get the filter. Turning preview off leaves the filters
    // in place, and eventFilter checks m_keyPreview.
    const QList<QWidget *> controls = findChildren<QWidget *>();
    for (QWidget *control : controls)
        control->installEventFilter(this);
}

bool Form::previewKey(QEvent *event)
{
    auto *key = static_cast<QKeyEvent *>(event);
    // Accepting the override for F1 to F35 makes Qt deliver the key as a KeyPress instead of
    // firing a shortcut; other keys go on to shortcuts.
    if (event->type() == QEvent::ShortcutOverride) {
        const bool functionKey = key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35;
        if (functionKey)
            event->accept();
        return functionKey;
    }
    // The handler may set KeyCode to 0, which swallows the key (true stops the event).
    int KeyCode = keyCodeOf(*key);
    const int Shift = shiftOf(*key);
    guardEvent(OwnerKind::Form, name(), QStringLiteral("Form_KeyDown"), [&] { Form_KeyDown(KeyCode, Shift); });
    return KeyCode == 0;
}

int Form::keyCodeOf(const QKeyEvent &event)
{
    const int key = event.key();
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    // Example: F1 gives 112 and F5 gives 116. F25 to F35 fall through to the default and keep
    // their Qt codes.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    // Example: keypad 7 gives 103; the same key off the keypad gives 55.
    if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9)
        return 96 + (key - Qt::Key_0);
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return key; // the same codes as ASCII
    if (keypad) {
        switch (key) {
        case Qt::Key_Asterisk:
            return 106;
        case Qt::Key_Plus:
            return 107;
        case Qt::Key_Minus:
            return 109;
        case Qt::Key_Period:
            return 110;
        case Qt::Key_Slash:
            return 111;
        default:
            break;
        }
    }
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        // Keys not listed keep their Qt key value.
        return key;
    }
}

int Form::shiftOf(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // Example: Ctrl+Shift gives 3, and Alt alone gives 4.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
        | (modifiers & Qt::AltModifier ? 4 : 0);
}

void Form::SetFocus()
{
    load();
    if (m_subWindow && m_subWindow->mdiArea())
        m_subWindow->mdiArea()->setActiveSubWindow(m_subWindow);
    else
        activateWindow();
    // Focus goes to the first child, in findChildren order, that takes tab focus and is enabled
    // and visible; without one, the form takes it.
    const QList<QWidget *> controls = findChildren<QWidget *>();
    for (QWidget *control : controls) {
        if ((control->focusPolicy() & Qt::TabFocus) && control->isEnabled() && control->isVisibleTo(this)) {
            control->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    setFocus(Qt::OtherFocusReason);
}

void Form::showModal()
{
    if (m_subWindow)
        throw RuntimeError(RuntimeError::Kind::InvalidState, QStringLiteral("An MDI child cannot be modal"));
    load();
    // Qt applies a modality change only when the window is shown again, so a visible form is
    // hidden first.
    if (isVisible())
        hide();
    setWindowModality(Qt::ApplicationModal);
    Show();
    // Unload's deleteLater can destroy the form while the loop runs, so members are touched
    // afterwards only while self is set.
    QPointer<Form> self(this);
    QEventLoop loop;
    m_modalLoop = &loop;
    // If Show left the form hidden, no loop runs. Otherwise Unload, a Hide event or the destructor
    // ends it.
    if (isVisible())
        loop.exec();
    if (self) {
        m_modalLoop = nullptr;
        setWindowModality(Qt::NonModal);
    }
}

bool Form::Visible() const
{
    // Reads the host's own hidden flag, so a form inside a hidden or minimised parent still counts
    // as visible.
    return !host()->isHidden();
}

int Form::readTwips(const TwipsShadow &shadow, int pixels) const
{
    // The twips last set are returned while the pixel value is unchanged, so a value set reads
    // back exactly; after any other move or resize they are derived from pixels.
    return shadow.valid && shadow.pixels == pixels ? shadow.twips : Twips::fromPixels(pixels);
}

void Form::setShadowed(TwipsShadow &shadow, int twips)
{
    shadow = {twips, Twips::toPixels(twips), true};
}

int Form::Left() const
{
    return readTwips(m_left, host()->x());
}

int Form::Top() const
{
    return readTwips(m_top, host()->y());
}

int Form::Width() const
{
    return readTwips(m_width, host()->width());
}

int Form::Height() const
{
    return readTwips(m_height, host()->height());
}

void Form::setLeft(int twips)
{
    setShadowed(m_left, twips);
    host()->move(m_left.pixels, host()->y());
}

void Form::setTop(int twips)
{
    setShadowed(m_top, twips);
    host()->move(host()->x(), m_top.pixels);
}

void Form::setWidth(int twips)
{
    setShadowed(m_width, twips);
    QWidget *frame = host();
    // Fixed styles pin the size so that the user cannot resize; other styles take a plain resize.
    if (isFixed(m_borderStyle))
        frame->setFixedWidth(m_width.pixels);
    else
        frame->resize(m_width.pixels, frame->height());
}

void Form::setHeight(int twips)
{
    setShadowed(m_height, twips);
    QWidget *frame = host();
    if (isFixed(m_borderStyle))
        frame->setFixedHeight(m_height.pixels);
    else
        frame->resize(frame->width(), m_height.pixels);
}

QRect Form::normalGeometry() const
{
    // While minimised or maximised, the last normal geometry recorded by hostEvent or
    // setWindowState is returned; without one, the current geometry.
    if (WindowState() == FormWindowState::Normal || !m_normalGeometry.isValid())
        return host()->geometry();
    return m_normalGeometry;
}

QString Form::Caption() const
{
    return windowTitle();
}

void Form::setCaption(const QString &caption)
{
    setWindowTitle(caption);
    if (m_subWindow)
        m_subWindow->setWindowTitle(caption);
}

void Form::setIconFromFile(const QString &path)
{
    const QImage image = PictureFile::read(path);
    QIcon icon(path);
    // When the icon from the path is null, the image PictureFile read is used instead.
    if (icon.isNull())
        icon = QIcon(QPixmap::fromImage(image));
    setWindowIcon(icon);
    if (m_subWindow)
        m_subWindow->setWindowIcon(icon);
}

void Form::setCloseButtonEnabled(bool enabled)
{
    // closeEvent also reads m_closeEnabled, so a greyed close box ignores the close as well.
    m_closeEnabled = enabled;
    applyFlags();
    if (!m_subWindow || !m_subWindow->systemMenu())
        return;
    // The sub-window's menu has no stable name for its Close entry; it is the one with the close shortcut.
    const QList<QAction *> actions = m_subWindow->systemMenu()->actions();
    for (QAction *action : actions) {
        if (action->shortcut() == QKeySequence(QKeySequence::Close))
            action->setEnabled(enabled);
    }
}

void Form::setBorderStyle(FormBorderStyle style)
{
    m_borderStyle = style;
    applyFlags();
    // Called after the flags, so the new style's size limits apply to the host as it now stands.
    keepFixedSize();
}

void Form::setControlBox(bool on)
{
    m_controlBox = on;
    applyFlags();
}

void Form::setMinButton(bool on)
{
    m_minButton = on;
    applyFlags();
}

void Form::setMaxButton(bool on)
{
    m_maxButton = on;
    applyFlags();
}

void Form::keepFixedSize()
{
    QWidget *frame = host();
    if (isFixed(m_borderStyle)) {
        // Pins the current size; a sizable style removes both limits again.
        frame->setFixedSize(frame->size());
    } else {
        frame->setMinimumSize(0, 0);
        frame->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void Form::applyFlags()
{
    Qt::WindowFlags flags;
    if (m_subWindow)
        flags = Qt::SubWindow;
    else if (parentWidget())
        flags = Qt::Dialog;
    else
        flags = Qt::Window;
    // No border: no title bar or buttons at all. Otherwise buttons come only with the control box.
    if (m_borderStyle == FormBorderStyle::None) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (m_controlBox) {
            flags |= Qt::WindowSystemMenuHint;
            if (m_minButton)
                flags |= Qt::WindowMinimizeButtonHint;
            if (m_maxButton)
                flags |= Qt::WindowMaximizeButtonHint;
            if (m_closeEnabled)
                flags |= Qt::WindowCloseButtonHint;
        }
    }
    QWidget *frame = host();
    // Same flags: return early so the window is not hidden and shown for nothing.
    if (frame->windowFlags() == flags)
        return;
    // Changing the flags of a window hides it; it comes back as it was.
    const bool wasShown = !frame->isHidden();
    frame->setWindowFlags(flags);
    if (wasShown)
        frame->show();
}

Form::FormWindowState Form::WindowState() const
{
    const Qt::WindowStates state = host()->windowState();
    if (state & Qt::WindowMinimized)
        return FormWindowState::Minimized;
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return FormWindowState::Maximized;
    return FormWindowState::Normal;
}

void Form::setWindowState(FormWindowState state)
{
    QWidget *frame = host();
    // Recorded while still normal, so normalGeometry() can return it once minimised or maximised.
    if (WindowState() == FormWindowState::Normal)
        m_normalGeometry = frame->geometry();
    // Example: going from maximised to minimised clears the maximised bit and sets only the
    // minimised one.
    Qt::WindowStates qtState = frame->windowState() & ~SizeStates;
    if (state == FormWindowState::Minimized)
        qtState |= Qt::WindowMinimized;
    else if (state == FormWindowState::Maximized)
        qtState |= Qt::WindowMaximized;
    frame->setWindowState(qtState);
}

bool Form::event(QEvent *event)
{
    const bool keyEvent = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    // A key of a control was previewed by the filter already, before it came up to the window.
    QWidget *focused = focusWidget();
    // A key whose focus widget is a child has already gone through eventFilter; this test keeps
    // Form_KeyDown from running twice for it.
    const bool ownKey = !focused || focused == this || !isAncestorOf(focused);
    if (m_keyPreview && keyEvent && ownKey && previewKey(event))
        return true;
    // Only a form that is its own window tracks its events here. After its frame is gone the form
    // has no sub-window, and m_frameGone stops it from being treated as a window.
    if (!m_subWindow && !m_frameGone)
        hostEvent(event);
    return QWidget::event(event);
}

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    const bool keyEvent = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (m_keyPreview && keyEvent && previewKey(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void Form::frameGone()
{
    // The frame is being destroyed and this form with it: nothing of the frame is read again.
    m_subWindow = nullptr;
    m_frameGone = true;
}

void Form::hostEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
        // Only genuine normal places arrive in the normal state; a sub-window passes through
        // passing states while it minimises or maximises, but sends no move or resize then.
        if (WindowState() == FormWindowState::Normal)
            m_normalGeometry = host()->geometry();
        break;
    case QEvent::Resize:
        if (WindowState() == FormWindowState::Normal)
            m_normalGeometry = host()->geometry();
        // Form_Resize runs only between load and unload, so resizes during construction or
        // teardown reach no handler.
        if (m_loaded && !m_unloading)
            guardEvent(OwnerKind::Form, name(), QStringLiteral("Form_Resize"), [this] { Form_Resize(); });
        break;
    case QEvent::Hide:
        // Hiding a modal form ends its loop, so showModal returns.
        if (m_modalLoop)
            m_modalLoop->quit();
        break;
    default:
        break;
    }
}

void Form::closeEvent(QCloseEvent *event)
{
    // A close during Unload is accepted, and the window goes as Unload intends.
    if (m_unloading) {
        event->accept();
        return;
    }
    // The window's own close box unloads it, unless the close box is greyed.
    event->ignore();
    if (!m_closeEnabled)
        return;
    guardEvent(OwnerKind::Form, name(), QStringLiteral("Form_Unload"), [this] { Unload(UnloadMode::FormControlMenu); });
}
