#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The dispatcher of every inbound unit: called once per complete unit with the declared
// body length (not consulted), the message id and the body (empty for a unit without body).
// Ids that no handler takes are ignored. A handler that fails shows the dispatcher's box
// with the id, and the rest of that unit is dropped; no error reaches the caller.
void AnalyzeData(qint32 bodyLength, qint16 id, const QByteArray &body);

// The dispatcher's error message for a unit of that id.
QString AnalyzeDataErrorText(qint16 id);
