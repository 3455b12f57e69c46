/*
 * Builds the program's shared record sets from fixed field layouts and adds trades and contracts
 * to them. A layout is a list of FieldDef values made by the text, number, integer and date
 * helpers; build appends those fields in order to a new RecordSet and opens it.
 * Act_Init_AllRecordSet fills the price, trade, order and open-position globals, then hands on to
 * Act_InitRS_ClientEnquiry for the client-enquiry ones. Each action runs its work inside
 * trapAction under its own name.
 */
#include "core/ActionTrap.h"
#include "core/CoreActions.h"

#include <initializer_list>

#include "core/CContractInfo.h"
#include "core/CSTTradeRecord.h"
#include "core/Global.h"
#include "core/RecordSetRows.h"
#include "platform/RecordSetType.h"
#include "platform/RuntimeError.h"

namespace {

// One field of a layout. Only text() sets size, so it stays 0 for the other types; attributes is
// NoAttribute unless a helper is given Nullable.
struct FieldDef
{
    QString name;
    FieldType type;
    int size = 0;
    int attributes = NoAttribute;
};

using Layout = std::initializer_list<FieldDef>;

// text() has no attributes parameter, so every field it makes carries NoAttribute.
FieldDef text(const char *name, int size)
{
    return {QString::fromLatin1(name), FieldType::Text, size};
}

FieldDef number(const char *name, int attributes = NoAttribute)
{
    return {QString::fromLatin1(name), FieldType::Double, 0, attributes};
}

FieldDef integer(const char *name, int attributes = NoAttribute)
{
    return {QString::fromLatin1(name), FieldType::Int64, 0, attributes};
}

FieldDef date(const char *name, int attributes = NoAttribute)
{
    return {QString::fromLatin1(name), FieldType::Date, 0, attributes};
}

// Appends the fields in list order and opens the set once the layout is complete; if AppendField
// or Open throws, the new set is dropped and the exception reaches the caller.
std::shared_ptr<RecordSet> build(Layout fields)
{
    auto recordSet = std::make_shared<RecordSet>();
    for (const FieldDef &field : fields)
        recordSet->AppendField(field.name, field.type, field.size, field.attributes);
    recordSet->Open();
    return recordSet;
}

std::shared_ptr<RecordSet> buildPriceRS()
{
    return build({text("ContractID", 10), number("Bid"), number("Ask"), number("HighBid"), number("LowBid"),
        number("HighAsk"), number("LowAsk"), integer("PriceDecimalPlace"), text("ActiveOrSuspend", 1),
        date("LastUpdated"), integer("SequenceNumber"), integer("PosNum"), text("QuoteRef", 130)});
}

// Act_Add_TradeToRS names each of these 23 fields, so a field added, removed or renamed here needs
// the same change there.
std::shared_ptr<RecordSet> buildTradesRS()
{
    return build(
        {integer("TradeNum"), text("ClientCode", 15), text("ContractFx", 10), text("BuySellCode", 1), number("Lots"),
            number("ExecuteLots"), number("Rate"), number("ContractMargin"), date("EntryDate"), text("TradeStatus", 20),
            text("isLockTrade", 1), text("TradeType", 20), number("ClientSpread"), integer("RelatedOrderNum"),
            date("TradeDate"), date("ValueDate"), text("Remarks", 100), number("CCY1AMT"), number("CCY2AMT"),
            number("ReferenceRate"), text("AcceptedBy", 50), text("OpenSquareIndicator", 10), text("IsNewTrade", 1)});
}

// ClosePositionRefNum is written out as a FieldDef literal because text() cannot mark it Nullable.
std::shared_ptr<RecordSet> buildOrdersRS()
{
    return build({integer("OrderNum"), text("ClientCode", 15), text("ContractFx", 10), text("BuySellCode", 1),
        number("Lots"), number("Rate"), number("ContractMargin"), date("OrderDate"), text("OrderStatus", 20),
        text("isLockTrade", 1), text("ExpiryMode", 1), date("ExpiryDate", Nullable), text("OrderType", 20),
        number("ClientSpread"), text("Remarks", 100), number("CCY1Amt"), number("CCY2Amt"), number("ReferenceRate"),
        text("AcceptedBy", 50), text("isNewOrder", 1), date("PriceHitDate", Nullable), text("Creator", 50),
        number("ExecutionRate", Nullable), date("LastModifiedDate"), text("LastModifiedBy", 20),
        {QStringLiteral("ClosePositionRefNum"), FieldType::Text, 10, Nullable}, integer("OCOOrderNum", Nullable),
        integer("TriggerOrderNum", Nullable)});
}

// isNewOpenPosition sits between FloatingPL and PLCCY and has no member in COpenPosition.
std::shared_ptr<RecordSet> buildOpenPositionsRS()
{
    return build({text("RefNum", 10), text("ClientCode", 15), text("ContractFx", 10), text("BuySellCode", 1),
        number("Lots"), number("Rate"), date("TradeDate"), date("ValueDate"), number("CurrentRate"),
        number("FloatingPL"), text("isNewOpenPosition", 1), text("PLCCY", 4)});
}

} // namespace

// Builds the six main sets in a fixed order, and builds the client-enquiry sets as well only when
// trapAction returns true for that block.
void CoreActions::Act_Init_AllRecordSet()
{
    // Each record set is stored as soon as it is built, so those built before a failure stay.
    const bool built = trapAction(QStringLiteral("Act_Init_AllRecordSet"), [] {
        g_PriceRS = buildPriceRS();
        // The active and inactive trade sets share a layout but come from separate calls, so they
        // are distinct objects; the same holds for the two order sets.
        g_ActiveTradesRS = buildTradesRS();
        g_InactiveTradesRS = buildTradesRS();
        g_ActiveOrdersRS = buildOrdersRS();
        g_OpenPositionsRS = buildOpenPositionsRS();
        g_InactiveOrdersRS = buildOrdersRS();
    });
    if (built)
        Act_InitRS_ClientEnquiry();
}

// Builds the five client-enquiry sets. Their text widths (ContractFx and BOCode 7, dates and
// references 10, CCY 5) equal the fixedText widths in CDayTradeRecord, CDailyLiquidationRecord,
// COutstandingPosition and CDepositInOut.
void CoreActions::Act_InitRS_ClientEnquiry()
{
    trapAction(QStringLiteral("Act_InitRS_ClientEnquiry"), [] {
        // A 5-wide CCY text followed by thirteen Double fields, MarginStatus included.
        g_CCYBalanceRS = build({text("CCY", 5), number("Opening"), number("Deposit"), number("ExchLevy"),
            number("Interest"), number("Comm"), number("RealizedPL"), number("Closing"), number("ForwPL"),
            number("FltPL"), number("Equity"), number("InitMargin"), number("MainMargin"), number("MarginStatus")});
        g_DayTradeRS = build({text("ContractFx", 7), text("BOCode", 7), number("Rate"), number("Lots")});
        g_DailyLiquidationRS
            = build({text("ContractFx", 7), number("Rate"), number("Lots"), number("Reveal"), number("ProfitLoss")});
        g_OutstandingPositionRS = build({text("ContractFx", 7), text("BOCode", 7), number("Lots"), number("Rate"),
            number("Reveal"), number("ProfitLoss"), text("RecordDate", 10)});
        g_DepositInOutRS = build({text("DateInput", 10), text("BORef", 10), text("Cheque", 10), text("CCY", 5),
            number("Amount"), text("ValueDate", 10)});
    });
}

// Copies every getter of passTrade into a new row of tmpRS by field name and marks the row
// IsNewTrade "Y". tmpRS is expected to have buildTradesRS's layout, like g_ActiveTradesRS or
// g_InactiveTradesRS.
void CoreActions::Act_Add_TradeToRS(const CSTTradeRecord &passTrade, const std::shared_ptr<RecordSet> &tmpRS)
{
    trapAction(QStringLiteral("Act_Add_TradeToRS"), [&] {
        // A null set, as before Act_Init_AllRecordSet has built it, is thrown as InvalidState
        // inside trapAction instead of being dereferenced.
        if (!tmpRS)
            throw RuntimeError(RuntimeError::Kind::InvalidState, QStringLiteral("trade record set not built"));
        // BSCode goes to BuySellCode and ExecutedLots to ExecuteLots; the other names differ at
        // most in letter case, as CCY1Amt does from CCY1AMT.
        appendWholeRow(*tmpRS,
            {
                {QStringLiteral("TradeNum"), passTrade.TradeNum()},
                {QStringLiteral("ClientCode"), passTrade.ClientCode()},
                {QStringLiteral("ContractFx"), passTrade.ContractFx()},
                {QStringLiteral("BuySellCode"), passTrade.BSCode()},
                {QStringLiteral("Lots"), passTrade.Lots()},
                {QStringLiteral("ExecuteLots"), passTrade.ExecutedLots()},
                {QStringLiteral("Rate"), passTrade.Rate()},
                {QStringLiteral("ContractMargin"), passTrade.ContractMargin()},
                {QStringLiteral("EntryDate"), passTrade.EntryDate()},
                {QStringLiteral("TradeStatus"), passTrade.TradeStatus()},
                {QStringLiteral("isLockTrade"), passTrade.isLockTrade()},
                {QStringLiteral("TradeType"), passTrade.TradeType()},
                {QStringLiteral("ClientSpread"), passTrade.ClientSpread()},
                {QStringLiteral("RelatedOrderNum"), passTrade.RelatedOrderNum()},
                {QStringLiteral("TradeDate"), passTrade.TradeDate()},
                {QStringLiteral("ValueDate"), passTrade.ValueDate()},
                {QStringLiteral("Remarks"), passTrade.Remarks()},
                {QStringLiteral("CCY1AMT"), passTrade.CCY1Amt()},
                {QStringLiteral("CCY2AMT"), passTrade.CCY2Amt()},
                {QStringLiteral("ReferenceRate"), passTrade.ReferenceRate()},
                {QStringLiteral("AcceptedBy"), passTrade.AcceptedBy()},
                {QStringLiteral("OpenSquareIndicator"), passTrade.OpenSquareIndicator()},
                {QStringLiteral("IsNewTrade"), QStringLiteral("Y")},
            });
    });
}

// Registers a contract in g_ContractDict under the key that cleanKey makes from its ContractFx.
void CoreActions::Act_AddContractInfoRecord(const std::shared_ptr<CContractInfo> &tmpContractInfo)
{
    trapAction(QStringLiteral("Act_AddContractInfoRecord"), [&] {
        // A null pointer is raised as InvalidArgument inside trapAction, and nothing is added.
        if (!tmpContractInfo)
            throw RuntimeError(RuntimeError::Kind::InvalidArgument, QStringLiteral("no contract record"));
        // The first definition of a contract in the run wins.
        const QString key = cleanKey(tmpContractInfo->ContractFx());
        // A duplicate is dropped without any error, so the call gives no sign of whether this
        // record was stored.
        if (!g_ContractDict.Exists(key))
            g_ContractDict.Add(key, tmpContractInfo);
    });
}
