// Arbitrary bytes from the server to a logged-on client: on the live link, or while the
// client's re-logon and reload run after a lost link. The reader cuts them into units, the
// dispatcher hands each to its handler, and the handlers change the store and windows. After
// each input every trade, order and position is held once, the blotters list what the store
// holds, and a well-framed unit that follows is read in step.
#include "FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

#include <QtEndian>

#include "FuzzClient.h"
#include "InboundFraming.h"
#include "StoreAgreement.h"
#include "connection/MessageId.h"

namespace {

constexpr int kMostTurns = 16;

// What the units of the input, cut by their own lengths, bring of trades, orders and positions.
struct Brought
{
    bool records = false; // any that a handler files
    bool listRecords = false; // records of a list, which their blotter lists when the list ends
};

Brought broughtBy(QByteArrayView input)
{
    Brought brought;
    for (qsizetype at = 0; at + 4 <= input.size(); at += 4 + qFromLittleEndian<quint16>(input.data() + at + 2)) {
        switch (MessageId(qFromLittleEndian<quint16>(input.data() + at))) {
        case MessageId::ActiveOrderRecord:
        case MessageId::ActiveTradeRecord:
        case MessageId::OpenPositionRecord:
            brought.listRecords = true;
            [[fallthrough]];
        case MessageId::NewOrder:
        case MessageId::NewTrade:
        case MessageId::NewOpenPosition:
            brought.records = true;
            break;
        default:
            break;
        }
    }
    return brought;
}

[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "inbound: %s\n", qPrintable(what));
    std::abort();
}

} // namespace

int FuzzTargets::inbound(const std::uint8_t *data, std::size_t size)
{
    FuzzClient &client = FuzzClient::shared();
    QByteArrayView input(data, qsizetype(size));
    // An input marked so arrives during the reconnection, after as many turns of the event loop
    // as its third byte says; any other arrives on the live link.
    const bool duringReconnection = InboundFraming::isDuringReconnection(data, size);
    if (duringReconnection) {
        input = input.sliced(InboundFraming::kDuringHeader);
        client.deliverDuringReconnection(input, data[2] % kMostTurns);
    } else {
        client.deliver(input);
    }
    // The lists hold what the input brought as often as it brought it, and the records of a
    // list wait for its end to be listed, unless a reload after the input put the lists back
    // as the server keeps them.
    const Brought brought = broughtBy(input);
    const bool reloadedAfter = client.reconnected() && !duringReconnection;
    bool checkedInFull = false;
    if (!(brought.listRecords && !reloadedAfter)) {
        const auto heldOnce = brought.records && !reloadedAfter ? StoreAgreement::HeldOnce::NotChecked
                                                                : StoreAgreement::HeldOnce::Checked;
        if (const QString fault = StoreAgreement::faultOf(heldOnce); !fault.isEmpty())
            fail(fault);
        checkedInFull = heldOnce == StoreAgreement::HeldOnce::Checked;
    }
    if (!client.readsAWellFramedUnitInStep())
        fail(QStringLiteral("a well-framed unit after the input was not read in step"));
    // The next input must find the client as the checks would: a put-back that left the store
    // and the blotters apart would be blamed on a later input.
    if (client.restoreIfChanged() || !checkedInFull) {
        if (const QString fault = StoreAgreement::faultOf(StoreAgreement::HeldOnce::Checked); !fault.isEmpty())
            fail(QStringLiteral("after the client was put back, ") + fault);
    }
    return 0;
}
