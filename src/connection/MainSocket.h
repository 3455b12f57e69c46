#pragma once

class SocketControl;

// The main window's socket Winsock1, as the request builders reach it. The main window
// sets it when it creates the socket; tests set a scripted one.
class MainSocket
{
public:
    static SocketControl *get(); // nullptr when none is set or it has been destroyed
    static void set(SocketControl *socket);
};
