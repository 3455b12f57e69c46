/*
 * Builds the position-change reminder: a yellow window with large red word-wrapped text and an OK
 * button, laid out in twips. Form_Load, inside an error trap, sets the caption, size, position,
 * button text and icon. OK only hides the window, so it stays loaded and keeps its text.
 */
#include "connection/frmWarning.h"

#include <QPushButton>

#include "connection/SmallWindowStyle.h"
#include "core/Global.h"
#include "core/ProgramIcon.h"
#include "platform/EventGuard.h"
#include "platform/NamedControl.h"
#include "platform/PlainLabel.h"
#include "platform/Twips.h"

namespace {
const QString kFormName = QStringLiteral("frmWarning");
} // namespace

frmWarning::frmWarning()
    : Form(kFormName)
    , lblWaring(new PlainLabel(this))
    , btnOK(new QPushButton(this))
{
    SmallWindowStyle::setBackColor(*this, QColor(255, 255, 0));

    lblWaring->setObjectName(QStringLiteral("lblWaring"));
    lblWaring->setGeometry(Twips::toPixels(0, 0, 5535, 1815));
    lblWaring->setFont(SmallWindowStyle::arial(18, true));
    lblWaring->setWordWrap(true);
    lblWaring->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SmallWindowStyle::setForeColor(*lblWaring, QColor(255, 0, 0));

    btnOK->setObjectName(QStringLiteral("btnOK"));
    // The button runs from -120 to 5655, past both edges of the 5535-wide label.
    btnOK->setGeometry(Twips::toPixels(-120, 1800, 5775, 255));
    btnOK->setFont(SmallWindowStyle::arial(8.25, false));
    // No error trap of its own: the guard only keeps an error from crossing the event loop.
    connectGuarded(
        btnOK, &QPushButton::clicked, this, kFormName, QStringLiteral("btnOK_Click"), &frmWarning::btnOK_Click);
}

void frmWarning::Form_Load()
{
    trapErrors(OwnerKind::Form, kFormName, QStringLiteral("Form_Load"), [this] {
        setCaption(G_ReturnWords(QStringLiteral("G180")));
        setWidth(5625);
        setHeight(2400);
        // 2295 is the shared message window's height, so this window starts right under it.
        setTop(2295);
        setLeft(0);
        btnOK->setText(G_ReturnWords(QStringLiteral("A045")));
        SmallWindowStyle::paintOrange(*btnOK);
        // Last, so a missing icon leaves the window otherwise ready.
        setIconFromFile(ProgramIcon::file());
    });
}

void frmWarning::btnOK_Click()
{
    // Hide rather than Unload keeps the window and its text loaded for the next reminder.
    Hide();
}
