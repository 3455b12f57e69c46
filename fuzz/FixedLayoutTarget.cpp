// The field readers of the fixed layouts and the decoders built on them. The first byte picks
// the code page, the second the decoder; the rest is the body. A body too short for its layout
// is reported as RuntimeError, which the dispatcher turns into its box; anything else is a fault.
#include "FuzzTargets.h"

#include <functional>

#include "CodePageChoice.h"

#include "core/COpenPosition.h"
#include "core/CPosChange.h"
#include "core/CQMQuoteReply.h"
#include "core/CQuoteReply.h"
#include "core/CSTOrderRecord.h"
#include "core/CSTTradeRecord.h"
#include "core/Global.h"
#include "inbound/FieldReader.h"
#include "inbound/OpenPositionMessages.h"
#include "inbound/PriceMessages.h"
#include "inbound/TradeOrderMessages.h"
#include "platform/RuntimeError.h"

namespace {

using Decoder = std::function<void(const FieldReader &body)>;

// Offset and width of a single field come from the first two bytes of the body.
void eachFieldReading(const FieldReader &body)
{
    const QByteArrayView bytes = body.bytes();
    if (bytes.size() < 3)
        return;
    const int kind = quint8(bytes[0]) % 9;
    const int offset = quint8(bytes[1]);
    const int width = quint8(bytes[2]);
    const FieldReader field(bytes.sliced(3));
    switch (kind) {
    case 0:
        field.fixedText(offset, width);
        break;
    case 1:
        field.cleanText(offset, width);
        break;
    case 2:
        field.multiByteText(offset, width);
        break;
    case 3:
        field.cleanMultiByteText(offset, width);
        break;
    case 4:
        field.cleanMultiByteTextCut(offset, width);
        break;
    case 5:
        field.int32(offset);
        break;
    case 6:
        field.real(offset);
        break;
    case 7:
        field.oleDate(offset);
        break;
    case 8:
        field.dateText(offset);
        break;
    }
    G_ByteFieldToText(bytes.sliced(3), offset, width);
}

const Decoder decoders[] = {
    eachFieldReading,
    [](const FieldReader &body) { PriceMessages::decodePriceRecord(body, PriceMessages::QuoteRefReading::AsReceived); },
    [](const FieldReader &body) { PriceMessages::decodePriceRecord(body, PriceMessages::QuoteRefReading::Cleaned); },
    [](const FieldReader &body) { PriceMessages::decodeAutoQuoteReply(body); },
    [](const FieldReader &body) { PriceMessages::decodePosChange(body); },
    [](const FieldReader &body) { PriceMessages::decodeQMQuoteReply(body); },
    [](const FieldReader &body) { OpenPositionMessages::decodeOpenPosition(body); },
    [](const FieldReader &body) { TradeOrderMessages::decodeOrderStatusUpdate(body); },
    [](const FieldReader &body) { TradeOrderMessages::decodeTradeStatusUpdate(body); },
};

} // namespace

int FuzzTargets::fixedLayouts(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    useCodePageOf(data[0]);
    const Decoder &decode = decoders[data[1] % std::size(decoders)];
    try {
        decode(FieldReader(QByteArrayView(data + 2, qsizetype(size - 2))));
    } catch (const RuntimeError &) {
        // A body too short for its layout: reported by the dispatcher.
    }
    return 0;
}
