#pragma once

#include <functional>
#include <span>

#include "inbound/InboundRoute.h"

class FieldReader;

// The outcome of the logon and re-logon, the heartbeat reply and the end messages that
// chain the start-up download (and the shorter reload after a lost link).
class LogonMessages
{
public:
    static std::span<const InboundRoute> routes();

    static void LogonAccepted(const FieldReader &body);
    static void LogonFailed(const FieldReader &body);
    static void ReLogonAccepted(const FieldReader &body);
    static void ReLogonFailed(const FieldReader &body);
    static void FxRateListBegin(const FieldReader &body);
    static void FxRateListEnd(const FieldReader &body);
    static void SystemDayReply(const FieldReader &body);
    static void HeartBeatReply(const FieldReader &body);
    static void ContractInfoListEnd(const FieldReader &body);
    static void ActiveTradeListEnd(const FieldReader &body);
    static void ActiveOrderListEnd(const FieldReader &body);
    static void OpenPositionListEnd(const FieldReader &body);
    static void OrderApprovalListEnd(const FieldReader &body);

    // Shows the working windows at the end of the download. Tests replace it to make a
    // window fail; the default shows the price board, the blotters and the rate-monitor list.
    static std::function<void()> &workingWindowsOpener();
};
