#include "inbound/PriceMessages.h"

#include "app/CAction.h"
#include "blotters/frmViewAllOpenPos.h"
#include "core/CFxRecord.h"
#include "core/CPosChange.h"
#include "core/CQMQuoteReply.h"
#include "core/CQuoteReply.h"
#include "core/Global.h"
#include "dealing/frmAddTrade.h"
#include "inbound/CMsgHandler.h"
#include "inbound/FieldReader.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"

namespace {

constexpr InboundRoute priceRoutes[] = {
    {MessageId::AutoQuoteReply, &PriceMessages::AutoQuoteReply, 33},
    {MessageId::FxRateRecord, &PriceMessages::FxRateRecord, 209},
    {MessageId::ContractStatusUpdate, &PriceMessages::ContractStatusUpdate, 209},
    {MessageId::PriceTick, &PriceMessages::PriceTick, 209},
    {MessageId::PosChangeReminder, &PriceMessages::PosChangeReminder, 39},
    {MessageId::NoQuoteManager, &PriceMessages::NoQuoteManager, 0},
    {MessageId::QMQuoteReply, &PriceMessages::QMQuoteReply, 42},
};

bool reloadingAfterLostLink()
{
    return g_Reconnecting && g_InitialDataLoaded;
}

// The deal ticket, when it is open; an answer never opens one.
frmAddTrade *openTicket()
{
    return g_AddTradeOpen ? Forms().find<frmAddTrade>() : nullptr;
}

} // namespace

std::span<const InboundRoute> PriceMessages::routes()
{
    return priceRoutes;
}

std::shared_ptr<CFxRecord> PriceMessages::decodePriceRecord(const FieldReader &body, QuoteRefReading quoteRef)
{
    auto record = std::make_shared<CFxRecord>();
    record->setContractID(body.cleanText(0, 10));
    record->setHighBid(body.real(10));
    record->setLowAsk(body.real(18));
    record->setBid(body.real(26));
    record->setAsk(body.real(34));
    record->setPriceDecimalPlace(body.int32(42));
    record->setLastUpdated(body.oleDate(46));
    record->setActiveOrSuspend(body.fixedText(54, 1));
    record->setHighAsk(body.real(55));
    record->setLowBid(body.real(63));
    record->setClosing(body.real(71));
    record->setQuoteRef(quoteRef == QuoteRefReading::AsReceived ? body.fixedText(79, 130) : body.cleanText(79, 130));
    return record;
}

CQuoteReply PriceMessages::decodeAutoQuoteReply(const FieldReader &body)
{
    CQuoteReply reply;
    reply.setContractID(body.cleanText(0, 10));
    reply.setLots(body.real(10));
    reply.setClientCode(body.fixedText(18, 15));
    return reply;
}

CPosChange PriceMessages::decodePosChange(const FieldReader &body)
{
    CPosChange change;
    change.setClientCode(body.cleanText(0, 15));
    change.setContractCode(body.cleanText(15, 10));
    change.setBOReference(body.cleanText(25, 10));
    change.setOrderNumber(body.int32(35));
    return change;
}

CQMQuoteReply PriceMessages::decodeQMQuoteReply(const FieldReader &body)
{
    CQMQuoteReply reply;
    reply.setClientCode(body.cleanText(0, 15));
    reply.setContractID(body.cleanText(15, 10));
    reply.setAction(body.fixedText(25, 1));
    reply.setBid(body.real(26));
    reply.setAsk(body.real(34));
    return reply;
}

void PriceMessages::FxRateRecord(const FieldReader &body)
{
    const std::shared_ptr<CFxRecord> record = decodePriceRecord(body, QuoteRefReading::AsReceived);
    record->setPosNum(g_NextPosNum);
    if (reloadingAfterLostLink()) {
        // The contracts are known already: the reload only brings their prices up to date.
        CAction::Act_UpdatePriceRate(*record);
        return;
    }
    ++g_NextPosNum;
    CAction::Act_AddRateDict(record, g_PriceRS);
}

void PriceMessages::ContractStatusUpdate(const FieldReader &body)
{
    CAction::Act_UpdateContractStatus(*decodePriceRecord(body, QuoteRefReading::Cleaned));
}

void PriceMessages::PriceTick(const FieldReader &body)
{
    CAction::Act_UpdatePriceRate(*decodePriceRecord(body, QuoteRefReading::Cleaned));
    if (!g_InitialDataLoaded)
        return;
    CMsgHandler().CalculateFloatingPLforOpenPositions(
        g_OpenPositionsRS, g_ContractDict, g_RateDict, QString(), nullptr);
    // Reaching the blotter loads it, as the refresh itself would; the refresh runs once the
    // event loop turns, for every tick handled meanwhile.
    Forms().get<frmViewAllOpenPos>().requestRefresh();
}

// A quote answer acts only on a ticket that waits for that kind of answer on its contract; a
// late or stray one (after Cancel, the time-out or a refusal) changes nothing, not even the
// quote mode, which would otherwise stop an automatic quote from streaming.
void PriceMessages::AutoQuoteReply(const FieldReader &body)
{
    const CQuoteReply reply = decodeAutoQuoteReply(body);
    frmAddTrade *ticket = openTicket();
    if (ticket && ticket->takesAutomaticQuote(reply.ContractID()))
        CAction::Act_QM_AutoQuoteReply(*ticket);
}

void PriceMessages::NoQuoteManager(const FieldReader &)
{
    frmAddTrade *ticket = openTicket();
    if (!ticket || !ticket->takesNoQuoteManager())
        return;
    g_QuoteMode = QStringLiteral("M");
    CAction::Act_NoQuoteManager(*ticket);
}

void PriceMessages::QMQuoteReply(const FieldReader &body)
{
    const CQMQuoteReply reply = decodeQMQuoteReply(body);
    frmAddTrade *ticket = openTicket();
    if (!ticket || !ticket->takesDealerReply(reply.ContractID()))
        return;
    g_QuoteMode = QStringLiteral("M");
    CAction::Act_QMQuoteReply(*ticket, reply);
}

void PriceMessages::PosChangeReminder(const FieldReader &body)
{
    CAction::Act_PosChangeReminder(decodePosChange(body));
}
