/*
 * Looks up the handler for a message id, runs it on a reader over the body and shows an error box
 * naming the id if the handler throws.
 */
#include "inbound/AnalyzeData.h"

#include "inbound/FieldReader.h"
#include "inbound/MessageTable.h"
#include "platform/MsgBox.h"

void AnalyzeData(qint32 bodyLength, qint16 id, const QByteArray &body)
{
    Q_UNUSED(bodyLength); // every handler reads its fixed layout and nothing else
    const InboundHandler handler = MessageTable::instance().handlerOf(id);
    if (!handler)
        return;
    try {
        handler(FieldReader(body));
    } catch (...) {
        MsgBox::Show(AnalyzeDataErrorText(id));
    }
}

QString AnalyzeDataErrorText(qint16 id)
{
    // Example: id 7 gives the module's error text followed by "  Case ID =7".
    return MsgBox::moduleError(QStringLiteral("AnalyzeData")) + QStringLiteral("  Case ID =") + QString::number(id);
}
