#pragma once

#include <span>

#include "inbound/InboundRoute.h"

class FieldReader;

// The replies to a trade or order history search: a begin, one record per trade or order,
// and an end that rebuilds the history window's grid from what arrived.
class HistoryMessages
{
public:
    static std::span<const InboundRoute> routes();

    static void InactiveTradeListBegin(const FieldReader &body);
    static void InactiveTradeRecord(const FieldReader &body);
    static void InactiveTradeListEnd(const FieldReader &body);
    static void InactiveOrderListBegin(const FieldReader &body);
    static void InactiveOrderRecord(const FieldReader &body);
    static void InactiveOrderListEnd(const FieldReader &body);
};
