// The deal ticket's procedures of the controller: opening, quotes and the side of a trade.
#include <algorithm>
#include <cmath>
#include <limits>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/CAction.h"
#include "connection/CMsgSender.h"
#include "connection/SmallWindowStyle.h"
#include "core/ActionTrap.h"
#include "core/CContractInfo.h"
#include "core/CFxRecord.h"
#include "core/CQMQuoteReply.h"
#include "core/DecimalFormat.h"
#include "core/Global.h"
#include "dealing/DealTicketText.h"
#include "dealing/DealingActions.h"
#include "dealing/OrderEntryCheck.h"
#include "dealing/frmAddTrade.h"
#include "dealing/frmPriceFeed.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/PlainLabel.h"
#include "platform/RuntimeError.h"
#include "platform/Timer.h"

namespace {

// The status, request and quote-mode value meaning active: a rate counts as active only when its
// ActiveOrSuspend is exactly this text, and l_Request and g_QuoteMode are set to it while a quote
// runs.
const QString Active = QStringLiteral("A");

// The timer counts in a signed 32-bit number of milliseconds: a longer time-out waits as long
// as the timer can (about 24.8 days) instead of wrapping round. Zero and below give the
// interval 0, no ticks: the quote stays open as without the parameter, rather than vanishing
// at once or stopping the quote with an error box.
int timerInterval(double milliseconds)
{
    // lround rounds half away from zero. For example, 2.5 seconds becomes 2500.0 and then 2500;
    // -1000 becomes 0; and 3e9 becomes 2147483647.
    return static_cast<int>(std::lround(std::clamp(milliseconds, 0.0, double(std::numeric_limits<int>::max()))));
}
const QColor Orange = SmallWindowStyle::orange();
const QColor LightBlue(128, 128, 255);
const QColor LightYellow(255, 255, 128);

// The contract of the board's row under the mouse; empty when the board is not loaded.
QString boardContractUnderMouse()
{
    const frmPriceFeed *board = Forms().find<frmPriceFeed>();
    if (!board)
        return QString();
    const FlexGrid &grid = *board->gridPriceFeed;
    // Column 0 holds the contract. Over the heading row this gives the heading text, which finds
    // no rate unless a contract shares that name.
    return trimBlanks(grid.TextMatrix(grid.MouseRow(), 0));
}

const CFxRecord *activeRate(const QString &contract)
{
    const std::shared_ptr<CFxRecord> *rate = g_RateDict.find(contract);
    // Null when the contract has no rate, or when the rate's status is anything other than "A".
    // The pointer stays owned by the shared_ptr in g_RateDict.
    return rate && (*rate)->ActiveOrSuspend() == Active ? rate->get() : nullptr;
}

int wholeNumber(const QString &text)
{
    bool ok = false;
    // Blanks are trimmed first, so " 1 " reads as 1. A decimal text such as "1.0" is not a whole
    // number and throws.
    const int value = trimBlanks(text).toInt(&ok);
    if (!ok)
        throw RuntimeError(RuntimeError::Kind::NotNumeric, QStringLiteral("not a whole number: ") + text);
    return value;
}

// What the price buttons show: currencies in quote direction, colours by the side each
// button deals (orange sells, light blue buys).
struct PriceButtons
{
    QString bidCaption;
    QString askCaption;
    QColor bidColour;
    QColor askColour;
};

PriceButtons priceButtons(const CContractInfo &contract, int contractType)
{
    // A notation code of 1 puts CCY1 first, and any other whole number puts CCY2 first. For
    // example, code 1 with CCY1 USD and CCY2 JPY gives the bid caption: sell word, space, "USD: ",
    // buy word, "JPY".
    const bool direct = wholeNumber(contract.RateDisplayNotationCode()) == 1;
    const QString first = cleanKey(direct ? contract.CCY1() : contract.CCY2());
    const QString second = cleanKey(direct ? contract.CCY2() : contract.CCY1());
    const QString buy = G_ReturnWords(QStringLiteral("C086"));
    const QString sell = G_ReturnWords(QStringLiteral("C087"));
    // Type 1 makes the bid button orange and the ask button light blue; every other type swaps the
    // two colours, matching the side rule in Act_CheckBuySell_AddTrade.
    const bool bidSells = contractType == 1;
    return {sell + u' ' + first + QStringLiteral(": ") + buy + second,
        buy + u' ' + first + QStringLiteral(": ") + sell + second, bidSells ? Orange : LightBlue,
        bidSells ? LightBlue : Orange};
}

void closeOpenTicket()
{
    // Nothing happens while no ticket is flagged open. Otherwise l_Request is set to "S", the idle
    // value makeIdle also uses, before the ticket is unloaded.
    if (!g_AddTradeOpen)
        return;
    if (frmAddTrade *ticket = Forms().find<frmAddTrade>()) {
        ticket->l_Request = QStringLiteral("S");
        ticket->Unload();
    }
}

void listPositions(QListWidget &list, const QStringList &refNums)
{
    // Empty reference numbers are skipped. Duplicates are listed as many times as they appear.
    for (const QString &refNum : refNums)
        if (!refNum.isEmpty())
            list.addItem(refNum);
}

double lotsEntry(const frmAddTrade &ticket)
{
    // Throws RuntimeError(NotNumeric) when the lots text is not a plain number.
    return DealTicketText::numberOrThrow(ticket.txtLots->text());
}

void setDealButtons(frmAddTrade &ticket, bool enabled)
{
    ticket.btnBid->setEnabled(enabled);
    ticket.btnAsk->setEnabled(enabled);
    ticket.btnBuySellLiquidation->setEnabled(enabled);
}

void pushHistory(frmAddTrade &ticket, const QString &bid, const QString &ask)
{
    // Both history lists take the new entry at the top, so the newest quote is always row 0.
    ticket.listBid->insertItem(0, bid);
    ticket.listAsk->insertItem(0, ask);
}

// Idle: a new request can be made; a liquidation keeps its Lock box disabled.
void makeIdle(frmAddTrade &ticket)
{
    ticket.l_Request = QStringLiteral("S");
    ticket.lblBid->setCaption(QString());
    ticket.lblAsk->setCaption(QString());
    g_QuoteMode = QStringLiteral("Nothing");
    // An empty pair goes into the history, leaving a blank row above the last quote's prices.
    pushHistory(ticket, QString(), QString());
    setDealButtons(ticket, false);
    ticket.btnCancel->setEnabled(false);
    ticket.btnRequest->setEnabled(true);
    ticket.txtLots->setEnabled(true);
    ticket.txtKg->setEnabled(true);
    // The Lock box is enabled only for a new trade ("N") or an empty l_IsOpenPos.
    ticket.chkLock->setEnabled(ticket.l_IsOpenPos == QLatin1String("N") || ticket.l_IsOpenPos.isEmpty());
}

} // namespace

void DealingActions::Act_Click_PriceFeed(const QString &IsOpenPos, const QString &passOpenPosContract, double passLots,
    const QString &passBuySellCode, const QString &passRefNum, bool open_position_liquidation_mode,
    const QStringList &open_position_buy, const QStringList &open_position_sell)
{
    trapAction(QStringLiteral("Act_Click_PriceFeed"), [&] {
        // Only exactly "N" counts as a new trade; any other value, including empty, is treated as
        // an open position.
        const bool newTrade = IsOpenPos == QLatin1String("N");
        // The board's mouse row is read only for a new trade with no contract passed in. An open
        // position with an empty contract gives the empty key, which finds no rate.
        const QString contract
            = !passOpenPosContract.isEmpty() || !newTrade ? cleanKey(passOpenPosContract) : boardContractUnderMouse();
        // Any ticket already open is closed before the rate is checked, so a contract without an
        // active rate still leaves no ticket showing.
        closeOpenTicket();
        const CFxRecord *rate = activeRate(contract);
        if (!rate)
            return;
        // Everything the ticket shows is worked out first, so a bad contract opens no half ticket.
        const std::shared_ptr<CContractInfo> info = g_ContractDict.Item(contract);
        const int contractType = rate->ContractType();
        // wholeNumber can throw here on a notation code that is not whole, before any window is
        // shown.
        const PriceButtons buttons = priceButtons(*info, contractType);

        frmAddTrade &ticket = Forms().show<frmAddTrade>();
        if (newTrade) {
            ticket.l_IsOpenPos = QStringLiteral("N");
            // A passLots of 0 leaves the lots entry as it was.
            if (passLots != 0)
                ticket.txtLots->setText(DecimalFormat::plain(passLots));
        } else {
            // For an open position, CAction fills in the ticket from the reference number, lots,
            // side and contract type passed as text.
            CAction::Act_AddTradeFormSetting_ViewAllOpenPos(
                passRefNum, passLots, passBuySellCode, QString::number(contractType), false);
        }
        ticket.l_BoContract = cleanKey(info->BoContractCode());
        ticket.lblClientNo->setCaption(cleanKey(g_ClientCode));
        ticket.l_Contract = contract;
        ticket.lblContract->setCaption(contract);
        ticket.btnBid->setText(buttons.bidCaption);
        ticket.btnAsk->setText(buttons.askCaption);
        SmallWindowStyle::setBackColor(*ticket.btnBid, buttons.bidColour);
        SmallWindowStyle::setBackColor(*ticket.btnAsk, buttons.askColour);

        if (open_position_liquidation_mode) {
            listPositions(*ticket.lstOpenPositionBuy, open_position_buy);
            listPositions(*ticket.lstOpenPositionSell, open_position_sell);
            // The ticket grows by the liquidation frame's height so the two position lists can be
            // seen.
            ticket.setHeight(ticket.Height() + frmAddTrade::LiquidationFrameHeight);
            ticket.l_MultiLiquidation = true;
            ticket.btnBuySellLiquidation->setText(G_ReturnWords(QStringLiteral("C185")));
            SmallWindowStyle::setBackColor(*ticket.btnBuySellLiquidation, LightYellow);
            // In liquidation mode the open-position setting runs again after the lists are filled,
            // and this happens for a new trade as well.
            CAction::Act_AddTradeFormSetting_ViewAllOpenPos(
                passRefNum, passLots, passBuySellCode, QString::number(contractType), false);
        }
    });
}

void DealingActions::Act_CheckBuySell_AddTrade(const QString &tmpContract, const QString &tmpBidAsk)
{
    trapAction(QStringLiteral("Act_CheckBuySell_AddTrade"), [&] {
        const std::shared_ptr<CFxRecord> *rate = g_RateDict.find(trimBlanks(tmpContract));
        frmAddTrade *ticket = Forms().find<frmAddTrade>();
        if (!rate || !ticket)
            return;
        const int type = (*rate)->ContractType();
        const bool bid = tmpBidAsk == QLatin1String("B");
        // Contract types other than 1 or 2, and sides other than "B" or "A", leave l_TradeBuySell
        // unchanged. Worked cases: type 1 with "B" gives "S", type 1 with "A" gives "B", type 2
        // with "B" gives "B", and type 2 with "A" gives "S".
        if ((type != 1 && type != 2) || (!bid && tmpBidAsk != QLatin1String("A")))
            return;
        // Type 1: the bid sells and the ask buys; type 2 the reverse.
        ticket->l_TradeBuySell = (type == 1) == bid ? QStringLiteral("S") : QStringLiteral("B");
    });
}

void DealingActions::Act_RequestClick_AddTrade()
{
    trapAction(QStringLiteral("Act_RequestClick_AddTrade"), [] {
        frmAddTrade *ticket = Forms().find<frmAddTrade>();
        if (!ticket)
            return;
        ticket->lblError->setCaption(QString());
        // Any earlier error is cleared first. Lots that fail the check show the message, empty the
        // entry and put the focus back there.
        if (!OrderEntryCheck::lots(ticket->txtLots->text())) {
            ticket->lblError->setCaption(G_ReturnWords(QStringLiteral("M169")));
            ticket->txtLots->clear();
            ticket->txtLots->setFocus();
            return;
        }
        const QString contract = trimBlanks(ticket->l_Contract);
        // A contract that is missing or not active ends the click silently, with every control
        // left as it was.
        if (!activeRate(contract))
            return;
        // "A" marks a pending request: Act_QMQuoteReply and the tick hand-over accept prices only
        // while l_Request holds it.
        ticket->l_Request = Active;
        ticket->btnCancel->setEnabled(true);
        ticket->btnRequest->setEnabled(false);
        ticket->txtLots->setEnabled(false);
        ticket->chkLock->setEnabled(false);
        ticket->txtKg->setEnabled(false);
        CMsgSender().SendQuoteRequest(contract, g_ClientCode, lotsEntry(*ticket));
    });
}

void DealingActions::Act_CancelClick_AddTrade(frmAddTrade &tmpForm)
{
    trapAction(QStringLiteral("Act_CancelClick_AddTrade"), [&] {
        // An automatic quote is withdrawn without a word to the server.
        const bool tellServer = g_QuoteMode == QLatin1String("Nothing") || g_QuoteMode == QLatin1String("M");
        const QString contract = trimBlanks(tmpForm.l_Contract);
        // The lots are read before makeIdle, so a lots text that is not a number throws while the
        // ticket is still unchanged.
        const double lots = tellServer ? lotsEntry(tmpForm) : 0;
        tmpForm.lblMessage->setCaption(QString());
        tmpForm.lblError->setCaption(QString());
        makeIdle(tmpForm);
        // Last: a box of the request builder runs the event loop, which may unload the ticket.
        if (tellServer)
            CMsgSender().SendCancelQuoteRequest(contract, g_ClientCode, lots);
    });
}

void DealingActions::Act_UpdatePrice_AddTrade(
    const QString &passBid, const QString &passAsk, const QString &passContract, const QString &passQuoteRef)
{
    trapAction(QStringLiteral("Act_UpdatePrice_AddTrade"), [&] {
        frmAddTrade *ticket = Forms().find<frmAddTrade>();
        // The contract only has to be in g_RateDict; unlike a quote request, a suspended
        // contract's prices are still shown.
        if (!ticket || !g_RateDict.Exists(trimBlanks(passContract)))
            return;
        ticket->lblBid->setCaption(passBid);
        ticket->lblAsk->setCaption(passAsk);
        pushHistory(*ticket, passBid, passAsk);
        // The quote reference from the price source is kept with the prices the ticket now shows.
        ticket->l_QuoteRef = passQuoteRef;
    });
}

void DealingActions::Act_QM_AutoQuoteReply(frmAddTrade &tmpForm)
{
    trapAction(QStringLiteral("Act_QM_AutoQuoteReply"), [&] {
        g_QuoteMode = Active;
        // The time-out is set only when system info holds AutoQuoteTimeOutInterval, read as
        // seconds. For example, "30" becomes 30000 ms. A value that is not a number throws after
        // g_QuoteMode is already "A".
        if (const QString *seconds = g_SystemInfoDict.find(QStringLiteral("AutoQuoteTimeOutInterval"))) {
            tmpForm.l_RollingPriceOutTime = DealTicketText::numberOrThrow(*seconds) * 1000;
            tmpForm.trmAddTrade->setInterval(timerInterval(tmpForm.l_RollingPriceOutTime));
            tmpForm.trmAddTrade->setEnabled(true);
        }
        tmpForm.lblMessage->setCaption(G_ReturnWords(QStringLiteral("A171")));
        const QString contract = trimBlanks(tmpForm.lblContract->Caption());
        const CFxRecord *rate = activeRate(contract);
        if (!rate)
            return;
        // The prices are formatted with the rate's own decimal places and go through the same
        // update as streamed ticks, which fills the bid and ask labels.
        CAction::Act_UpdatePrice_AddTrade(NumberFormat(rate->Bid(), rate->PriceDecimalPlace()),
            NumberFormat(rate->Ask(), rate->PriceDecimalPlace()), contract, rate->QuoteRef());
        // The bid is read back from its label. Above zero, the bid, ask and liquidation buttons
        // are enabled. Otherwise, for example with "0.000" or an empty label, only bid and ask are
        // disabled and the liquidation button keeps its state.
        const std::optional<double> bid = DealTicketText::number(tmpForm.lblBid->Caption());
        if (bid && *bid > 0) {
            setDealButtons(tmpForm, true);
        } else {
            tmpForm.btnBid->setEnabled(false);
            tmpForm.btnAsk->setEnabled(false);
        }
    });
}

void DealingActions::Act_NoQuoteManager(frmAddTrade &tmpForm)
{
    trapAction(QStringLiteral("Act_NoQuoteManager"),
        [&] { tmpForm.lblError->setCaption(QStringLiteral("No Quote Manager available")); });
}

void DealingActions::Act_QMQuoteReply(frmAddTrade &tmpForm, const CQMQuoteReply &tmpQMQReply)
{
    trapAction(QStringLiteral("Act_QMQuoteReply"), [&] {
        // Replies count only in manual mode "M" while a ticket is open.
        if (g_QuoteMode != QLatin1String("M") || !g_AddTradeOpen)
            return;
        const QString contract = trimBlanks(tmpForm.l_Contract);
        // A reply for another contract, or one arriving when no request is pending, is dropped.
        if (cleanKey(tmpQMQReply.ContractID()) != contract || tmpForm.l_Request != Active)
            return;
        if (tmpQMQReply.Action() == QLatin1String("A") && g_RateDict.Exists(contract)) {
            tmpForm.lblMessage->setCaption(QString());
            const QString bid = DecimalFormat::plain(tmpQMQReply.Bid());
            const QString ask = DecimalFormat::plain(tmpQMQReply.Ask());
            tmpForm.lblBid->setCaption(bid);
            tmpForm.lblAsk->setCaption(ask);
            pushHistory(tmpForm, bid, ask);
            // A manual quote carries no reference, so any reference left by an earlier streamed
            // price is cleared.
            tmpForm.l_QuoteRef.clear();
            setDealButtons(tmpForm, true);
        } else if (tmpQMQReply.Action() == QLatin1String("R")) {
            // A refusal ends the request: only a new one, with the lots as they then stand,
            // can bring a quote to deal at.
            makeIdle(tmpForm);
            tmpForm.lblMessage->setCaption(G_ReturnWords(QStringLiteral("A172")));
        }
    });
}
