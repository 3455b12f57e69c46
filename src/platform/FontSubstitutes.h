#pragma once

#include <QFont>
#include <QString>

// The windows give their sizes in twips for texts in Arial. Arial itself is seldom installed
// here, and the fallback font runs wider, cutting texts; a metric-compatible family (same
// advance widths) takes its place instead, also for the dialog font ("MS Sans Serif"), which
// becomes the application's default. Call once the application object exists.
namespace FontSubstitutes {

void install();

// The font of every control that names none: "MS Sans Serif" 8.25.
QFont windowsDefault();

// The family that "Arial" resolves to after install(), or "" when none of them is installed.
QString arialStandIn();

} // namespace FontSubstitutes
