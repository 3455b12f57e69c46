/*
 * Decodes the 88-byte open-position layout and applies the three position messages to the
 * open-positions record set and its blotter. decodeOpenPosition reads fixed offsets and takes the
 * profit-and-loss currency from the contract dictionary's second currency. NewOpenPosition adds a
 * position only when its reference is not yet held. It adds the position to the grid only if the
 * blotter was loaded beforehand. OpenPositionRecord adds without that check, and
 * OpenPositionClosed removes a position by its 10-character reference.
 */
#include "inbound/OpenPositionMessages.h"

#include "app/CAction.h"
#include "blotters/OpenPositionLookup.h"
#include "blotters/frmViewAllOpenPos.h"
#include "core/CContractInfo.h"
#include "core/COpenPosition.h"
#include "core/Global.h"
#include "inbound/FieldReader.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/RecordSetType.h"
#include "platform/RuntimeError.h"

namespace {

// 88 bytes is the full position layout decoded below; 10 bytes is the reference alone.
constexpr InboundRoute openPositionRoutes[] = {
    {MessageId::NewOpenPosition, &OpenPositionMessages::NewOpenPosition, 88},
    {MessageId::OpenPositionClosed, &OpenPositionMessages::OpenPositionClosed, 10},
    {MessageId::OpenPositionRecord, &OpenPositionMessages::OpenPositionRecord, 88},
};

QString profitAndLossCurrency(const QString &contractFx)
{
    // An unknown contract or a null entry yields an empty currency.
    const std::shared_ptr<CContractInfo> *contract = g_ContractDict.find(cleanKey(contractFx));
    return contract && *contract ? cleanKey((*contract)->CCY2()) : QString();
}

bool isHeld(const QString &refNum)
{
    // A missing record set raises InvalidState instead of counting the position as not held.
    if (!g_OpenPositionsRS)
        throw RuntimeError(RuntimeError::Kind::InvalidState, QStringLiteral("open positions not built"));
    return OpenPositionLookup::moveTo(*g_OpenPositionsRS, refNum);
}

} // namespace

std::span<const InboundRoute> OpenPositionMessages::routes()
{
    return openPositionRoutes;
}

COpenPosition OpenPositionMessages::decodeOpenPosition(const FieldReader &body)
{
    COpenPosition position;
    // The offsets fill all 88 bytes: reference 0 to 9, client 10 to 24, contract 25 to 34, side
    // 35, 8-byte reals at 36 and 44, 10-byte dates at 52 and 62, then reals at 72 and 80.
    position.setReferenceID(body.fixedText(0, 10));
    position.setClientCode(body.fixedText(10, 15));
    position.setContractFx(body.fixedText(25, 10));
    position.setBuySellCode(body.fixedText(35, 1));
    position.setLots(body.real(36));
    position.setRate(body.real(44));
    position.setTradeDate(body.dateText(52));
    position.setValueDate(body.dateText(62));
    position.setCurrentRate(body.real(72));
    position.setFloatingPL(body.real(80));
    position.setPLCCY(profitAndLossCurrency(position.ContractFx()));
    return position;
}

void OpenPositionMessages::NewOpenPosition(const FieldReader &body)
{
    const COpenPosition position = decodeOpenPosition(body);
    // A position sent again is held once.
    if (isHeld(position.ReferenceID()))
        return;
    // A blotter loaded by this very message lists the new position from the record set.
    const bool blotterWasLoaded = Forms().isLoaded<frmViewAllOpenPos>();
    CAction::Act_Add_ViewAllOpenPosToRS(position);
    frmViewAllOpenPos &blotter = Forms().get<frmViewAllOpenPos>();
    if (blotterWasLoaded)
        CAction::Act_AddOneOpenPosToGrid_ViewAllOpenPos(blotter, position);
}

void OpenPositionMessages::OpenPositionClosed(const FieldReader &body)
{
    // The body is the 10-byte reference of the closed position.
    CAction::Act_RemoveOpenPos_ViewAllOpenPos(body.fixedText(0, 10));
}

void OpenPositionMessages::OpenPositionRecord(const FieldReader &body)
{
    // No isHeld check here, so a record sent twice is added twice.
    CAction::Act_Add_ViewAllOpenPosToRS(decodeOpenPosition(body));
}
