#pragma once

#include <QList>
#include <QString>

// Stand-ins until the order form is built: they only record each call.
struct PricePushCall
{
    QString passBid;
    QString passAsk;
    QString passContract;
};
QList<PricePushCall> &recordedAddOrderPricePushes();
