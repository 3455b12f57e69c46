/*
 * Gives the error numbers that Error() carries their fixed descriptions; connecting, sending and
 * receiving are left to subclasses.
 */
#include "SocketControl.h"

SocketControl::SocketControl(QObject *parent)
    : QObject(parent)
{ }

QString SocketControl::errorDescription(int number)
{
    // Any number not listed falls back to a generic text with the number, e.g. 10050 gives "Socket
    // error 10050".
    switch (number) {
    case NetworkUnreachable:
        return QStringLiteral("The network cannot be reached from this host");
    case ConnectionAborted:
        return QStringLiteral("Connection is aborted due to a time-out or other failure");
    case ConnectionReset:
        return QStringLiteral("Connection is reset by the remote side");
    case TimedOut:
        return QStringLiteral("Attempt to connect timed out");
    case ConnectionRefused:
        return QStringLiteral("Connection is forcefully rejected");
    case HostUnreachable:
        return QStringLiteral("No route to the host");
    case HostNotFound:
        return QStringLiteral("Host not found");
    default:
        return QStringLiteral("Socket error %1").arg(number);
    }
}
