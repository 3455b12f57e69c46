#pragma once

#include <QEventLoop>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

#include "platform/Twips.h"

class QKeyEvent;
class QMdiArea;
class FormFrame;
class FormRegistry;

// The base of every window of the application. A form is an MDI child of the main window's
// QMdiArea (or a top-level window when asked, or when there is no MDI host) with the
// original life cycle: created and loaded hidden on first touch (FormRegistry), shown,
// hidden (stays loaded) and unloaded (its widgets are destroyed).
//
// Places and sizes are in twips of the outer window, 15 per pixel. Each keeps a twips
// shadow, so an unmoved window reads back exactly the twips it was given (4507 -> 300 px
// -> 4507) while a moved one reads its new place.
class Form : public QWidget
{
    Q_OBJECT

public:
    static constexpr int TwipsPerPixel = Twips::PerPixel;

    enum class Hosting { MdiChild, TopLevel };
    enum class ShowMode { Activate, NoActivate };
    enum class FormWindowState { Normal = 0, Minimized = 1, Maximized = 2 };
    enum class UnloadMode { FormControlMenu = 0, FormCode = 1, MdiFormUnloading = 4 };
    enum class FormBorderStyle { None = 0, FixedSingle = 1, Sizable = 2, FixedDialog = 3 };

    // name: the window's name in the system ("frmPriceFeed"), also its objectName.
    explicit Form(const QString &name, Hosting hosting = Hosting::MdiChild);
    ~Form() override;

    QString name() const { return objectName(); }
    // The instance key of a window class with several instances; empty otherwise.
    QString key() const { return m_key; }
    FormRegistry *registry() const { return m_registry; }
    Hosting hosting() const { return m_hosting; }
    // The window that carries the frame: the MDI sub-window, or the form itself.
    QWidget *host() const;
    QMdiSubWindow *subWindow() const;

    bool isFormLoaded() const { return m_loaded; }
    // Runs Form_Load once; the registry calls it on first touch. Errors reach the caller.
    void load();
    // Shows the window modeless and brings it to the front.
    void Show(ShowMode mode = ShowMode::Activate);
    void Hide();
    // Runs QueryUnload and Form_Unload, then destroys the window's widgets (deferred, so a
    // window may unload itself from its own event). False when QueryUnload cancelled.
    bool Unload(UnloadMode mode = UnloadMode::FormCode);
    // Shows the window application-modal and returns when it is hidden or unloaded.
    // Only for top-level forms; an MDI child raises RuntimeError(InvalidState).
    void showModal();
    bool Visible() const;

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setLeft(int twips);
    void setTop(int twips);
    void setWidth(int twips);
    void setHeight(int twips);
    // The outer geometry in pixels that the window has, or last had, in its normal state.
    QRect normalGeometry() const;

    QString Caption() const;
    void setCaption(const QString &caption);
    // Raises RuntimeError(Io) when the file is missing or not a picture; the icon stays.
    void setIconFromFile(const QString &path);

    // Disabled: the close box is greyed where Qt can do it and close requests are ignored.
    void setCloseButtonEnabled(bool enabled);
    bool isCloseButtonEnabled() const { return m_closeEnabled; }

    void setBorderStyle(FormBorderStyle style);
    FormBorderStyle BorderStyle() const { return m_borderStyle; }
    void setControlBox(bool on);
    void setMinButton(bool on);
    void setMaxButton(bool on);

    // Key preview: the window sees every key press of its controls first, through
    // Form_KeyDown. Function keys then reach it before any shortcut of the frame.
    void setKeyPreview(bool on);
    bool KeyPreview() const { return m_keyPreview; }
    // Activates the window and gives the keyboard focus to its first control that takes it.
    void SetFocus();

    // The system's key code of a key press (F1 = 112, Delete = 46, keypad / = 111, A = 65);
    // a key the system has no code for keeps Qt's (above 255). The Shift mask: 1 Shift,
    // 2 Ctrl, 4 Alt.
    static int keyCodeOf(const QKeyEvent &event);
    static int shiftOf(const QKeyEvent &event);

    FormWindowState WindowState() const;
    void setWindowState(FormWindowState state);

protected:
    // Life-cycle hooks with the system's names.
    virtual void Form_Load() { }
    virtual void Form_Unload() { }
    virtual void Form_Resize() { }
    virtual void QueryUnload(bool &cancel, UnloadMode mode);
    // With key preview on: a key press of the window or any of its controls. Setting KeyCode
    // to 0 cancels the key, so no control receives it.
    virtual void Form_KeyDown(int &KeyCode, int Shift);

    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Shown and hidden only through Show, Hide and Unload, so no caller skips the load and
    // unload cycle.
    using QWidget::hide;
    using QWidget::setHidden;
    using QWidget::setVisible;
    using QWidget::show;
    using QWidget::showFullScreen;
    using QWidget::showMaximized;
    using QWidget::showMinimized;
    using QWidget::showNormal;

    friend class FormRegistry;
    friend class FormFrame;

    struct TwipsShadow
    {
        int twips = 0;
        int pixels = 0;
        bool valid = false;
    };

    void attach(FormRegistry *registry, const QString &key, QMdiArea *area);
    int readTwips(const TwipsShadow &shadow, int pixels) const;
    void applyFlags();
    void keepInsideArea();
    void keepFixedSize();
    void hostEvent(QEvent *event);
    void frameGone();
    void setShadowed(TwipsShadow &shadow, int twips);
    bool previewKey(QEvent *event);

    QString m_key;
    FormRegistry *m_registry = nullptr; // not owned; the registry clears it when it goes first
    Hosting m_hosting;
    FormFrame *m_subWindow = nullptr; // owned by the MDI area; it owns this form and clears this when it goes
    bool m_frameGone = false;
    TwipsShadow m_left;
    TwipsShadow m_top;
    TwipsShadow m_width;
    TwipsShadow m_height;
    QRect m_normalGeometry;
    QPointer<QEventLoop> m_modalLoop;
    FormBorderStyle m_borderStyle = FormBorderStyle::Sizable;
    bool m_controlBox = true;
    bool m_minButton = true;
    bool m_maxButton = true;
    bool m_closeEnabled = true;
    bool m_loaded = false;
    bool m_unloading = false;
    bool m_keyPreview = false;
    bool m_shownInArea = false;
};
