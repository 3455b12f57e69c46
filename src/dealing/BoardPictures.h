#pragma once

#include <QPixmap>

// The pictures of the main window's ButtonImageList that the price board uses, by their
// numbers there; drawn pictures of the same numbers stand in while there is no main window.
class BoardPictures
{
public:
    static constexpr int SuspendedPlate = 3;
    static constexpr int ActivePlate = 4;
    static constexpr int RiseArrow = 5;
    static constexpr int FallArrow = 6;

    static QPixmap picture(int number);
    // The pictures as drawn for the image list: plates of 59 x 18 pixels (red suspended,
    // teal active) and arrows of 15 x 17 (green rise, red fall); null for other numbers.
    static QPixmap drawn(int number);
};
