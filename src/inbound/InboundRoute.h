#pragma once

#include "connection/MessageId.h"

class FieldReader;

// One inbound message and the handler that decodes and acts on it. Each group of messages
// lists its routes; the dispatcher's table gathers every group's list.
using InboundHandler = void (*)(const FieldReader &body);

struct InboundRoute
{
    MessageId id;
    InboundHandler handler;
};
