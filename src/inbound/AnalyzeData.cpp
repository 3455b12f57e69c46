#include "AnalyzeData.h"

QList<AnalyzeDataCall> &recordedAnalyzeDataCalls()
{
    static QList<AnalyzeDataCall> calls;
    return calls;
}

void AnalyzeData(qint32 bodyLength, qint16 id, const QByteArray &body)
{
    recordedAnalyzeDataCalls().append({bodyLength, id, body});
}
