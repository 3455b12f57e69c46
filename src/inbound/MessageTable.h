#pragma once

#include <vector>

#include <QtGlobal>

#include "inbound/InboundRoute.h"

// Which handler takes which inbound id. Built once from the route lists of the message
// groups; a lookup is one index into a vector, since the price tick goes through it.
class MessageTable
{
public:
    static const MessageTable &instance();

    // nullptr for an id that no handler takes.
    InboundHandler handlerOf(qint16 id) const;

    // Every group's routes, in the order the table is built from them.
    static std::vector<InboundRoute> routes();

private:
    MessageTable();
    void add(const InboundRoute &route);

    std::vector<InboundHandler> m_handlers;
};
