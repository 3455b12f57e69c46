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
    , m_txtMsg(new PlainLabel(this))
    , m_cmdOK(new QPushButton(this))
{
    setCaption(QStringLiteral("Velmora"));
    setMinButton(false);
    setMaxButton(false);

    m_txtMsg->setObjectName(QStringLiteral("txtMsg"));
    m_txtMsg->setGeometry(Twips::toPixels(0, 0, 5535, 1575));
    m_txtMsg->setFont(SmallWindowStyle::arial(12.75, true));
    m_txtMsg->setWordWrap(true);
    m_txtMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setGeometry(Twips::toPixels(0, 1680, 5535, 220));
    m_cmdOK->setFont(SmallWindowStyle::arial(8.25, false));
    connectGuarded(
        m_cmdOK, &QPushButton::clicked, this, kFormName, QStringLiteral("cmdOK_Click"), &frmMsgbox::cmdOK_Click);
}

void frmMsgbox::showMessage(const QString &message, const QString &key)
{
    frmMsgbox &window = Forms().hide<frmMsgbox>(key);
    window.txtMsg().setCaption(message);
    window.Show();
}

void frmMsgbox::Form_Load()
{
    trapErrors(OwnerKind::Form, kFormName, QStringLiteral("Form_Load"), [this] {
        // Set once the window sits in its frame, so the frame, not the form, takes the fixed size.
        setBorderStyle(FormBorderStyle::FixedSingle);
        setWidth(5625);
        setHeight(2295);
        setTop(0);
        setLeft(0);
        m_cmdOK->setText(G_ReturnWords(QStringLiteral("A045")));
        SmallWindowStyle::paintOrange(*m_cmdOK);
        // Last, so a missing icon leaves the window otherwise ready.
        setIconFromFile(ProgramIcon::file());
    });
}

void frmMsgbox::cmdOK_Click()
{
    if (frmMain *main = frmMain::instance())
        main->activateWindow();
    Unload();
}
