/*
 * Returns the broadcast message's record width as the constant 414.
 */
#include "CBroadcastMessage.h"

qint32 CBroadcastMessage::Size() const
{
    return 414;
}
