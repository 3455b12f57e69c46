#pragma once

#include "connection/MessageId.h"

// The start-up download and the reload after a lost link are a chain: each list's end asks
// for the next list. An end that no request of the chain awaits (a stray or repeated one)
// changes nothing, since asking again would bring every trade, order and position twice.
// What the chain awaits is the store's g_ListEndAwaited.
namespace DownloadChain {

// The next list has been asked for: its end (or the server's day reply) is awaited.
void await(MessageId end);
// True when that end is awaited; it is no longer awaited after this.
bool takes(MessageId end);
// True when that end is awaited, leaving it so.
bool awaits(MessageId end);

} // namespace DownloadChain
