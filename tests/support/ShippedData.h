#pragma once

#include <QString>

// The data folder as the build ships it beside the program (VELMORA_DATA_DIR in CTest).
QString shippedDataFolder();

// Copies every file below `from` into `to`, keeping the folder layout.
void copyFolder(const QString &from, const QString &to);
