#pragma once

#include <span>

#include <QString>

// The tables that turn the server's status, type, expiry, action, side and lock codes into
// words of the chosen language. A code matches an entry only whole and case for case; a code
// outside its table is shown as it came.
class StatusWords
{
public:
    struct Entry
    {
        const char *text;
        const char *word;
    };

    static std::span<const Entry> tradeStatus();
    static std::span<const Entry> tradeType();
    static std::span<const Entry> orderType();
    static std::span<const Entry> orderStatus();
    static std::span<const Entry> orderExpiryMode();
    static std::span<const Entry> orderApprovalAction();
    static std::span<const Entry> orderApprovalBuySell();
    static std::span<const Entry> lock();

    // The word of the first entry whose text equals `text`, else `text` itself.
    static QString lookUp(std::span<const Entry> table, const QString &text);
};
