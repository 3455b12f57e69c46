#pragma once

#include <span>

#include "inbound/InboundRoute.h"

class FieldReader;

// The server's answers to a new order, a new deal and the cancel of an order. Each is shown
// when it arrives; the orders and trades themselves follow in messages of their own.
class RequestResultMessages
{
public:
    static std::span<const InboundRoute> routes();

    // An accepted order also enables the New Order menu command again.
    static void AddNewOrderResult(const FieldReader &body);
    static void AddNewTradeResult(const FieldReader &body);
    static void CancelOrderTradeResult(const FieldReader &body);
};
