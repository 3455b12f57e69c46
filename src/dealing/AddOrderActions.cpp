// The order form's procedures: its preparation, the reactions to the user's choices and to
// streamed prices, the advised rate, and the checks behind its OK button.
#include "core/CContractInfo.h"
#include "core/CFxRecord.h"
#include "dealing/DealingActions.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>

#include "app/CAction.h"
#include "connection/CMsgSender.h"
#include "connection/SmallWindowStyle.h"
#include "core/ActionTrap.h"
#include "core/DecimalFormat.h"
#include "core/Global.h"
#include "dealing/OrderAdvice.h"
#include "dealing/OrderEntryCheck.h"
#include "dealing/frmAddOrder.h"
#include "platform/ComboBox.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/PlainLabel.h"
#include "platform/RuntimeError.h"

namespace {

// Accepting and Holding are the two values written to l_AllowUpdate around each rebuild of prices
// and advice. NewOrder is the passIsOpenPos value meaning a fresh order rather than the closing of
// a position.
const QString Accepting = QStringLiteral("A");
const QString Holding = QStringLiteral("S");
const QString NewOrder = QStringLiteral("N");

// List positions of comboOrderType and comboBuySell, in the order in which Act_Init_AddOrder adds
// their items.
enum OrderTypePosition { LimitPosition = 0, StopPosition = 1, OcoPosition = 2 };
enum SidePosition { BuyPosition = 0, SellPosition = 1 };

frmAddOrder &form()
{
    return Forms().get<frmAddOrder>();
}

// The contract's stored bid and ask as plain numbers, when the rate dictionary has it.
void showStoredPrices(frmAddOrder &order)
{
    // A contract missing from g_RateDict leaves all three labels as they were, lblContractDis
    // included.
    const auto *rate = g_RateDict.find(order.l_Contract);
    if (!rate)
        return;
    order.lblBid->setCaption(DecimalFormat::plain((*rate)->Bid()));
    order.lblAsk->setCaption(DecimalFormat::plain((*rate)->Ask()));
    order.lblContractDis->setCaption(order.l_Contract);
}

// The advice refresh that ends every choice and every streamed price.
void refreshAdvice()
{
    // Act_CheckOrderAdvice_AddOrder sets the comparison fields that Act_DisplayAdvice_AddOrder
    // then reads, so the check must run first.
    const frmAddOrder &order = form();
    const QString contract = order.l_Contract;
    const QString side = order.l_BuySell;
    const QString orderType = order.l_OrderType;
    CAction::Act_CheckOrderAdvice_AddOrder(contract, side, orderType);
    CAction::Act_DisplayAdvice_AddOrder();
}

void setListTextColour(ComboBox &list, const QColor &colour)
{
    QPalette palette = list.palette();
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    list.setPalette(palette);
}

QString expiryMode(const frmAddOrder &order)
{
    // The first checked option wins, in the order D, C, G, U; with none checked the mode is empty.
    if (order.optDO->isChecked())
        return QStringLiteral("D");
    if (order.optGTC->isChecked())
        return QStringLiteral("C");
    if (order.optGTF->isChecked())
        return QStringLiteral("G");
    if (order.optGTNYC->isChecked())
        return QStringLiteral("U");
    return QString();
}

QString boContractCode(const QString &contract)
{
    // An unknown contract falls back to its trimmed code, while a known one uses its cleaned
    // BoContractCode.
    const QString code = trimBlanks(contract);
    const auto *info = g_ContractDict.find(code);
    return info ? cleanKey((*info)->BoContractCode()) : code;
}

// What the OK button checks, read from the form at once: the checks may show a box, and the
// form is reached again through the registry after it.
struct OrderEntries
{
    QString contract;
    QString orderType;
    QString lots;
    QString rate;
    QString ocoRate;
    QString comparisonAction;
    QString comparisonOCOAction;
    QString adviceRate;
    QString adviceOCORate;
};

OrderEntries entriesOf(const frmAddOrder &order)
{
    // Only the contract is trimmed; lots, rates and advice captions stay raw text for the checks
    // to parse.
    return {trimBlanks(order.l_Contract), order.l_OrderType, order.txtLots->text(), order.txtRate->text(),
        order.txtocoRate->text(), order.l_ComparisonAction, order.l_ComparisonOCOAction, order.lblAdviceRate->Caption(),
        order.lblAdviceOCORate->Caption()};
}

struct CheckedEntries
{
    double lots = 0;
    double rate = 0;
    double ocoStopRate = 0;
};

double shownNumber(const QString &text)
{
    const std::optional<double> value = plainNumberValue(text);
    // Throws NotNumeric instead of yielding a default, so a caption such as "" or "-" aborts the
    // calling procedure.
    if (!value)
        throw RuntimeError(RuntimeError::Kind::NotNumeric, QStringLiteral("no number shown: ") + text);
    return *value;
}

// The entries when every check passes: lots, rate against the advice, and for a
// one-cancels-other order the stop rate against its own advice.
std::optional<CheckedEntries> checked(const OrderEntries &entries)
{
    // The checks run in order and stop at the first failure: lots, the stored rate entry, the rate
    // at the contract's decimals, and then its side of the advice.
    const std::optional<double> lots = OrderEntryCheck::lots(entries.lots);
    if (!lots)
        return std::nullopt;
    const auto *stored = g_RateDict.find(entries.contract);
    if (!stored)
        return std::nullopt;
    const int decimals = (*stored)->PriceDecimalPlace();
    const std::optional<double> rate = OrderEntryCheck::rate(entries.rate, decimals);
    // shownNumber runs only when the rate parsed, because of the || short-circuit, and it can
    // throw on a non-numeric advice caption.
    if (!rate || !OrderEntryCheck::followsAdvice(*rate, entries.comparisonAction, shownNumber(entries.adviceRate)))
        return std::nullopt;
    // ocoStopRate stays 0 for every order type other than "O".
    CheckedEntries values {*lots, *rate, 0};
    if (entries.orderType == QLatin1String("O")) {
        // The stop rate uses the same decimals but its own comparison action and advice caption.
        const std::optional<double> stop = OrderEntryCheck::rate(entries.ocoRate, decimals);
        if (!stop
            || !OrderEntryCheck::followsAdvice(*stop, entries.comparisonOCOAction, shownNumber(entries.adviceOCORate)))
            return std::nullopt;
        values.ocoStopRate = *stop;
    }
    return values;
}

} // namespace

// The procedures below reach the form through the registry again after every call that may
// show a box: a lost link can unload it meanwhile.

void DealingActions::Act_Init_AddOrder(const QString &passIsOpenPos, double passLots, const QString &passContractFx,
    const QString &passBuySell, const QString &passRefNum)
{
    trapAction(QStringLiteral("Act_Init_AddOrder"), [&] {
        // Every preparation starts from a freshly loaded window. The registry, not the flag,
        // tells whether one is loaded, so a flag cleared at logon never leaves old entries.
        Forms().unload<frmAddOrder>();
        // Any value other than "N", e.g. "Y", means closing a position, and l_IsOpenPos is then
        // stored as "Y".
        const bool closing = passIsOpenPos != NewOrder;
        form().l_IsOpenPos = closing ? QStringLiteral("Y") : NewOrder;
        // A closing order lists only its own contract, while a new order lists every contract in
        // g_RateDict.
        if (closing)
            form().comboContract->AddItem(passContractFx);
        else
            for (const QString &contract : g_RateDict.Keys())
                form().comboContract->AddItem(contract);
        form().comboContract->setListIndex(0);

        if (g_RateDict.Exists(form().l_Contract)) {
            showStoredPrices(form());
            form().l_AllowUpdate = Accepting;
        }

        // The item texts come from G_ReturnWords in the order that OrderTypePosition and
        // SidePosition assume.
        for (const char *word : {"A116", "A117", "A118"}) {
            const QString text = G_ReturnWords(QLatin1String(word));
            form().comboOrderType->AddItem(text);
        }
        for (const char *word : {"C086", "C087"}) {
            const QString text = G_ReturnWords(QLatin1String(word));
            form().comboBuySell->AddItem(text);
        }

        if (closing) {
            // The opposite side of the position, which the order closes.
            form().comboBuySell->setListIndex(passBuySell == QLatin1String("B") ? SellPosition : BuyPosition);
            frmAddOrder &order = form();
            // Contract, side and lock are frozen for a closing order, and l_RefNumLots later caps
            // the lots that the OK button accepts.
            order.comboContract->setEnabled(false);
            order.comboBuySell->setEnabled(false);
            order.chkLockOrder->setEnabled(false);
            order.txtLots->setText(DecimalFormat::plain(passLots));
            order.l_RefNum = passRefNum;
            order.l_RefNumLots = passLots;
            order.comboOrderType->setListIndex(LimitPosition);
        } else {
            form().comboOrderType->setListIndex(LimitPosition);
            form().comboBuySell->setListIndex(BuyPosition);
        }

        // l_Contract is taken from the list text once every selection is made, so the advice
        // refresh sees the final state.
        form().l_Contract = trimBlanks(form().comboContract->Text());
        refreshAdvice();
    });
}

void DealingActions::Act_comboOrderTypeClick_AddOrder()
{
    trapAction(QStringLiteral("Act_comboOrderTypeClick_AddOrder"), [] {
        frmAddOrder &order = form();
        // A position outside 0..2 leaves l_OrderType unchanged, though the advice is still
        // refreshed.
        const int position = order.comboOrderType->ListIndex();
        const bool oco = position == OcoPosition;
        order.lblocoRate->setVisible(oco);
        order.txtocoRate->setVisible(oco);
        // The stop-rate box starts empty each time OCO is chosen.
        if (oco)
            order.txtocoRate->clear();
        if (position == LimitPosition)
            order.l_OrderType = QStringLiteral("L");
        else if (position == StopPosition)
            order.l_OrderType = QStringLiteral("S");
        else if (oco)
            order.l_OrderType = QStringLiteral("O");
        refreshAdvice();
    });
}

void DealingActions::Act_comboContractClick_AddOrder()
{
    trapAction(QStringLiteral("Act_comboContractClick_AddOrder"), [] {
        frmAddOrder &order = form();
        // l_AllowUpdate stays "S" while the labels and advice are rebuilt for the new contract.
        // The final "A" goes through the registry again because the advice procedures may show a
        // box.
        order.l_AllowUpdate = Holding;
        order.l_Contract = trimBlanks(order.comboContract->Text());
        showStoredPrices(order);
        refreshAdvice();
        form().l_AllowUpdate = Accepting;
    });
}

void DealingActions::Act_comboBuySellClick_AddOrder()
{
    trapAction(QStringLiteral("Act_comboBuySellClick_AddOrder"), [] {
        frmAddOrder &order = form();
        const bool buy = order.comboBuySell->ListIndex() == BuyPosition;
        // Buy shows blue text (0,0,255) and sell shows the style's orange; l_BuySell becomes "B"
        // or "S" to match.
        setListTextColour(*order.comboBuySell, buy ? QColor(0, 0, 255) : SmallWindowStyle::orange());
        order.l_BuySell = buy ? QStringLiteral("B") : QStringLiteral("S");
        refreshAdvice();
    });
}

void DealingActions::Act_UpdatePrice_AddOrder(
    const QString &passBid, const QString &passAsk, const QString &passContract)
{
    trapAction(QStringLiteral("Act_UpdatePrice_AddOrder"), [&] {
        // The labels change only for a contract known to g_RateDict, but the advice is refreshed
        // on every call, for the form's own l_Contract.
        if (g_RateDict.Exists(trimBlanks(passContract))) {
            frmAddOrder &order = form();
            order.lblBid->setCaption(passBid);
            order.lblAsk->setCaption(passAsk);
        }
        refreshAdvice();
    });
}

void DealingActions::Act_CheckOrderAdvice_AddOrder(
    const QString &passContract, const QString &passBuySell, const QString &passOrderType)
{
    trapAction(QStringLiteral("Act_CheckOrderAdvice_AddOrder"), [&] {
        const std::optional<OrderAdvice::Rule> rule
            = OrderAdvice::rule(OrderAdvice::contractType(passContract), passBuySell, passOrderType);
        // With no rule for the combination, the previous comparison fields stay in place.
        if (!rule)
            return;
        frmAddOrder &order = form();
        order.l_ComparisonAction = rule->comparisonAction;
        order.l_ComparisonRate = rule->comparisonRate;
        // An empty OCO action keeps the earlier l_ComparisonOCOAction.
        if (!rule->comparisonOCOAction.isEmpty())
            order.l_ComparisonOCOAction = rule->comparisonOCOAction;
    });
}

void DealingActions::Act_DisplayAdvice_AddOrder()
{
    trapAction(QStringLiteral("Act_DisplayAdvice_AddOrder"), [] {
        frmAddOrder &order = form();
        // Example: comparison rate "B", action "<", bid 1.2500 and distance 0.0020 give an advice
        // of 1.2480 and, for OCO, 1.2520 on the other side.
        const double distance = OrderAdvice::leastDistance(order.l_Contract);
        order.l_AllowUpdate = Holding;
        const bool fromBid = order.l_ComparisonRate == QLatin1String("B");
        // The Bid or Ask caption is parsed back into a number, so a non-numeric caption raises
        // NotNumeric here.
        const double reference = shownNumber((fromBid ? order.lblBid : order.lblAsk)->Caption());
        const QString tag = fromBid ? QStringLiteral("(Bid)") : QStringLiteral("(Ask)");
        const bool below = order.l_ComparisonAction == QLatin1String("<");
        order.lblComparisionAction->setCaption(order.l_ComparisonAction);
        order.lblAdviceRate->setCaption(DecimalFormat::plain(below ? reference - distance : reference + distance));
        order.lblAskBid->setCaption(tag);
        if (order.l_OrderType == QLatin1String("O")) {
            order.lblComparisionOCOAction->setCaption(order.l_ComparisonOCOAction);
            order.lblAdviceOCORate->setCaption(
                DecimalFormat::plain(below ? reference + distance : reference - distance));
            order.lblOCOAskBid->setCaption(tag);
        } else {
            // For any type other than "O", the OCO labels are blanked so that no earlier advice
            // stays shown.
            order.lblComparisionOCOAction->setCaption(QString());
            order.lblAdviceOCORate->setCaption(QString());
            order.lblOCOAskBid->setCaption(QString());
        }
        order.l_AllowUpdate = Accepting;
    });
}

void DealingActions::Act_CheckErrorSend_AddOrder()
{
    trapAction(QStringLiteral("Act_CheckErrorSend_AddOrder"), [] {
        // The message is cleared first so that a passing entry leaves no earlier error text.
        form().lblMessage->setCaption(QString());
        const OrderEntries entries = entriesOf(form());
        const std::optional<CheckedEntries> values = checked(entries);
        // Every failed check shows the same M170 text, whichever check failed, and the form stays
        // open.
        if (!values) {
            const QString message = G_ReturnWords(QStringLiteral("M170"));
            form().lblMessage->setCaption(message);
            return;
        }
        const frmAddOrder &order = form();
        const QString mode = expiryMode(order);
        const bool closing = order.l_IsOpenPos != NewOrder;
        // The lock is "Y" only for a new order with the box ticked. A closing order sends "N" with
        // its reference number, and a new order sends an empty reference.
        const QString lock = !closing && order.chkLockOrder->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
        const QString refNum = closing ? order.l_RefNum : QString();
        // Example: closing a 3-lot position with 5 lots entered stops here, with a message naming
        // 3 as the limit.
        if (closing && values->lots > order.l_RefNumLots) {
            form().lblMessage->setCaption(
                QStringLiteral("Please Enter Lots <= ") + DecimalFormat::plain(order.l_RefNumLots));
            return;
        }
        // The lots, rate and stop rate sent are the checked numbers, while the contract, side and
        // expiry mode come from the form.
        CMsgSender().SendAddNewOrderRequest(g_ClientCode, entries.orderType, order.l_Contract, order.l_BuySell,
            values->lots, values->rate, mode, boContractCode(order.l_Contract), lock, refNum, values->ocoStopRate, 0);
        // The answer comes later and is shown by itself; the form is done.
        Forms().unload<frmAddOrder>();
    });
}
