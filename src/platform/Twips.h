#pragma once

#include <QRect>

// Window places and sizes are kept in twips, 15 to a pixel. Every conversion goes through
// here so that all windows round alike: to the nearest pixel, halves away from zero.
namespace Twips {

inline constexpr int PerPixel = 15;

int toPixels(int twips);
int fromPixels(int pixels);
// A rectangle given in twips (left, top, width, height), in pixels.
QRect toPixels(int left, int top, int width, int height);

} // namespace Twips
