#include "connection/frmLoading.h"

#include "connection/SmallWindowStyle.h"
#include "core/Global.h"
#include "platform/EventGuard.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/PlainLabel.h"
#include "platform/Timer.h"
#include "platform/Twips.h"

namespace {
const QString kFormName = QStringLiteral("frmLoading");
const QString kMarkerStep = QStringLiteral(">");
constexpr int kLongestMarker = 10;
const QColor kYellow(255, 255, 0);
} // namespace

frmLoading::frmLoading()
    : Form(kFormName)
    , m_lblTitle(new PlainLabel(this))
    , m_lblDisplay(new PlainLabel(this))
    , m_tmrLoading(new Timer(this))
{
    setControlBox(false);
    setMinButton(false);
    setMaxButton(false);
    SmallWindowStyle::setBackColor(*this, Qt::black);

    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    m_lblTitle->setGeometry(Twips::toPixels(4920, 3840, 4695, 615));
    m_lblTitle->setFont(SmallWindowStyle::arial(24, true));
    m_lblTitle->setAlignment(Qt::AlignCenter);
    SmallWindowStyle::setForeColor(*m_lblTitle, kYellow);

    m_lblDisplay->setObjectName(QStringLiteral("lblDisplay"));
    m_lblDisplay->setGeometry(Twips::toPixels(5760, 4440, 3255, 375));
    m_lblDisplay->setFont(SmallWindowStyle::arial(21.75, true));
    SmallWindowStyle::setForeColor(*m_lblDisplay, kYellow);

    m_tmrLoading->setObjectName(QStringLiteral("tmrLoading"));
    m_tmrLoading->setOwner(OwnerKind::Form, kFormName, QStringLiteral("tmrLoading_Timer"));
    m_tmrLoading->onTick([this] { tmrLoading_Timer(); });
    m_tmrLoading->setInterval(500);
    m_tmrLoading->setEnabled(false);
}

void frmLoading::dismiss()
{
    Forms().unload<frmLoading>();
}

void frmLoading::Form_Load()
{
    trapErrors(OwnerKind::Form, kFormName, QStringLiteral("Form_Load"), [this] {
        // Set once the window sits in its frame, so the frame, not the form, takes the fixed size.
        setBorderStyle(FormBorderStyle::None);
        setLeft(0);
        setTop(0);
        setWidth(15250);
        setHeight(9980);
        m_lblTitle->setCaption(G_ReturnWords(QStringLiteral("M119")));
        m_lblDisplay->setCaption(kMarkerStep);
        m_tmrLoading->setEnabled(true);
    });
}

void frmLoading::Form_Unload()
{
    trapErrors(OwnerKind::Form, kFormName, QStringLiteral("Form_Unload"), [this] { m_tmrLoading->setEnabled(false); });
}

void frmLoading::tmrLoading_Timer()
{
    const QString marker = m_lblDisplay->Caption();
    if (marker.size() >= kLongestMarker) {
        m_lblDisplay->setCaption(kMarkerStep);
        return;
    }
    m_tmrLoading->setEnabled(false);
    m_lblDisplay->setCaption(marker + kMarkerStep);
    m_tmrLoading->setEnabled(true);
}
