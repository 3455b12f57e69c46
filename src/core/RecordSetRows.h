#pragma once

#include <utility>

#include <QList>
#include <QString>
#include <QVariant>

class RecordSet;

using FieldValues = QList<std::pair<QString, QVariant>>;

// Appends one row with the given field values. The row is added whole or not at all: when a
// value is refused the started row is discarded and the error passes on, so a shared record
// set never keeps half a row.
void appendWholeRow(RecordSet &recordSet, const FieldValues &values);
