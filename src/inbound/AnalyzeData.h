#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// The dispatcher of every inbound unit: called once per complete unit with the declared
// body length (not consulted), the message id and the body (empty for a unit without body).
void AnalyzeData(qint32 bodyLength, qint16 id, const QByteArray &body);

// Stand-in until the dispatcher is built: it only records each call.
struct AnalyzeDataCall
{
    qint32 bodyLength = 0;
    qint16 id = 0;
    QByteArray body;
};
QList<AnalyzeDataCall> &recordedAnalyzeDataCalls();
