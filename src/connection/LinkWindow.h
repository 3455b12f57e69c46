#pragma once

#include <QString>

// What the socket reader needs of the main window and its logon dialog; the main window
// provides it.
class LinkWindow
{
public:
    virtual ~LinkWindow() = default;

    // Puts picture `picture` of MasterImageList into panel 2 of the status bar.
    virtual void showLinkPicture(int picture) = 0;
    // Switches tmrHeartBeat on.
    virtual void switchOnHeartBeat() = 0;
    // The logon dialog's user and password boxes, as they stand.
    virtual QString logonUserText() const = 0;
    virtual QString logonPasswordText() const = 0;
};
