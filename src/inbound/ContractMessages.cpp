#include "inbound/ContractMessages.h"

#include <cmath>
#include <limits>
#include <memory>

#include "app/CAction.h"
#include "connection/CMsgSender.h"
#include "core/CContractInfo.h"
#include "core/Global.h"
#include "inbound/DownloadChain.h"
#include "inbound/FieldReader.h"
#include "platform/RuntimeError.h"

namespace {

constexpr InboundRoute contractRoutes[] = {
    {MessageId::ContractInfoRecord, &ContractMessages::ContractInfoRecord, 155},
    {MessageId::SystemInfoListBegin, &ContractMessages::SystemInfoListBegin, 0},
    {MessageId::SystemInfoRecord, &ContractMessages::SystemInfoRecord, 50, InboundRoute::Fit::UpTo},
    {MessageId::SystemInfoListEnd, &ContractMessages::SystemInfoListEnd, 0},
};

constexpr int parameterNameWidth = 30;
constexpr int parameterValueWidth = 20;

// Five decimal places, a value halfway between two results going to the even one.
double roundToFiveDecimals(double value)
{
    return std::nearbyint(value * 1e5) / 1e5;
}

// The raw spread is a 16-bit value: a wider one means the record is not what the server
// meant, so it fails and the contract is not filed.
qint16 rawSpread(qint32 value)
{
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        throw RuntimeError(RuntimeError::Kind::Overflow, QStringLiteral("raw spread beyond 16 bits"));
    return static_cast<qint16>(value);
}

} // namespace

std::span<const InboundRoute> ContractMessages::routes()
{
    return contractRoutes;
}

void ContractMessages::ContractInfoRecord(const FieldReader &body)
{
    // Handed on only once every field has been read, so a short body files nothing.
    auto contract = std::make_shared<CContractInfo>();
    contract->setContractFx(body.cleanText(0, 10));
    contract->setTradingCCY(body.fixedText(10, 1));
    contract->setContractSize(body.real(11));
    contract->setBoContractCode(body.fixedText(19, 10));
    contract->setCCY1(body.fixedText(29, 10));
    contract->setCCY2(body.fixedText(39, 10));
    contract->setRateDisplayNotationCode(body.fixedText(49, 1));
    contract->setDecimalPlace(body.int32(50));
    contract->setShortCutKey(body.int32(54));
    contract->setFloatingPLConversionContract(body.fixedText(58, 10));
    contract->setFloatingPLConversionContractQuoteMethod(body.fixedText(68, 1));
    contract->setMinOrderPips(body.int32(69));
    contract->setMaxOrderPips(body.int32(73));
    contract->setRic(body.fixedText(77, 20));
    contract->setUbs(body.fixedText(97, 20));
    contract->setRawSpread(rawSpread(body.int32(117)));
    contract->setBidSpread(body.real(121));
    contract->setAskSpread(body.real(129));
    contract->setConvFactor(roundToFiveDecimals(body.real(137)));
    contract->setValDt(body.fixedText(145, 10));
    CAction::Act_AddContractInfoRecord(contract);
}

void ContractMessages::SystemInfoListBegin(const FieldReader &)
{
    CAction::InitializeDictionary(g_SystemInfoDict);
}

void ContractMessages::SystemInfoRecord(const FieldReader &body)
{
    // Cut from whatever bytes are there: a short body gives short fields, never a failure.
    const QString name = body.cleanMultiByteTextCut(0, parameterNameWidth);
    const QString value = body.cleanMultiByteTextCut(parameterNameWidth, parameterValueWidth);
    g_SystemInfoDict.Set(name, value);
}

void ContractMessages::SystemInfoListEnd(const FieldReader &)
{
    if (!DownloadChain::takes(MessageId::SystemInfoListEnd))
        return;
    DownloadChain::await(MessageId::ActiveTradeListEnd);
    CMsgSender().SendActiveTradeRecoveryRequest();
}
