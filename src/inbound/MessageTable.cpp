/*
 * Gathers every inbound message group's routes into one table indexed by message id, built once on
 * the first call to instance(). The constructor walks routes() in group order, and add() grows two
 * parallel vectors, handlers and routes, so that one index reaches both; it also keeps the largest
 * layout size seen. handlerOf and routeOf answer with a bounds check and one index. canBe uses
 * that largest size and each route's fit to judge whether a header's id and body length are
 * plausible.
 */
#include "inbound/MessageTable.h"

#include <algorithm>
#include <span>

#include "inbound/ContractMessages.h"
#include "inbound/EnquiryMessages.h"
#include "inbound/HistoryMessages.h"
#include "inbound/LogonMessages.h"
#include "inbound/OpenPositionMessages.h"
#include "inbound/PasswordMessages.h"
#include "inbound/PriceMessages.h"
#include "inbound/RequestResultMessages.h"
#include "inbound/TradeOrderMessages.h"

namespace {

// The one-byte body of an answer that carries its status only.
constexpr qint32 kStatusAlone = 1;

// Every group of inbound messages; a new group adds its route list here.
std::span<const InboundRoute> groups[] = {
    LogonMessages::routes(),
    ContractMessages::routes(),
    PriceMessages::routes(),
    OpenPositionMessages::routes(),
    PasswordMessages::routes(),
    TradeOrderMessages::routes(),
    RequestResultMessages::routes(),
    EnquiryMessages::routes(),
    HistoryMessages::routes(),
};

} // namespace

const MessageTable &MessageTable::instance()
{
    // A function-local static, so construction runs once even when the first calls come from
    // several threads.
    static const MessageTable table;
    return table;
}

std::vector<InboundRoute> MessageTable::routes()
{
    std::vector<InboundRoute> all;
    // Groups are appended in the order of the groups array, so an id in two groups trips the
    // assertion in add() on its second occurrence.
    for (const std::span<const InboundRoute> group : groups)
        all.insert(all.end(), group.begin(), group.end());
    return all;
}

MessageTable::MessageTable()
{
    for (const InboundRoute &route : routes())
        add(route);
}

void MessageTable::add(const InboundRoute &route)
{
    const auto index = static_cast<std::size_t>(route.id);
    // Both vectors grow together, keeping one index for both; ids with no route hold nullptr and a
    // default route. Adding id 40 to vectors of size 10 makes both size 41.
    if (index >= m_handlers.size()) {
        m_handlers.resize(index + 1, nullptr);
        m_routes.resize(index + 1, InboundRoute {});
    }
    // Q_ASSERT_X only checks in debug builds; in release builds the later route replaces the
    // earlier one.
    Q_ASSERT_X(!m_handlers[index], "MessageTable", "two handlers for one message id");
    m_handlers[index] = route.handler;
    m_routes[index] = route;
    m_longestBody = std::max(m_longestBody, route.bodySize);
}

InboundHandler MessageTable::handlerOf(qint16 id) const
{
    // Negative ids, and ids past the highest registered one, take no handler.
    if (id < 0 || static_cast<std::size_t>(id) >= m_handlers.size())
        return nullptr;
    return m_handlers[static_cast<std::size_t>(id)];
}

const InboundRoute *MessageTable::routeOf(quint16 id) const
{
    // A slot counts as routed only when its handler is set, so the default routes in the gaps are
    // never returned.
    return id < m_handlers.size() && m_handlers[id] ? &m_routes[id] : nullptr;
}

bool MessageTable::canBe(quint16 id, qint32 bodyLength) const
{
    // This check runs before the route lookup, so it applies to unrouted ids as well.
    if (bodyLength < 0 || bodyLength > m_longestBody)
        return false;
    const InboundRoute *route = routeOf(id);
    if (!route)
        return bodyLength == 0;
    switch (route->fit) {
    // With bodySize 209, UpTo accepts any length from 0 to 209; ExactOrStatusAlone with bodySize
    // 101 accepts only 101 or 1.
    case InboundRoute::Fit::UpTo:
        return bodyLength <= route->bodySize;
    case InboundRoute::Fit::ExactOrStatusAlone:
        return bodyLength == route->bodySize || bodyLength == kStatusAlone;
    case InboundRoute::Fit::Exact:
        break;
    }
    // Exact reaches this line through the break.
    return bodyLength == route->bodySize;
}
