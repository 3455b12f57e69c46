// The open-position blotter's arrangement of the deal ticket for a liquidation.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "blotters/BlotterActions.h"
#include "core/ActionTrap.h"
#include "core/DecimalFormat.h"
#include "core/Global.h"
#include "dealing/frmAddTrade.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/PlainLabel.h"

namespace {

// Enables and shows a control together, or disables and hides it, so a hidden bid or ask control
// cannot take input and a reshown one works again.
void setShown(QWidget &control, bool shown)
{
    control.setEnabled(shown);
    control.setVisible(shown);
}

} // namespace

void BlotterActions::Act_AddTradeFormSetting_ViewAllOpenPos(const QString &passRefNum, double passLots,
    const QString &passBuySellCode, const QString &passContractType, bool multi_liquidation)
{
    // The flag plays no part; the multi-position layout is chosen below from the counts in the
    // ticket's two open-position lists.
    Q_UNUSED(multi_liquidation);
    trapAction(QStringLiteral("Act_AddTradeFormSetting_ViewAllOpenPos"), [&] {
        frmAddTrade &ticket = Forms().get<frmAddTrade>();
        ticket.txtLots->setText(DecimalFormat::plain(passLots));
        ticket.chkLock->setEnabled(false);
        // The ticket keeps the cleaned reference, while the title shows it as passed.
        ticket.l_RefNum = cleanKey(passRefNum);
        ticket.l_IsOpenPos = QStringLiteral("Y");
        const QString liquidation = G_ReturnWords(QStringLiteral("G186"));
        ticket.lblTitle->setCaption(liquidation + QStringLiteral(" (") + G_ReturnWords(QStringLiteral("G187"))
            + QStringLiteral(": ") + passRefNum + u')');
        ticket.l_RefLots = passLots;

        // The side that would add to the position is hidden: for a type 1 contract the bid
        // sells, so a sell position loses its bid side; the reverse otherwise.
        const bool sellPosition = cleanKey(passBuySellCode) != QLatin1String("B");
        // Worked: code "S" on type "1" gives true == true, so the bid side hides; "B" on type "1",
        // or "S" on type "2", hides the ask side. Any code but a cleaned "B", empty included,
        // counts as a sell.
        const bool hideBid = sellPosition == (passContractType == QLatin1String("1"));
        for (QWidget *control : hideBid ? QList<QWidget *> {ticket.lblBid, ticket.btnBid, ticket.listBid}
                                        : QList<QWidget *> {ticket.lblAsk, ticket.btnAsk, ticket.listAsk})
            setShown(*control, false);

        const int buys = ticket.lstOpenPositionBuy->count();
        const int sells = ticket.lstOpenPositionSell->count();
        // Several on one side: buys 3, sells 0 gives true; buys 1, sells 0 fails the sum, so a
        // single position keeps the single-position ticket built above.
        const bool oneSideMany = (buys == 0) != (sells == 0) && buys + sells >= 2;
        const bool bothSides = buys > 0 && sells > 0;
        if (!oneSideMany && !bothSides)
            return;
        ticket.lblTitle->setCaption(liquidation + QStringLiteral(" (") + G_ReturnWords(QStringLiteral("G188")) + u')');
        for (QWidget *control : QList<QWidget *> {ticket.lblLots, ticket.txtLots, ticket.lblLockTrade, ticket.chkLock})
            control->setVisible(false);
        // Only positions on both sides reach the combined layout: both lists are shown and enabled
        // again, even the one hidden above, their own buttons are hidden and one buy-sell
        // liquidation button is shown.
        if (!bothSides)
            return;
        for (QWidget *control : QList<QWidget *> {ticket.lblBid, ticket.listBid, ticket.lblAsk, ticket.listAsk})
            setShown(*control, true);
        ticket.btnBid->setVisible(false);
        ticket.btnAsk->setVisible(false);
        ticket.btnBuySellLiquidation->setVisible(true);
    });
}
