#pragma once

#include <QString>

// The pictures of MasterImageList that show the state of the link in the status bar.
namespace LinkPicture {
inline constexpr int Up = 1; // linked and at rest
inline constexpr int Down = 2; // lost or closed
inline constexpr int FirstReading = 3; // data arriving: one of these two, by chance
inline constexpr int LastReading = 4;
} // namespace LinkPicture

// What the socket reader needs of the main window and its logon dialog; the main window
// provides it.
class LinkWindow
{
public:
    virtual ~LinkWindow() = default;

    // Puts picture `picture` of MasterImageList into panel 2 of the status bar.
    virtual void showLinkPicture(int picture) = 0;
    // Switches tmrHeartBeat on at its interval.
    virtual void switchOnHeartBeat() = 0;
    // The logon dialog's user and password boxes, as they stand.
    virtual QString logonUserText() const = 0;
    virtual QString logonPasswordText() const = 0;
    // The stream is out of step: closes the link and starts the reconnection, as for a link
    // that was aborted.
    virtual void breakLink() = 0;
};
