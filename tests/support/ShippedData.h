#pragma once

#include <QString>

// The data folder as the sources ship it (VELMORA_DATA_DIR may name another), never the
// copy beside the program, whose settings files hold what the program saved.
QString shippedDataFolder();

// Copies every file below `from` into `to`, keeping the folder layout.
void copyFolder(const QString &from, const QString &to);
