#pragma once

#include <span>

#include "inbound/InboundRoute.h"

class CSTOrderRecord;
class CSTTradeRecord;
class FieldReader;

// The client's trades and orders: new ones, changes of state, and the active lists of the
// download and the reload. A handler never loads a blotter: it keeps the record set current
// and writes into a blotter only when that is loaded, since a blotter lists its whole record
// set when it loads.
class TradeOrderMessages
{
public:
    static std::span<const InboundRoute> routes();

    // The short layouts of the status updates, text fields as received.
    static CSTOrderRecord decodeOrderStatusUpdate(const FieldReader &body);
    static CSTTradeRecord decodeTradeStatusUpdate(const FieldReader &body);

    static void OrderStatusUpdate(const FieldReader &body);
    static void TradeStatusUpdate(const FieldReader &body);
    static void NewOrder(const FieldReader &body);
    static void NewTrade(const FieldReader &body);
    static void ActiveOrderRecord(const FieldReader &body);
    static void ActiveTradeRecord(const FieldReader &body);
};
