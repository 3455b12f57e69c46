#include <gtest/gtest.h>

#include <map>

#include "inbound/MessageTable.h"

// Two routes of one id would leave one handler unreachable, silently in a release build.
TEST(MessageTableTest, EveryRouteHasAnIdOfItsOwnAndTheTableFindsItsHandler)
{
    const std::vector<InboundRoute> routes = MessageTable::routes();
    ASSERT_FALSE(routes.empty());
    std::map<int, int> routesOfId;
    for (const InboundRoute &route : routes) {
        const int id = static_cast<int>(route.id);
        EXPECT_EQ(++routesOfId[id], 1) << "id " << id << " has more than one route";
        EXPECT_GE(id, 0) << "id " << id;
        EXPECT_NE(route.handler, nullptr) << "id " << id;
        EXPECT_EQ(MessageTable::instance().handlerOf(qint16(id)), route.handler) << "id " << id;
    }
}
