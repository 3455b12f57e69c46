/*
 * Keeps the current socket in a QPointer, so get returns nullptr once that socket is destroyed,
 * even if set is not called again.
 */
#include "MainSocket.h"

#include <QPointer>

#include "platform/SocketControl.h"

namespace {
QPointer<SocketControl> &current()
{
    static QPointer<SocketControl> socket;
    return socket;
}
} // namespace

SocketControl *MainSocket::get()
{
    return current().data();
}

void MainSocket::set(SocketControl *socket)
{
    current() = socket;
}
