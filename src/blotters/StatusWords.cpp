/*
 * Holds the constant code-to-word tables behind StatusWords. Each accessor returns a span over a
 * static array, valid for the whole run, and lookUp walks a table in order and returns the
 * translated word of the first exact match, so entries earlier in a table win. Several codes may
 * share one word.
 */
#include "blotters/StatusWords.h"

#include "core/Global.h"

namespace {

// In the order each lookup tests them.
constexpr StatusWords::Entry kTradeStatus[] = {
    {"Executed", "S155"},
    {"Approving", "S156"},
    {"Pending", "S157"},
    {"Rejected", "S158"},
    {"Cancelled", "S150"},
};

// Trade types arrive as whole phrases, spaces included.
constexpr StatusWords::Entry kTradeType[] = {
    {"Accepted Order", "S164"},
    {"Trader Entered", "S165"},
    {"Direct Dealing", "S166"},
};

// The server sends an order's type as its letter or as the whole word.
constexpr StatusWords::Entry kOrderType[] = {
    {"L", "S159"},
    {"Limit", "S159"},
    {"S", "S160"},
    {"Stop", "S160"},
    {"O", "A118"},
};

// "Reject" and "Rejected" are two words; a pending order is not worded as a pending trade.
constexpr StatusWords::Entry kOrderStatus[] = {
    {"Pending", "S148"},
    {"Accepted", "S149"},
    {"Placed", "S153"},
    {"Cancelled", "S150"},
    {"Expired", "S151"},
    {"Reject", "S152"},
    {"Rejected", "S158"},
    {"Waiting", "S154"},
    {"Approving", "S156"},
    {"Approved", "A005"},
};

// Expiry modes come as single letters.
constexpr StatusWords::Entry kOrderExpiryMode[] = {
    {"D", "S161"},
    {"G", "S162"},
    {"C", "S163"},
    {"U", "S219"},
};

// Approval actions as whole words.
constexpr StatusWords::Entry kOrderApprovalAction[] = {
    {"Add", "A002"},
    {"Cancel", "A003"},
    {"Accept", "A004"},
};

// Buy and sell sides by letter; any other code is shown unchanged.
constexpr StatusWords::Entry kOrderApprovalBuySell[] = {
    {"B", "C086"},
    {"S", "C087"},
};

constexpr StatusWords::Entry kLock[] = {
    {"Y", "S167"},
    {"N", "S168"},
};

} // namespace

std::span<const StatusWords::Entry> StatusWords::tradeStatus()
{
    return kTradeStatus;
}

std::span<const StatusWords::Entry> StatusWords::tradeType()
{
    return kTradeType;
}

std::span<const StatusWords::Entry> StatusWords::orderType()
{
    return kOrderType;
}

std::span<const StatusWords::Entry> StatusWords::orderStatus()
{
    return kOrderStatus;
}

std::span<const StatusWords::Entry> StatusWords::orderExpiryMode()
{
    return kOrderExpiryMode;
}

std::span<const StatusWords::Entry> StatusWords::orderApprovalAction()
{
    return kOrderApprovalAction;
}

std::span<const StatusWords::Entry> StatusWords::orderApprovalBuySell()
{
    return kOrderApprovalBuySell;
}

std::span<const StatusWords::Entry> StatusWords::lock()
{
    return kLock;
}

// Worked: lookUp(orderType(), "S") returns the word for "S160", while "s" or "S " matches nothing
// and comes back as given.
QString StatusWords::lookUp(std::span<const Entry> table, const QString &text)
{
    for (const Entry &entry : table) {
        if (text == QLatin1String(entry.text))
            return G_ReturnWords(QLatin1String(entry.word));
    }
    return text;
}
