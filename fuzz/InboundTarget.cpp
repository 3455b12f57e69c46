// Arbitrary bytes on the live link of a logged-on client: the reader cuts them into units,
// the dispatcher hands each to its handler, and the handlers change the store and windows.
#include "FuzzTargets.h"

#include "FuzzClient.h"

int FuzzTargets::inbound(const std::uint8_t *data, std::size_t size)
{
    FuzzClient &client = FuzzClient::shared();
    client.receive(QByteArrayView(data, qsizetype(size)));
    client.restoreIfChanged();
    return 0;
}
