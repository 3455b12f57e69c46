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
    // The route of an id, with its layout size; nullptr for an id that no handler takes.
    const InboundRoute *routeOf(quint16 id) const;

    // Whether a unit of this id and body length can be one the server sends: a body within
    // the longest layout and of the size its route's fit allows. An id that no handler takes
    // can only come as a header alone (which the dispatcher ignores).
    bool canBe(quint16 id, qint32 bodyLength) const;
    // The longest layout of any inbound message.
    int longestBody() const { return m_longestBody; }
    // Every group's routes, in the order the table is built from them.
    static std::vector<InboundRoute> routes();

private:
    MessageTable();
    void add(const InboundRoute &route);

    std::vector<InboundHandler> m_handlers;
    std::vector<InboundRoute> m_routes; // by id, like m_handlers
    int m_longestBody = 0;
};
