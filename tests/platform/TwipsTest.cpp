/*
 * Checks twip-to-pixel conversion at 15 twips per pixel, rounding to nearest: 7 gives 0, 8 gives
 * 1, -8 gives -1, 4507 gives 300, and each field of a rectangle converts the same way.
 */
#include <gtest/gtest.h>

#include "platform/Twips.h"

namespace {

TEST(TwipsTest, RoundsToTheNearestPixelBothWays)
{
    struct Case
    {
        int twips;
        int pixels;
    };
    const Case cases[] = {{0, 0}, {7, 0}, {8, 1}, {15, 1}, {4507, 300}, {8875, 592}, {-8, -1}};
    for (const Case &c : cases)
        EXPECT_EQ(Twips::toPixels(c.twips), c.pixels) << c.twips;
    EXPECT_EQ(Twips::fromPixels(300), 4500);
    EXPECT_EQ(Twips::toPixels(4440, 4320, 2115, 450), QRect(296, 288, 141, 30));
}

} // namespace
