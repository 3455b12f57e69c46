#pragma once

#include <span>

#include "inbound/InboundRoute.h"

class FieldReader;

// The contract definitions and the server parameters of the start-up download.
class ContractMessages
{
public:
    static std::span<const InboundRoute> routes();

    static void ContractInfoRecord(const FieldReader &body);
    static void SystemInfoListBegin(const FieldReader &body);
    static void SystemInfoRecord(const FieldReader &body);
    static void SystemInfoListEnd(const FieldReader &body);
};
