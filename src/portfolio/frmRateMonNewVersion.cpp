/*
 * Builds and drives one contract's rate-monitor window. The constructor lays out its controls from
 * fixed twip rectangles and installs the window as event filter on both price panels and their
 * labels; Form_Load then fixes the border and fills the captions from word keys. Refreshes go
 * through the static text helpers and the show methods, which write the hidden bid and ask labels
 * and the visible head and tail labels together. A double-click on a panel passes through
 * eventFilter to openDealTicket, which parses the lots box and hands the contract and lots to
 * CAction::Act_Click_PriceFeed.
 */
#include "portfolio/frmRateMonNewVersion.h"

#include <cmath>

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include "app/CAction.h"
#include "connection/SmallWindowStyle.h"
#include "core/DecimalFormat.h"
#include "core/Global.h"
#include "core/ProgramIcon.h"
#include "platform/NamedControl.h"
#include "platform/PlainLabel.h"
#include "platform/Twips.h"

namespace {

// The colours showBidMove gives the hidden bid and ask labels after the bid rose or did not.
const QColor Rose(0, 160, 0);
const QColor Fell(255, 0, 0);
const QColor FrameCaption(64, 64, 64);

// The window's client area holds its controls whole: 2550 x 2640 twips.
constexpr int ClientWidth = 2550;
constexpr int ClientHeight = 2640;

// The caller's horizontal alignment is combined with vertical centring. Plain text format keeps a
// price or caption from ever being read as rich text.
QLabel *label(QWidget *parent, const char *name, QRect twips, const QFont &font, Qt::Alignment alignment)
{
    auto *control = namedLabel<QLabel>(parent, name, twips, font);
    control->setAlignment(alignment | Qt::AlignVCenter);
    control->setTextFormat(Qt::PlainText);
    return control;
}

// Labels inside a price panel let the panel's colour show through.
QLabel *panelLabel(QWidget *parent, const char *name, QRect twips, const QFont &font, Qt::Alignment alignment)
{
    // Without a filled background and with a translucent one, the pink sell or cyan buy frame
    // colour stays visible behind the head and tail digits.
    QLabel *control = label(parent, name, twips, font, alignment);
    control->setAutoFillBackground(false);
    control->setAttribute(Qt::WA_TranslucentBackground);
    return control;
}

QGroupBox *frame(QWidget *parent, const char *name, QRect twips)
{
    return namedControl<QGroupBox>(parent, name, twips);
}

// The numeric test of a typed amount: blanks around a decimal number, nothing else.
bool isNumeric(const QString &text, double &value)
{
    // QLocale::c() reads the point as the decimal separator whatever the user's locale. Empty or
    // blank text fails the parse, so no ticket opens.
    bool ok = false;
    value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value);
}

} // namespace

// Each rectangle is left, top, width, height in twips, turned into pixels by Twips::toPixels. The
// sell panel spans 0 to 1275 and the buy panel 1275 to 2550, which fills ClientWidth. The high and
// low frames start at 2040 and are 600 high, ending at 2640, which is ClientHeight.
frmRateMonNewVersion::frmRateMonNewVersion()
    : Form(QStringLiteral("frmRateMonNewVersion"))
{
    using S = SmallWindowStyle;
    lblContract = namedControl<PlainLabel>(this, "lblContract", Twips::toPixels(0, 0, 2535, 495));
    lblContract->setFont(S::arial(15.75, true));
    lblContract->setAlignment(Qt::AlignCenter);
    S::setBackColor(*lblContract, QColor(192, 192, 192));

    Frame1 = frame(this, "Frame1", Twips::toPixels(0, 410, 2535, 520));
    S::setBackColor(*Frame1, Qt::white);
    lblLot = label(Frame1, "lblLot", Twips::toPixels(120, 105, 735, 315), S::arial(14.25, false), Qt::AlignLeft);
    txtLots = namedControl<QLineEdit>(Frame1, "txtLots", Twips::toPixels(960, 120, 1515, 340));
    txtLots->setFont(S::arial(9, false));

    frameSell = frame(this, "frameSell", Twips::toPixels(0, 840, 1275, 1215));
    S::setBackColor(*frameSell, QColor(255, 192, 192));
    lblSell
        = panelLabel(frameSell, "lblSell", Twips::toPixels(30, 240, 1200, 375), S::arial(12, true), Qt::AlignHCenter);
    // The head takes the form's default font and the tail 14.25-point bold, so the last three
    // characters of a price stand out.
    lblSellHead = panelLabel(frameSell, "lblSellHead", Twips::toPixels(230, 840, 405, 255), font(), Qt::AlignRight);
    lblSelltail = panelLabel(
        frameSell, "lblSelltail", Twips::toPixels(705, 765, 495, 375), S::arial(14.25, true), Qt::AlignLeft);

    frameBuy = frame(this, "frameBuy", Twips::toPixels(1275, 840, 1275, 1215));
    S::setBackColor(*frameBuy, QColor(192, 255, 255));
    lblBuy = panelLabel(frameBuy, "lblBuy", Twips::toPixels(45, 240, 1200, 375), S::arial(12, true), Qt::AlignHCenter);
    lblBuyHead = panelLabel(frameBuy, "lblBuyHead", Twips::toPixels(230, 840, 405, 255), font(), Qt::AlignRight);
    lblBuyTail
        = panelLabel(frameBuy, "lblBuyTail", Twips::toPixels(705, 765, 495, 375), S::arial(14.25, true), Qt::AlignLeft);

    fraHigh = frame(this, "fraHigh", Twips::toPixels(0, 2040, 1275, 600));
    fraHigh->setFont(S::arial(8.25, true));
    S::setForeColor(*fraHigh, FrameCaption);
    // Reaches as far left as lblLow, so a five-decimal high keeps its first digit.
    lblHigh = label(fraHigh, "lblHigh", Twips::toPixels(120, 240, 1035, 270), S::arial(9.75, true), Qt::AlignRight);
    fraLow = frame(this, "fraLow", Twips::toPixels(1275, 2040, 1275, 600));
    fraLow->setFont(S::arial(8.25, true));
    S::setForeColor(*fraLow, FrameCaption);
    lblLow = label(fraLow, "lblLow", Twips::toPixels(120, 240, 1005, 270), S::arial(9.75, true), Qt::AlignRight);

    // Never displayed: they keep the last bid and ask texts and, in their colour, the last move.
    lblBid = label(this, "lblBid", Twips::toPixels(480, 2880, 1185, 450), S::arial(15.75, true), Qt::AlignRight);
    // Both sit at top 2880, below the 2640-twip client area, and they are hidden besides.
    lblAsk = label(this, "lblAsk", Twips::toPixels(1680, 2880, 1185, 435), S::arial(15.75, true), Qt::AlignRight);
    lblBid->hide();
    lblAsk->hide();

    // Both the frames and the labels inside them are watched, because a double-click on a label is
    // delivered to the label and not to its frame; eventFilter maps either one back to its panel.
    for (QWidget *control : {static_cast<QWidget *>(frameBuy), static_cast<QWidget *>(lblBuy),
             static_cast<QWidget *>(lblBuyHead), static_cast<QWidget *>(lblBuyTail), static_cast<QWidget *>(frameSell),
             static_cast<QWidget *>(lblSell), static_cast<QWidget *>(lblSellHead), static_cast<QWidget *>(lblSelltail)})
        control->installEventFilter(this);

    // A fixed size of 2550 x 2640 twips in pixels means the window cannot be resized.
    const QRect client = Twips::toPixels(0, 0, ClientWidth, ClientHeight);
    setFixedSize(client.size());
}

void frmRateMonNewVersion::Form_Load()
{
    // The frame fits the client area; the client can move the window but not size or close it.
    if (QWidget *frame = host(); frame != this)
        frame->adjustSize();
    setBorderStyle(FormBorderStyle::FixedSingle);
    setControlBox(false);
    // Captions come from word keys; the buy and sell captions go on the labels inside their
    // panels.
    lblLot->setText(G_ReturnWords(QStringLiteral("T005")));
    lblBuy->setText(G_ReturnWords(QStringLiteral("T221")));
    lblSell->setText(G_ReturnWords(QStringLiteral("T222")));
    fraHigh->setTitle(G_ReturnWords(QStringLiteral("P182")));
    fraLow->setTitle(G_ReturnWords(QStringLiteral("P183")));
    ProgramIcon::setOn(*this);
}

// A negative decimal count (Shown's unset -1) or a value that DecimalFormat refuses for that count
// gives empty text instead of a wrong figure.
QString frmRateMonNewVersion::priceText(double value, qint32 decimals)
{
    if (decimals < 0 || !DecimalFormat::handles(value, decimals))
        return QString();
    return DecimalFormat::fixed(value, decimals);
}

QString frmRateMonNewVersion::headOf(const QString &text)
{
    // For "1.23456" the head is "1.23" and the tail "456". A three-character text such as "456"
    // has an empty head and the whole text as tail.
    return text.size() > 3 ? text.left(text.size() - 3) : QString();
}

QString frmRateMonNewVersion::tailOf(const QString &text)
{
    return text.right(3);
}

// For a bid text "1.2345" and an ask text "1.2348" this gives "1.2345/48".
QString frmRateMonNewVersion::highLowText(const QString &bidText, const QString &askText)
{
    return bidText + QLatin1Char('/') + askText.right(2);
}

void frmRateMonNewVersion::showBidSide(const QString &text)
{
    // The bid is written into the sell panel: the bid side is the one the client sells at.
    lblBid->setText(text);
    lblSellHead->setText(headOf(text));
    lblSelltail->setText(tailOf(text));
}

void frmRateMonNewVersion::showAskSide(const QString &text)
{
    lblAsk->setText(text);
    lblBuyHead->setText(headOf(text));
    lblBuyTail->setText(tailOf(text));
}

void frmRateMonNewVersion::showBidMove(bool rose)
{
    const int move = rose ? 1 : -1;
    // Repeated moves in the same direction return here without recolouring. Because move starts at
    // 0, the first call always sets a colour.
    if (m_Shown.move == move)
        return;
    m_Shown.move = move;
    // Both hidden labels take the bid's direction; the ask has no move of its own.
    SmallWindowStyle::setForeColor(*lblBid, rose ? Rose : Fell);
    SmallWindowStyle::setForeColor(*lblAsk, rose ? Rose : Fell);
}

bool frmRateMonNewVersion::eventFilter(QObject *watched, QEvent *event)
{
    // control is null when the watched object is not a widget; every such event, and every event
    // other than a double-click inside a panel, goes on to Form::eventFilter.
    auto *control = qobject_cast<QWidget *>(watched);
    const auto within = [control](QWidget *panel) { return control == panel || panel->isAncestorOf(control); };
    const bool buySide = control && within(frameBuy);
    if (event->type() != QEvent::MouseButtonDblClick || !control || !(buySide || within(frameSell)))
        return Form::eventFilter(watched, event);
    // A disabled panel (a suspended contract) takes no double-click.
    QGroupBox *panel = buySide ? frameBuy : frameSell;
    // On a disabled panel the double-click is still consumed, so nothing else reacts to it.
    if (panel->isEnabled()) {
        // Errors end the double-click quietly; the deal ticket reports its own.
        try {
            // Any exception is caught here so that it never leaves the Qt event dispatch.
            if (buySide)
                pressBuy();
            else
                cmdSell_Click();
        } catch (...) { }
    }
    // A double-click inside a panel is always reported as handled, whether or not a ticket opened.
    return true;
}

void frmRateMonNewVersion::pressBuy()
{
    openDealTicket();
}

void frmRateMonNewVersion::cmdSell_Click()
{
    openDealTicket();
}

// Both panels open the same ticket; the client chooses the side there.
void frmRateMonNewVersion::openDealTicket()
{
    // Text that isn't a finite number ends the call with no ticket and no message.
    double lots = 0;
    if (!isNumeric(txtLots->text(), lots))
        return;
    // The contract name is read from the caption label, and the parsed lots are passed on with
    // fixed remaining arguments.
    CAction::Act_Click_PriceFeed(QStringLiteral("N"), lblContract->text(), lots, QString(), QString(), false);
}
