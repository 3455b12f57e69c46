#pragma once

#include <QMdiSubWindow>

class Form;

// The MDI frame of a form (which it owns). It hands its own events to the form, and the two
// tell each other when they go, so that no event of one reaches the other half-destroyed.
// A form whose close box is disabled gets the box drawn greyed, as the style draws it anyway.
class FormFrame : public QMdiSubWindow
{
    Q_OBJECT

public:
    explicit FormFrame(Form *form);
    ~FormFrame() override;

    void forgetForm() { m_form = nullptr; }
    // The close box in frame coordinates; empty when the frame draws none.
    QRect closeBoxRect() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Form *m_form; // owned by the frame, as its widget
};
