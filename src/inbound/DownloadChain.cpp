/*
 * Keeps one awaited end in g_ListEndAwaited: await overwrites it, and takes clears it to 0 only on
 * a match.
 */
#include "inbound/DownloadChain.h"

#include "core/Global.h"

void DownloadChain::await(MessageId end)
{
    g_ListEndAwaited = qint32(end);
}

bool DownloadChain::takes(MessageId end)
{
    if (!awaits(end))
        return false;
    g_ListEndAwaited = 0;
    return true;
}

bool DownloadChain::awaits(MessageId end)
{
    return g_ListEndAwaited == qint32(end);
}
