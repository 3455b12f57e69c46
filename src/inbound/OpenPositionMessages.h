#pragma once

#include <span>

#include "inbound/InboundRoute.h"

class COpenPosition;
class FieldReader;

// The open positions: those of the download and the reload, a newly opened one and a
// closed one.
class OpenPositionMessages
{
public:
    static std::span<const InboundRoute> routes();

    // The 88-byte position with its profit-and-loss currency from the contract dictionary.
    static COpenPosition decodeOpenPosition(const FieldReader &body);

    static void NewOpenPosition(const FieldReader &body);
    static void OpenPositionClosed(const FieldReader &body);
    static void OpenPositionRecord(const FieldReader &body);
};
