#pragma once

#include <memory>
#include <span>

#include "inbound/InboundRoute.h"

class CFxRecord;
class CPosChange;
class CQMQuoteReply;
class CQuoteReply;
class FieldReader;

// The rate records of the download, the live prices and contract statuses, the answers to
// the deal ticket's quote request and the position-change reminder.
class PriceMessages
{
public:
    static std::span<const InboundRoute> routes();

    // The rate record keeps its quote reference as received; ticks and statuses clean it.
    enum class QuoteRefReading { AsReceived, Cleaned };

    static std::shared_ptr<CFxRecord> decodePriceRecord(const FieldReader &body, QuoteRefReading quoteRef);
    static CQuoteReply decodeAutoQuoteReply(const FieldReader &body);
    static CPosChange decodePosChange(const FieldReader &body);
    static CQMQuoteReply decodeQMQuoteReply(const FieldReader &body);

    static void FxRateRecord(const FieldReader &body);
    static void ContractStatusUpdate(const FieldReader &body);
    static void PriceTick(const FieldReader &body);
    static void AutoQuoteReply(const FieldReader &body);
    static void NoQuoteManager(const FieldReader &body);
    static void QMQuoteReply(const FieldReader &body);
    static void PosChangeReminder(const FieldReader &body);
};
