/*
 * The change-password window. The constructor places its labels, three password boxes and two
 * buttons from twips rectangles. Form_Load fixes the border and size and sets every caption from
 * word codes. OK passes the whole form to CAction::Act_CheckPassword. Cancel unloads it.
 */
#include "connection/frmChangePassword.h"

#include <QLineEdit>
#include <QPushButton>

#include "app/CAction.h"
#include "connection/SmallWindowStyle.h"
#include "core/Global.h"
#include "core/ProgramIcon.h"
#include "platform/EventGuard.h"
#include "platform/NamedControl.h"
#include "platform/PlainLabel.h"
#include "platform/Twips.h"

namespace {

const QString kFormName = QStringLiteral("frmChangePassword");
// Each password box accepts at most this many characters.
constexpr int kPasswordLength = 6;

} // namespace

frmChangePassword::frmChangePassword()
    : Form(kFormName)
    , lblTitle(namedLabel(this, "lblTitle", Twips::toPixels(0, 120, 5535, 375), SmallWindowStyle::arial(14.25, true)))
    , lblOldPass(
          namedLabel(this, "lblOldPass", Twips::toPixels(600, 720, 1575, 255), SmallWindowStyle::arial(11.25, true)))
    , lblNewPass(
          namedLabel(this, "lblNewPass", Twips::toPixels(480, 1320, 1695, 255), SmallWindowStyle::arial(11.25, true)))
    , lblConfirmPass(namedLabel(
          this, "lblConfirmPass", Twips::toPixels(120, 1920, 2055, 255), SmallWindowStyle::arial(11.25, true)))
    , lblWarn(namedLabel(this, "lblWarn", Twips::toPixels(120, 2400, 5295, 495), SmallWindowStyle::arial(9, false)))
    , txtOldPass(passwordBox("txtOldPass", Twips::toPixels(2280, 720, 2895, 375)))
    , txtNewPass(passwordBox("txtNewPass", Twips::toPixels(2280, 1320, 2895, 375)))
    , txtConfirmPass(passwordBox("txtConfirmPass", Twips::toPixels(2280, 1920, 2895, 375)))
    , btnOK(namedButton(this, kFormName, this, "btnOK", Twips::toPixels(600, 3000, 2055, 375),
          &frmChangePassword::btnOK_Click, SmallWindowStyle::arial(9.75, true)))
    , btnCancel(namedButton(this, kFormName, this, "btnCancel", Twips::toPixels(3120, 3000, 2055, 375),
          &frmChangePassword::btnCancel_Click, SmallWindowStyle::arial(9.75, true)))
{
    // With no minimise or maximise buttons, the fixed layout below cannot be resized from the
    // title bar.
    setMinButton(false);
    setMaxButton(false);

    lblTitle->setAlignment(Qt::AlignCenter);
    SmallWindowStyle::setBackColor(*lblTitle, Qt::black);
    // The title shows the palette's highlighted-text colour on a black ground.
    SmallWindowStyle::setForeColor(*lblTitle, palette().color(QPalette::HighlightedText));
    // Right alignment puts each caption's colon next to its box, which starts at 2280 for all
    // three rows.
    for (PlainLabel *caption : {lblOldPass, lblNewPass, lblConfirmPass})
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblWarn->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblWarn->setWordWrap(true);
}

QLineEdit *frmChangePassword::passwordBox(const char *name, const QRect &place)
{
    auto *box = namedControl<QLineEdit>(this, name, place);
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(kPasswordLength);
    box->setFont(SmallWindowStyle::arial(11.25, true));
    return box;
}

void frmChangePassword::Form_Load()
{
    // Set once the window sits in its frame, so the frame, not the form, takes the fixed size.
    setBorderStyle(FormBorderStyle::FixedSingle);
    // btnCancel's place ends at 3120 + 2055 = 5175 across and 3000 + 375 = 3375 down, inside these
    // numbers.
    setWidth(5640);
    setHeight(3855);
    // The window caption and the title label share word G172.
    setCaption(G_ReturnWords(QStringLiteral("G172")));
    lblTitle->setCaption(G_ReturnWords(QStringLiteral("G172")));
    lblOldPass->setCaption(G_ReturnWords(QStringLiteral("P173")) + QLatin1Char(':'));
    lblNewPass->setCaption(G_ReturnWords(QStringLiteral("P174")) + QLatin1Char(':'));
    lblConfirmPass->setCaption(G_ReturnWords(QStringLiteral("P175")) + QLatin1Char(':'));
    lblWarn->setCaption(G_ReturnWords(QStringLiteral("P177")));
    btnOK->setText(G_ReturnWords(QStringLiteral("A055")));
    btnCancel->setText(G_ReturnWords(QStringLiteral("A044")));
    ProgramIcon::setOn(*this);
}

void frmChangePassword::btnOK_Click()
{
    // The form does no checking itself; CAction reads the boxes through the form.
    CAction::Act_CheckPassword(*this);
}

void frmChangePassword::btnCancel_Click()
{
    // Cancel closes without reading or checking the boxes.
    Unload();
}
