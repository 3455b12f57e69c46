/*
 * Builds the shared message window and fills it. The constructor lays out a word-wrapped label
 * above an OK button in twips and wires the button through the event guard. Form_Load, inside an
 * error trap, fixes the frame, size, corner position, button text and icon. showMessage gets the
 * window for a key from the form registry, hidden, puts the text in the label and shows it again.
 */
#include "connection/frmMsgbox.h"

#include <QPushButton>

#include "connection/SmallWindowStyle.h"
#include "connection/frmMain.h"
#include "core/Global.h"
#include "core/ProgramIcon.h"
#include "platform/EventGuard.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/NamedControl.h"
#include "platform/PlainLabel.h"
#include "platform/Twips.h"

namespace {
const QString kFormName = QStringLiteral("frmMsgbox");
} // namespace

frmMsgbox::frmMsgbox()
    : Form(kFormName)
    , txtMsg(new PlainLabel(this))
    , cmdOK(new QPushButton(this))
{
    setCaption(QStringLiteral("Velmora"));
    setMinButton(false);
    setMaxButton(false);

    txtMsg->setObjectName(QStringLiteral("txtMsg"));
    // The button starts at 1680, just below the label's bottom edge at 1575, and both share the
    // width 5535.
    txtMsg->setGeometry(Twips::toPixels(0, 0, 5535, 1575));
    txtMsg->setFont(SmallWindowStyle::arial(12.75, true));
    txtMsg->setWordWrap(true);
    txtMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(Twips::toPixels(0, 1680, 5535, 220));
    cmdOK->setFont(SmallWindowStyle::arial(8.25, false));
    connectGuarded(
        cmdOK, &QPushButton::clicked, this, kFormName, QStringLiteral("cmdOK_Click"), &frmMsgbox::cmdOK_Click);
}

void frmMsgbox::showMessage(const QString &message, const QString &key)
{
    // Hiding first lets a reused window take the new text before it reappears, so the new message
    // replaces the last one.
    frmMsgbox &window = Forms().hide<frmMsgbox>(key);
    window.txtMsg->setCaption(message);
    window.Show();
}

void frmMsgbox::Form_Load()
{
    trapErrors(OwnerKind::Form, kFormName, QStringLiteral("Form_Load"), [this] {
        // Set once the window sits in its frame, so the frame, not the form, takes the fixed size.
        setBorderStyle(FormBorderStyle::FixedSingle);
        setWidth(5625);
        setHeight(2295);
        // Top 0 and left 0 put the window in the main window's top-left corner; frmWarning starts
        // at top 2295, this window's height, so it sits directly below.
        setTop(0);
        setLeft(0);
        cmdOK->setText(G_ReturnWords(QStringLiteral("A045")));
        SmallWindowStyle::paintOrange(*cmdOK);
        // Last, so a missing icon leaves the window otherwise ready.
        setIconFromFile(ProgramIcon::file());
    });
}

void frmMsgbox::cmdOK_Click()
{
    // With no main window, OK only unloads this one.
    if (frmMain *main = frmMain::instance())
        main->activateWindow();
    Unload();
}
