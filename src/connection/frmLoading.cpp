/*
 * Shows a full-size borderless black screen with a yellow title, looked up by word code M119, and
 * a row of ">" markers advanced by a half-second timer. Form_Load places the window, sets both
 * captions and starts the timer. Form_Unload stops the timer, and dismiss unloads the window
 * through Forms().
 */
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
    , lblTitle(new PlainLabel(this))
    , lblDisplay(new PlainLabel(this))
    , tmrLoading(new Timer(this))
{
    setControlBox(false);
    setMinButton(false);
    setMaxButton(false);
    SmallWindowStyle::setBackColor(*this, Qt::black);

    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setGeometry(Twips::toPixels(4920, 3840, 4695, 615));
    lblTitle->setFont(SmallWindowStyle::arial(24, true));
    lblTitle->setAlignment(Qt::AlignCenter);
    SmallWindowStyle::setForeColor(*lblTitle, kYellow);

    lblDisplay->setObjectName(QStringLiteral("lblDisplay"));
    lblDisplay->setGeometry(Twips::toPixels(5760, 4440, 3255, 375));
    lblDisplay->setFont(SmallWindowStyle::arial(21.75, true));
    SmallWindowStyle::setForeColor(*lblDisplay, kYellow);

    tmrLoading->setObjectName(QStringLiteral("tmrLoading"));
    tmrLoading->setOwner(OwnerKind::Form, kFormName, QStringLiteral("tmrLoading_Timer"));
    tmrLoading->onTick([this] { tmrLoading_Timer(); });
    tmrLoading->setInterval(500);
    tmrLoading->setEnabled(false);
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
        lblTitle->setCaption(G_ReturnWords(QStringLiteral("M119")));
        lblDisplay->setCaption(kMarkerStep);
        tmrLoading->setEnabled(true);
    });
}

void frmLoading::Form_Unload()
{
    // Stopping the timer here keeps a tick from reaching the labels once the window is unloaded.
    trapErrors(OwnerKind::Form, kFormName, QStringLiteral("Form_Unload"), [this] { tmrLoading->setEnabled(false); });
}

// The marker grows by one ">" per tick until it holds kLongestMarker characters, and the tick
// after that starts it over at one. It therefore shows ">" up to ten ">" and then ">" again. The
// timer is stopped while the caption grows and started again after it.
void frmLoading::tmrLoading_Timer()
{
    const QString marker = lblDisplay->Caption();
    if (marker.size() >= kLongestMarker) {
        lblDisplay->setCaption(kMarkerStep);
        return;
    }
    tmrLoading->setEnabled(false);
    lblDisplay->setCaption(marker + kMarkerStep);
    tmrLoading->setEnabled(true);
}
