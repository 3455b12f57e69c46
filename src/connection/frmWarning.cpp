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
    , m_lblWaring(new PlainLabel(this))
    , m_btnOK(new QPushButton(this))
{
    SmallWindowStyle::setBackColor(*this, QColor(255, 255, 0));

    m_lblWaring->setObjectName(QStringLiteral("lblWaring"));
    m_lblWaring->setGeometry(Twips::toPixels(0, 0, 5535, 1815));
    m_lblWaring->setFont(SmallWindowStyle::arial(18, true));
    m_lblWaring->setWordWrap(true);
    m_lblWaring->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SmallWindowStyle::setForeColor(*m_lblWaring, QColor(255, 0, 0));

    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnOK->setGeometry(Twips::toPixels(-120, 1800, 5775, 255));
    m_btnOK->setFont(SmallWindowStyle::arial(8.25, false));
    // No error trap of its own: the guard only keeps an error from crossing the event loop.
    connectGuarded(
        m_btnOK, &QPushButton::clicked, this, kFormName, QStringLiteral("btnOK_Click"), &frmWarning::btnOK_Click);
}

void frmWarning::Form_Load()
{
    trapErrors(OwnerKind::Form, kFormName, QStringLiteral("Form_Load"), [this] {
        setCaption(G_ReturnWords(QStringLiteral("G180")));
        setWidth(5625);
        setHeight(2400);
        setTop(2295);
        setLeft(0);
        m_btnOK->setText(G_ReturnWords(QStringLiteral("A045")));
        SmallWindowStyle::paintOrange(*m_btnOK);
        // Last, so a missing icon leaves the window otherwise ready.
        setIconFromFile(ProgramIcon::file());
    });
}

void frmWarning::btnOK_Click()
{
    Hide();
}
