#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Stand-ins until the deal ticket is built: they only record each call.
struct ClickPriceFeedCall
{
    QString IsOpenPos;
    QString passOpenPosContract;
    double passLots = 0;
    QString passBuySellCode;
    QString passRefNum;
    bool open_position_liquidation_mode = false;
};
QList<ClickPriceFeedCall> &recordedClickPriceFeedCalls();

struct PricePushCall
{
    QString passBid;
    QString passAsk;
    QString passContract;
    QString passQuoteRef;
};
QList<PricePushCall> &recordedAddTradePricePushes();

// The quote answers handed to the deal ticket: the procedure's name and the reply's contract.
QStringList &recordedQuoteAnswerCalls();
