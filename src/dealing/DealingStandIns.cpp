// Stand-ins until the deal ticket is built.
#include "dealing/DealingStandIns.h"

#include "core/CQMQuoteReply.h"
#include "dealing/DealingActions.h"

QList<ClickPriceFeedCall> &recordedClickPriceFeedCalls()
{
    static QList<ClickPriceFeedCall> calls;
    return calls;
}

QList<PricePushCall> &recordedAddTradePricePushes()
{
    static QList<PricePushCall> calls;
    return calls;
}

void DealingActions::Act_Click_PriceFeed(const QString &IsOpenPos, const QString &passOpenPosContract, double passLots,
    const QString &passBuySellCode, const QString &passRefNum, bool open_position_liquidation_mode, const QStringList &,
    const QStringList &)
{
    recordedClickPriceFeedCalls().append(
        {IsOpenPos, passOpenPosContract, passLots, passBuySellCode, passRefNum, open_position_liquidation_mode});
}

void DealingActions::Act_UpdatePrice_AddTrade(
    const QString &passBid, const QString &passAsk, const QString &passContract, const QString &passQuoteRef)
{
    recordedAddTradePricePushes().append({passBid, passAsk, passContract, passQuoteRef});
}

QStringList &recordedQuoteAnswerCalls()
{
    static QStringList calls;
    return calls;
}

void DealingActions::Act_QM_AutoQuoteReply(frmAddTrade &)
{
    recordedQuoteAnswerCalls().append(QStringLiteral("Act_QM_AutoQuoteReply"));
}

void DealingActions::Act_NoQuoteManager(frmAddTrade &)
{
    recordedQuoteAnswerCalls().append(QStringLiteral("Act_NoQuoteManager"));
}

void DealingActions::Act_QMQuoteReply(frmAddTrade &, const CQMQuoteReply &tmpQMQReply)
{
    recordedQuoteAnswerCalls().append(QStringLiteral("Act_QMQuoteReply ") + tmpQMQReply.Action());
}
