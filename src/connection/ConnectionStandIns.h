#pragma once

#include <QStringList>

// Stand-ins until the main window and its procedures are built: each procedure records its
// name here and does the least that the download chain needs.
QStringList &recordedConnectionCalls();
