/*
 * Divides by 15 and rounds to get pixels; e.g. 23 twips is 1.53, which gives 2 pixels.
 */
#include "platform/Twips.h"

#include <QtGlobal>

namespace Twips {

int toPixels(int twips)
{
    return qRound(twips / double(PerPixel));
}

int fromPixels(int pixels)
{
    return pixels * PerPixel;
}

QRect toPixels(int left, int top, int width, int height)
{
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

} // namespace Twips
