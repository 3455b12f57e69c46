/*
 * Builds the deal ticket and drives a quote request and the deals made from its answer. On load,
 * the ticket takes its captions from the word table and its fixed dialog size. The request button
 * hands the work to CAction; when several positions are being closed, it first totals their lots
 * into txtLots. The timer's tick cancels the running request. The bid and ask buttons go through
 * dealAt, which picks one of three paths by l_IsOpenPos and l_MultiLiquidation, builds legs with
 * TradeLegs and closes the ticket only after a successful send. The takes queries read l_Request,
 * l_Contract and the global g_QuoteMode, which Form_Unload resets.
 */
#include "dealing/frmAddTrade.h"

#include <cmath>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/CAction.h"
#include "blotters/OpenPositionLookup.h"
#include "connection/CMsgSender.h"
#include "connection/MainSocket.h"
#include "connection/SmallWindowStyle.h"
#include "core/CFxRecord.h"
#include "core/ProgramIcon.h"
#include "core/DecimalFormat.h"
#include "core/Global.h"
#include "dealing/DealTicketText.h"
#include "dealing/TradeLegs.h"
#include "platform/EventGuard.h"
#include "platform/NamedControl.h"
#include "platform/PlainLabel.h"
#include "platform/RecordSet.h"
#include "platform/RuntimeError.h"
#include "platform/SocketControl.h"
#include "platform/Timer.h"
#include "platform/Twips.h"

namespace {

// The window name is given to Form, to every error trap and to every button hookup, so each error
// box names this window.
const QString kFormName = QStringLiteral("frmAddTrade");
// These are the lock codes passed to TradeLegs as isLockTrade, chosen in dealAt from the state of
// chkLock.
const QString Locked = QStringLiteral("Y");
const QString Unlocked = QStringLiteral("N");

// The ticket's size and place in twips, applied in Form_Load after the border style has been set.
constexpr int TicketWidth = 8520;
constexpr int TicketHeight = 4620;
constexpr int TicketLeft = 500;
constexpr int TicketTop = 500;
// The interval given to trmAddTrade; its tick cancels the running request and shows a message.
constexpr int QuoteTimeOutDefault = 10000;

QFont arial(double pointSize, bool bold = true)
{
    return SmallWindowStyle::arial(pointSize, bold);
}

// Returns the item texts in display order, and an empty result for an empty list; here each item
// of a position list is a reference number looked up in the open positions.
QStringList lines(const QListWidget &list)
{
    QStringList result;
    for (int i = 0; i < list.count(); ++i)
        result.append(list.item(i)->text());
    return result;
}

// Returns false when there is no main socket at all, as well as for any socket state other than
// connected.
bool linkConnected()
{
    const SocketControl *socket = MainSocket::get();
    return socket && socket->State() == SocketControl::ConnectedState;
}

} // namespace

// The initialisers run in the header's declaration order, and each frame is declared before the
// controls placed in it, so each frame exists before it is passed as a parent; reordering the
// header's members would hand null parents to those controls.
frmAddTrade::frmAddTrade()
    : Form(kFormName)
    , lblTitle(namedLabel(this, "lblTitle", Twips::toPixels(15, 105, 8370, 375)))
    , Frame2(frame("Frame2", Twips::toPixels(240, 600, 3135, 2535)))
    , lblClient(namedLabel(Frame2, "lblClient", Twips::toPixels(120, 240, 975, 255)))
    , lblClientNo(namedLabel(Frame2, "lblClientNo", Twips::toPixels(1200, 240, 1815, 255)))
    , lblLots(namedLabel(Frame2, "lblLots", Twips::toPixels(120, 720, 915, 255)))
    , txtLots(new QLineEdit(Frame2))
    , lblKg(namedLabel(Frame2, "lblKg", Twips::toPixels(120, 1200, 915, 255)))
    , txtKg(new QLineEdit(Frame2))
    , lblLockTrade(namedLabel(Frame2, "lblLockTrade", Twips::toPixels(120, 1320, 1455, 255)))
    , chkLock(new QCheckBox(Frame2))
    , btnRequest(namedButton(
          this, kFormName, Frame2, "btnRequest", Twips::toPixels(120, 1800, 1335, 495), &frmAddTrade::btnRequest_Click))
    , btnCancel(namedButton(
          this, kFormName, Frame2, "btnCancel", Twips::toPixels(1680, 1800, 1335, 495), &frmAddTrade::btnCancel_Click))
    , Frame3(frame("Frame3", Twips::toPixels(3600, 600, 4575, 3495)))
    , lblContract(namedLabel(Frame3, "lblContract", Twips::toPixels(90, 195, 2145, 495)))
    , lblMessage(namedLabel(Frame3, "lblMessage", Twips::toPixels(2280, 195, 2145, 495)))
    , btnBid(namedButton(
          this, kFormName, Frame3, "btnBid", Twips::toPixels(100, 800, 2150, 495), &frmAddTrade::btnBid_Click))
    , btnAsk(namedButton(
          this, kFormName, Frame3, "btnAsk", Twips::toPixels(2320, 800, 2150, 495), &frmAddTrade::btnAsk_Click))
    , btnBuySellLiquidation(namedButton(this, kFormName, Frame3, "btnBuySellLiquidation",
          Twips::toPixels(120, 800, 4335, 495), &frmAddTrade::btnBuySellLiquidation_Click))
    , lblBid(namedLabel(Frame3, "lblBid", Twips::toPixels(120, 1350, 2055, 495)))
    , lblAsk(namedLabel(Frame3, "lblAsk", Twips::toPixels(2400, 1350, 2055, 495)))
    , listBid(list(Frame3, "listBid", Twips::toPixels(240, 1920, 1695, 1485)))
    , listAsk(list(Frame3, "listAsk", Twips::toPixels(2640, 1920, 1695, 1485)))
    , lblError(namedLabel(this, "lblError", Twips::toPixels(240, 3240, 3135, 375)))
    , btnClose(namedButton(
          this, kFormName, this, "btnClose", Twips::toPixels(240, 3720, 3135, 350), &frmAddTrade::btnClose_Click))
    , trmAddTrade(new Timer(this))
    , frmLiquidationTrade(frame("frmLiquidationTrade", Twips::toPixels(120, 4320, 8175, 1935)))
    , lblOSBuyList(namedLabel(frmLiquidationTrade, "lblOSBuyList", Twips::toPixels(600, 360, 2895, 255)))
    , lstOpenPositionBuy(list(frmLiquidationTrade, "lstOpenPositionBuy", Twips::toPixels(600, 600, 2895, 1035)))
    , lblOSSellList(namedLabel(frmLiquidationTrade, "lblOSSellList", Twips::toPixels(4560, 360, 2895, 255)))
    , lstOpenPositionSell(list(frmLiquidationTrade, "lstOpenPositionSell", Twips::toPixels(4560, 600, 2895, 1035)))
{
    setMinButton(false);
    setMaxButton(false);

    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setFont(arial(14.25));
    SmallWindowStyle::setBackColor(*lblTitle, palette().color(QPalette::WindowText));
    SmallWindowStyle::setForeColor(*lblTitle, palette().color(QPalette::HighlightedText));

    for (PlainLabel *caption : {lblClient, lblClientNo})
        caption->setFont(arial(8.25));
    txtLots->setObjectName(QStringLiteral("txtLots"));
    txtLots->setGeometry(Twips::toPixels(1080, 720, 1815, 330));
    txtKg->setObjectName(QStringLiteral("txtKg"));
    txtKg->setGeometry(Twips::toPixels(1080, 1200, 1815, 330));
    chkLock->setObjectName(QStringLiteral("chkLock"));
    chkLock->setGeometry(Twips::toPixels(1680, 1320, 255, 255));
    btnRequest->setFont(arial(11.25));
    btnCancel->setEnabled(false);

    lblContract->setAlignment(Qt::AlignCenter);
    lblContract->setFont(arial(18));
    SmallWindowStyle::setBackColor(*lblContract, palette().color(QPalette::Mid));
    lblMessage->setAlignment(Qt::AlignCenter);
    lblMessage->setFont(arial(12));
    SmallWindowStyle::setBackColor(*lblMessage, palette().color(QPalette::ButtonText));
    SmallWindowStyle::setForeColor(*lblMessage, palette().color(QPalette::HighlightedText));

    // All three deal buttons start disabled, so the fresh ticket cannot deal until they are
    // enabled.
    for (QPushButton *deal : {btnBid, btnAsk, btnBuySellLiquidation}) {
        deal->setFont(arial(9));
        deal->setEnabled(false);
    }
    // The liquidation button covers the same place as the bid and ask buttons (top 800, lefts 120
    // and 2320), so it starts hidden to leave those two reachable.
    btnBuySellLiquidation->setVisible(false);
    for (PlainLabel *price : {lblBid, lblAsk}) {
        price->setAlignment(Qt::AlignCenter);
        price->setFont(arial(18));
        price->setFrameShape(QFrame::Box);
    }
    for (QListWidget *history : {listBid, listAsk})
        history->setFont(arial(12));

    lblError->setFont(arial(11.25));
    SmallWindowStyle::setForeColor(*lblError, QColor(255, 0, 0));
    btnClose->setFont(arial(9.75));

    // The interval is set here, but the timer is not enabled; btnCancel_Click, the tick itself and
    // Form_Unload all disable it.
    trmAddTrade->setInterval(QuoteTimeOutDefault);
    trmAddTrade->onTick([this] { trmAddTrade_Timer(); });

    for (QListWidget *positions : {lstOpenPositionBuy, lstOpenPositionSell})
        positions->setFont(arial(8.25));
    SmallWindowStyle::setForeColor(*lstOpenPositionBuy, QColor(0, 0, 255));
    SmallWindowStyle::setForeColor(*lstOpenPositionSell, QColor(192, 0, 0));
    // This runs after the fore colours are set, so the Text role that list items are drawn with
    // takes whatever WindowText holds at that point.
    for (QListWidget *positions : {lstOpenPositionBuy, lstOpenPositionSell}) {
        QPalette palette = positions->palette();
        palette.setColor(QPalette::Text, palette.color(QPalette::WindowText));
        positions->setPalette(palette);
    }
}

QListWidget *frmAddTrade::list(QWidget *parent, const char *name, const QRect &place)
{
    return namedControl<QListWidget>(parent, name, place);
}

// Frames are always children of the window itself, whereas list takes the parent it is given.
QGroupBox *frmAddTrade::frame(const char *name, const QRect &place)
{
    return namedControl<QGroupBox>(this, name, place);
}

// Resets the state of one opening: l_Request becomes "S", l_MultiLiquidation false, the kilogram
// entry is hidden and the lock entry shown. g_AddTradeOpen stays true until Form_Unload clears it.
void frmAddTrade::Form_Load()
{
    trapErrors(OwnerKind::Form, kFormName, QStringLiteral("Form_Load"), [this] {
        l_Request = QStringLiteral("S");
        g_AddTradeOpen = true;
        SmallWindowStyle::paintOrange(*btnClose);
        // Set once the window sits in its frame, so the frame takes the fixed size.
        setBorderStyle(FormBorderStyle::FixedDialog);
        setHeight(TicketHeight);
        setWidth(TicketWidth);
        setLeft(TicketLeft);
        setTop(TicketTop);
        setCaption(G_ReturnWords(QStringLiteral("G112")));
        lblTitle->setCaption(G_ReturnWords(QStringLiteral("G112")));
        lblClient->setCaption(G_ReturnWords(QStringLiteral("A040")));
        lblLots->setCaption(G_ReturnWords(QStringLiteral("A041")));
        lblLockTrade->setCaption(G_ReturnWords(QStringLiteral("A193")));
        btnRequest->setText(G_ReturnWords(QStringLiteral("A043")));
        btnCancel->setText(G_ReturnWords(QStringLiteral("A044")));
        btnClose->setText(G_ReturnWords(QStringLiteral("A045")));
        lblKg->setCaption(G_ReturnWords(QStringLiteral("A218")));
        frmLiquidationTrade->setTitle(G_ReturnWords(QStringLiteral("G188")));
        const QString position = G_ReturnWords(QStringLiteral("G187"));
        // Both side captions share the G187 word and differ only in the word inside the
        // parentheses.
        lblOSBuyList->setCaption(position + QStringLiteral(" (") + G_ReturnWords(QStringLiteral("T003")) + u')');
        lblOSSellList->setCaption(position + QStringLiteral(" (") + G_ReturnWords(QStringLiteral("T004")) + u')');
        l_MultiLiquidation = false;
        ProgramIcon::setOn(*this);
        lblKg->setVisible(false);
        txtKg->setVisible(false);
        lblLockTrade->setVisible(true);
        chkLock->setVisible(true);
    });
}

void frmAddTrade::Form_Unload()
{
    // The timer is stopped outside the trap, so no tick can run against an unloading window even
    // if the trapped part fails.
    trmAddTrade->setEnabled(false);
    trapErrors(OwnerKind::Form, kFormName, QStringLiteral("Form_Unload"), [this] {
        g_AddTradeOpen = false;
        const std::optional<double> lots = DealTicketText::number(txtLots->text());
        // The cancel goes out only when the quote mode is "Nothing" or "M", the link is connected
        // and the lots read as a number; empty or non-numeric lots send nothing.
        if ((g_QuoteMode == QLatin1String("Nothing") || g_QuoteMode == QLatin1String("M")) && linkConnected() && lots)
            CMsgSender().SendCancelQuoteRequest(trimBlanks(l_Contract), g_ClientCode, *lots);
        // This reset is inside the trap, so if the cancel throws, g_QuoteMode keeps its old value.
        g_QuoteMode = QStringLiteral("Nothing");
    });
}

void frmAddTrade::btnRequest_Click()
{
    trapErrors(OwnerKind::Form, kFormName, QStringLiteral("btnRequest_Click"), [this] {
        if (l_MultiLiquidation) {
            // The search runs on a clone rather than on g_OpenPositionsRS itself.
            const std::shared_ptr<RecordSet> positions = g_OpenPositionsRS->Clone();
            double total = 0;
            // Buys and sells are totalled together. A reference missing from the record set throws
            // before anything is requested, and the trap shows the error.
            for (const QString &refNum : lines(*lstOpenPositionBuy) + lines(*lstOpenPositionSell)) {
                if (!OpenPositionLookup::moveTo(*positions, refNum))
                    throw RuntimeError(RuntimeError::Kind::MissingKey, QStringLiteral("no open position ") + refNum);
                // Absolute values are taken, so listed lots of 3 and -2 give a total of 5.
                total += std::fabs(
                    DealTicketText::numberOrThrow(cleanKey(positions->Value(QStringLiteral("Lots")).toString())));
            }
            txtLots->setText(DecimalFormat::plain(total));
        }
        // This runs for single and multiple tickets alike; for several positions it sees the
        // summed lots in txtLots.
        CAction::Act_RequestClick_AddTrade();
        // The message is cleared only when the action returns; if the action throws, the old
        // message stays.
        lblMessage->setCaption(QString());
    });
}

void frmAddTrade::btnCancel_Click()
{
    trapErrors(OwnerKind::Form, kFormName, QStringLiteral("btnCancel_Click"), [this] {
        // The timer is stopped first, so no time-out can fire once the cancel is under way.
        trmAddTrade->setEnabled(false);
        CAction::Act_CancelClick_AddTrade(*this);
    });
}

// This has no trap of its own and relies on the trap inside btnCancel_Click; an error in the two
// lines after that call is not trapped.
void frmAddTrade::trmAddTrade_Timer()
{
    btnCancel_Click();
    trmAddTrade->setEnabled(false);
    lblMessage->setCaption(G_ReturnWords(QStringLiteral("A172")));
}

void frmAddTrade::btnClose_Click()
{
    trapErrors(OwnerKind::Form, kFormName, QStringLiteral("btnClose_Click"), [this] {
        // l_Request goes back to "S" before Unload, so every takes query, each of which needs "A",
        // turns away answers that arrive afterwards.
        l_Request = QStringLiteral("S");
        Unload();
    });
}

void frmAddTrade::btnBid_Click()
{
    // Both price buttons share dealAt, each inside its own trap.
    trapErrors(OwnerKind::Form, kFormName, QStringLiteral("btnBid_Click"), [this] { dealAt(PriceButton::Bid); });
}

void frmAddTrade::btnAsk_Click()
{
    trapErrors(OwnerKind::Form, kFormName, QStringLiteral("btnAsk_Click"), [this] { dealAt(PriceButton::Ask); });
}

// Errors reach the press's trap: its box shows, nothing more is sent and the ticket stays open.
void frmAddTrade::dealAt(PriceButton button)
{
    const bool bid = button == PriceButton::Bid;
    CAction::Act_CheckBuySell_AddTrade(trimBlanks(l_Contract), bid ? QStringLiteral("B") : QStringLiteral("A"));
    const QString isLockTrade = chkLock->isChecked() ? Locked : Unlocked;
    // The price is the caption of the pressed side's label; a caption that is not a number throws,
    // and nothing is sent.
    const double rate = DealTicketText::numberOrThrow((bid ? lblBid : lblAsk)->Caption());

    // There are three paths. "N" sends a new trade. Otherwise the ticket liquidates: either every
    // listed position on the closing side, or the single position l_RefNum with l_RefLots.
    if (l_IsOpenPos == QLatin1String("N")) {
        if (!SendNewTrade(isLockTrade, rate))
            return;
    } else if (l_MultiLiquidation) {
        const std::shared_ptr<CFxRecord> price = g_RateDict.Item(cleanKey(l_Contract));
        // For a type 1 contract the Ask buys, so it closes the sells; the reverse otherwise.
        const bool closesSells = (price->ContractType() == 1) != bid;
        const QListWidget &listed = closesSells ? *lstOpenPositionSell : *lstOpenPositionBuy;
        const QList<TradeLeg> legs
            = TradeLegs::listedPositions(*g_OpenPositionsRS, lines(listed), l_TradeBuySell, rate);
        if (!TradeLegs::send(legs, l_BoContract, l_QuoteRef))
            return;
    } else {
        // An entry that positiveLots turns down shows M169 and sends nothing, leaving the ticket
        // open.
        const std::optional<double> lots = DealTicketText::positiveLots(txtLots->text());
        if (!lots) {
            lblError->setCaption(G_ReturnWords(QStringLiteral("M169")));
            return;
        }
        const QList<TradeLeg> legs
            = TradeLegs::onePosition(l_Contract, l_TradeBuySell, *lots, rate, isLockTrade, l_RefNum, l_RefLots);
        // A failed send returns early, so the ticket stays open for another try.
        if (!TradeLegs::send(legs, l_BoContract, l_QuoteRef))
            return;
    }
    // This is reached only after a successful send; closing resets l_Request and unloads the
    // ticket.
    btnClose_Click();
}

// Like the single-position path, this checks the lots first and shows M169 without sending; the
// legs come from TradeLegs::newTrade, which also receives g_OpenPositionsRS.
bool frmAddTrade::SendNewTrade(const QString &isLockTrade, double Rate)
{
    const std::optional<double> lots = DealTicketText::positiveLots(txtLots->text());
    if (!lots) {
        lblError->setCaption(G_ReturnWords(QStringLiteral("M169")));
        return false;
    }
    const QList<TradeLeg> legs
        = TradeLegs::newTrade(*g_OpenPositionsRS, l_Contract, l_TradeBuySell, *lots, Rate, isLockTrade);
    return TradeLegs::send(legs, l_BoContract, l_QuoteRef);
}

// Without multi-liquidation, the press only closes the ticket. With it, both lists go out in one
// send, sells first, and a failed send keeps the ticket open.
void frmAddTrade::btnBuySellLiquidation_Click()
{
    trapErrors(OwnerKind::Form, kFormName, QStringLiteral("btnBuySellLiquidation_Click"), [this] {
        if (l_MultiLiquidation) {
            // The same sides and prices whatever the contract type: sells are bought back at
            // the ask, buys sold at the bid.
            const double ask = DealTicketText::numberOrThrow(lblAsk->Caption());
            const double bid = DealTicketText::numberOrThrow(lblBid->Caption());
            const QList<TradeLeg> legs
                = TradeLegs::listedPositions(*g_OpenPositionsRS, lines(*lstOpenPositionSell), QStringLiteral("B"), ask)
                + TradeLegs::listedPositions(*g_OpenPositionsRS, lines(*lstOpenPositionBuy), QStringLiteral("S"), bid);
            if (!TradeLegs::send(legs, l_BoContract, l_QuoteRef))
                return;
        }
        btnClose_Click();
    });
}

namespace {

bool quoteInForce(const QString &kind)
{
    // This is an exact comparison with the global quote mode, which Form_Unload resets to
    // "Nothing".
    return g_QuoteMode == kind;
}

} // namespace

bool frmAddTrade::takesAutomaticQuote(const QString &contract) const
{
    // Example: with l_Request "A", the answer's contract matching l_Contract and g_QuoteMode
    // "Nothing", the result is true; a mode of "A" or "M" makes it false.
    return l_Request == QLatin1String("A") && trimBlanks(l_Contract) == cleanKey(contract)
        && !quoteInForce(QStringLiteral("A")) && !quoteInForce(QStringLiteral("M"));
}

bool frmAddTrade::takesNoQuoteManager() const
{
    // This is the same test without the contract, so any running request takes the
    // no-quote-manager answer.
    return l_Request == QLatin1String("A") && !quoteInForce(QStringLiteral("A")) && !quoteInForce(QStringLiteral("M"));
}

// A dealer may still answer after the no-quote-manager word, and may quote again.
bool frmAddTrade::takesDealerReply(const QString &contract) const
{
    // This differs from takesAutomaticQuote only in letting a mode of "M" through.
    return l_Request == QLatin1String("A") && trimBlanks(l_Contract) == cleanKey(contract)
        && !quoteInForce(QStringLiteral("A"));
}
