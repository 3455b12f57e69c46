#pragma once

#include "SimMessageBuilder.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// The answer to a client enquiry from an account's "enquiry" object of the scenario: the
// account summary, the currency balances and the four lists, each closed by its end unit.
// Keys of the enquiry object: client, ccyBalances, dayTrades, dailyLiquidations,
// outstandingPositions, depositsInOut; a missing list is sent empty.
class SimEnquiry
{
public:
    explicit SimEnquiry(const SimMessageBuilder &builder);

    // Framed units, from ClientEnquiryBegin to ClientEnquiryEnd. The summary carries the
    // user as its client code unless the scenario gives one.
    QList<QByteArray> answer(const QJsonObject &enquiry, const QString &user) const;

private:
    template<typename Encode>
    QList<QByteArray> list(const QJsonObject &enquiry, const char *key, int recordId, int endId, Encode encode) const;

    const SimMessageBuilder &m_builder;
};
