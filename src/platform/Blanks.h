#pragma once

#include <QString>
#include <QStringView>

// Leading and trailing blanks (spaces) removed; TAB and NUL are not blanks.
QStringView trimBlanks(QStringView text);
// The same for a whole string: the part of it that is left, as QString::mid gives it.
QString trimBlanks(const QString &text);
