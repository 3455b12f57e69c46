#pragma once

#include "connection/MessageId.h"

class FieldReader;

// One inbound message and the handler that decodes and acts on it. Each group of messages
// lists its routes; the dispatcher's table gathers every group's list.
using InboundHandler = void (*)(const FieldReader &body);

struct InboundRoute
{
    // How a unit's body length may stand to the message's layout.
    enum class Fit { Exact, UpTo, ExactOrStatusAlone };

    MessageId id;
    InboundHandler handler;
    // Bytes of the message's layout, 0 for a message that carries nothing the handler reads.
    int bodySize = 0;
    // UpTo for the one message whose handler takes whatever part of its layout is there;
    // ExactOrStatusAlone for the answers whose acceptance may come as the status byte alone.
    Fit fit = Fit::Exact;
};
