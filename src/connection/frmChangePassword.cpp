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
constexpr int kPasswordLength = 6;

} // namespace

frmChangePassword::frmChangePassword()
    : Form(kFormName)
    , m_lblTitle(label("lblTitle", Twips::toPixels(0, 120, 5535, 375), Qt::AlignCenter))
    , m_lblOldPass(label("lblOldPass", Twips::toPixels(600, 720, 1575, 255), Qt::AlignRight | Qt::AlignVCenter))
    , m_lblNewPass(label("lblNewPass", Twips::toPixels(480, 1320, 1695, 255), Qt::AlignRight | Qt::AlignVCenter))
    , m_lblConfirmPass(
          label("lblConfirmPass", Twips::toPixels(120, 1920, 2055, 255), Qt::AlignRight | Qt::AlignVCenter))
    , m_lblWarn(label("lblWarn", Twips::toPixels(120, 2400, 5295, 495), Qt::AlignLeft | Qt::AlignTop))
    , m_txtOldPass(passwordBox("txtOldPass", Twips::toPixels(2280, 720, 2895, 375)))
    , m_txtNewPass(passwordBox("txtNewPass", Twips::toPixels(2280, 1320, 2895, 375)))
    , m_txtConfirmPass(passwordBox("txtConfirmPass", Twips::toPixels(2280, 1920, 2895, 375)))
    , m_btnOK(button("btnOK", Twips::toPixels(600, 3000, 2055, 375), &frmChangePassword::btnOK_Click))
    , m_btnCancel(button("btnCancel", Twips::toPixels(3120, 3000, 2055, 375), &frmChangePassword::btnCancel_Click))
{
    setMinButton(false);
    setMaxButton(false);

    m_lblTitle->setFont(SmallWindowStyle::arial(14.25, true));
    SmallWindowStyle::setBackColor(*m_lblTitle, Qt::black);
    SmallWindowStyle::setForeColor(*m_lblTitle, palette().color(QPalette::HighlightedText));
    for (PlainLabel *caption : {m_lblOldPass, m_lblNewPass, m_lblConfirmPass})
        caption->setFont(SmallWindowStyle::arial(11.25, true));
    m_lblWarn->setFont(SmallWindowStyle::arial(9, false));
    m_lblWarn->setWordWrap(true);
}

PlainLabel *frmChangePassword::label(const char *name, const QRect &place, Qt::Alignment alignment)
{
    auto *control = namedControl<PlainLabel>(this, name, place);
    control->setAlignment(alignment);
    return control;
}

QLineEdit *frmChangePassword::passwordBox(const char *name, const QRect &place)
{
    auto *box = namedControl<QLineEdit>(this, name, place);
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(kPasswordLength);
    box->setFont(SmallWindowStyle::arial(11.25, true));
    return box;
}

QPushButton *frmChangePassword::button(const char *name, const QRect &place, void (frmChangePassword::*click)())
{
    auto *control = namedControl<QPushButton>(this, name, place);
    control->setFont(SmallWindowStyle::arial(9.75, true));
    // No error trap of its own: the guard only keeps an error from crossing the event loop.
    connectGuarded(
        control, &QPushButton::clicked, this, kFormName, control->objectName() + QStringLiteral("_Click"), click);
    return control;
}

void frmChangePassword::Form_Load()
{
    // Set once the window sits in its frame, so the frame, not the form, takes the fixed size.
    setBorderStyle(FormBorderStyle::FixedSingle);
    setWidth(5640);
    setHeight(3855);
    setCaption(G_ReturnWords(QStringLiteral("G172")));
    m_lblTitle->setCaption(G_ReturnWords(QStringLiteral("G172")));
    m_lblOldPass->setCaption(G_ReturnWords(QStringLiteral("P173")) + QLatin1Char(':'));
    m_lblNewPass->setCaption(G_ReturnWords(QStringLiteral("P174")) + QLatin1Char(':'));
    m_lblConfirmPass->setCaption(G_ReturnWords(QStringLiteral("P175")) + QLatin1Char(':'));
    m_lblWarn->setCaption(G_ReturnWords(QStringLiteral("P177")));
    m_btnOK->setText(G_ReturnWords(QStringLiteral("A055")));
    m_btnCancel->setText(G_ReturnWords(QStringLiteral("A044")));
    ProgramIcon::setOn(*this);
}

void frmChangePassword::btnOK_Click()
{
    CAction::Act_CheckPassword(*this);
}

void frmChangePassword::btnCancel_Click()
{
    Unload();
}
