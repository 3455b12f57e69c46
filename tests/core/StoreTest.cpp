/*
 * Checks the global store: the start values that resetStoreForTests gives and the eleven record
 * sets that Act_Init_AllRecordSet opens, with their field lists, types and limits. It also covers
 * the contract dictionary, InitializeDictionary, G_CleanRS and the order-approval holder. The
 * Store fixture resets the store, builds the record sets and fixes the clock, so each error box
 * ends with 07:08:09. A failing call shows a box naming the module or class and the sub, and the
 * tests read that text from the recorder.
 */
#include <gtest/gtest.h>

#include "app/CAction.h"
#include "blotters/OrderApprovalObj.h"
#include "core/CContractInfo.h"
#include "core/CFxRecord.h"
#include "core/CoreTestSupport.h"
#include "core/Global.h"
#include "platform/RecordSetType.h"
#include "platform/RuntimeError.h"
#include "support/FixedClock.h"
#include "support/MsgBoxRecorder.h"
#include "support/StoreReset.h"

namespace {

class Store : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetStoreForTests();
        CAction::Act_Init_AllRecordSet();
    }
    void TearDown() override { resetStoreForTests(); }

    // As members, the clock and the recorder exist before SetUp runs, so they also cover anything
    // the record-set build reports.
    FixedClock m_clock {QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9))};
    MsgBoxRecorder m_boxes;
};

QStringList names(const char *list)
{
    // Splits on single spaces, so the lists below must keep exactly one space between names.
    return QString::fromLatin1(list).split(QLatin1Char(' '));
}

// Only the code and decimal places are set; the rest of the contract keeps its start values.
std::shared_ptr<CContractInfo> contract(const QString &code, qint32 decimals)
{
    auto info = std::make_shared<CContractInfo>();
    info->setContractFx(code);
    info->setDecimalPlace(decimals);
    return info;
}

// Each call appends one row that holds only the given field.
void addRow(RecordSet &rows, const QString &field, const QVariant &value)
{
    rows.AddNew();
    rows.SetValue(field, value);
    rows.Update();
}

} // namespace

TEST(StoreStart, VariablesHoldTheirStartValues)
{
    // One value is set in a flag, a number, a text and a dictionary, so the checks below show the
    // reset clearing them rather than finding them empty by chance.
    g_LoggedOn = true;
    g_NextPosNum = 9;
    g_ClientCode = QStringLiteral("C1");
    g_WordDict.Add(QStringLiteral("M1"), QStringLiteral("word"));
    resetStoreForTests();
    EXPECT_FALSE(g_RecvNewUnit);
    EXPECT_EQ(g_RecvState, 0);
    EXPECT_EQ(g_RecvWanted, 0);
    EXPECT_TRUE(g_RecvBuffer.isEmpty());
    EXPECT_EQ(g_HeartBeatCount, 0);
    EXPECT_FALSE(g_LoggedOn || g_HasLoggedOn || g_Reconnecting || g_InitialDataLoaded);
    EXPECT_FALSE(g_AddTradeOpen || g_AddOrderOpen || g_EnquiryBusy);
    EXPECT_EQ(g_Port, 0);
    EXPECT_EQ(g_ConnectThruProxy, 0);
    EXPECT_EQ(g_NextPosNum, 0);
    for (const QString *text : {&g_Host, &g_ProxyConnectionName, &g_ClientCode, &g_Password, &g_PriceUpdateMode,
             &g_ServerTimeOffset, &g_WordFileName, &g_ConnectSite, &g_LanguageCode, &g_QuoteMode})
        EXPECT_TRUE(text->isEmpty());
    EXPECT_EQ(g_WordDict.Count() + g_ContractDict.Count() + g_RateDict.Count() + g_SystemInfoDict.Count(), 0);
    EXPECT_EQ(g_RateMonPageDict.Count() + g_RateMonFormDict.Count() + g_RateMonFKeyDict.Count(), 0);
    // The pointers stay null after a reset until Act_Init_AllRecordSet builds them, as the Store
    // fixture does.
    EXPECT_FALSE(g_PriceRS || g_ActiveTradesRS || g_DepositInOutRS); // built at start-up, not before
}

TEST_F(Store, ElevenRecordSetsWithTheirFieldLists)
{
    EXPECT_EQ(m_boxes.count(), 0);
    // The trade list spells CCY1AMT and CCY2AMT in capitals while the order list uses CCY1Amt, and
    // FieldNames gives the names as created.
    const QStringList trade
        = names("TradeNum ClientCode ContractFx BuySellCode Lots ExecuteLots Rate ContractMargin "
                "EntryDate TradeStatus isLockTrade TradeType ClientSpread RelatedOrderNum TradeDate "
                "ValueDate Remarks CCY1AMT CCY2AMT ReferenceRate AcceptedBy OpenSquareIndicator "
                "IsNewTrade");
    const QStringList order
        = names("OrderNum ClientCode ContractFx BuySellCode Lots Rate ContractMargin OrderDate "
                "OrderStatus isLockTrade ExpiryMode ExpiryDate OrderType ClientSpread Remarks CCY1Amt "
                "CCY2Amt ReferenceRate AcceptedBy isNewOrder PriceHitDate Creator ExecutionRate "
                "LastModifiedDate LastModifiedBy ClosePositionRefNum OCOOrderNum TriggerOrderNum");
    // Each entry refers to the global pointer itself, so the loop checks the record sets exactly
    // as the fixture built them.
    const struct
    {
        const std::shared_ptr<RecordSet> &recordSet;
        QStringList fields;
    } expected[] = {
        {g_PriceRS,
            names("ContractID Bid Ask HighBid LowBid HighAsk LowAsk PriceDecimalPlace ActiveOrSuspend "
                  "LastUpdated SequenceNumber PosNum QuoteRef")},
        {g_ActiveTradesRS, trade},
        {g_InactiveTradesRS, trade},
        {g_ActiveOrdersRS, order},
        {g_InactiveOrdersRS, order},
        {g_OpenPositionsRS,
            names("RefNum ClientCode ContractFx BuySellCode Lots Rate TradeDate ValueDate CurrentRate "
                  "FloatingPL isNewOpenPosition PLCCY")},
        {g_CCYBalanceRS,
            names("CCY Opening Deposit ExchLevy Interest Comm RealizedPL Closing ForwPL FltPL Equity "
                  "InitMargin MainMargin MarginStatus")},
        {g_DayTradeRS, names("ContractFx BOCode Rate Lots")},
        {g_DailyLiquidationRS, names("ContractFx Rate Lots Reveal ProfitLoss")},
        {g_OutstandingPositionRS, names("ContractFx BOCode Lots Rate Reveal ProfitLoss RecordDate")},
        {g_DepositInOutRS, names("DateInput BORef Cheque CCY Amount ValueDate")},
    };
    for (const auto &e : expected) {
        ASSERT_TRUE(e.recordSet);
        EXPECT_TRUE(e.recordSet->IsOpen());
        EXPECT_EQ(e.recordSet->FieldNames(), e.fields);
        EXPECT_EQ(e.recordSet->RecordCount(), 0);
    }
    EXPECT_NE(g_ActiveTradesRS, g_InactiveTradesRS); // two record sets, not one shared
}

TEST_F(Store, FieldTypesSizesAndNullability)
{
    RecordSet &orders = *g_ActiveOrdersRS;
    orders.AddNew();
    orders.SetValue(QStringLiteral("CCY1AMT"), 125000.5); // lands in the field created as CCY1Amt
    EXPECT_EQ(orders.Value(QStringLiteral("CCY1Amt")).toDouble(), 125000.5);
    // Only these six order fields take a null; OrderDate refuses one with a RuntimeError.
    for (const char *nullable :
        {"ExpiryDate", "PriceHitDate", "ExecutionRate", "ClosePositionRefNum", "OCOOrderNum", "TriggerOrderNum"}) {
        orders.SetValue(QString::fromLatin1(nullable), QVariant());
        EXPECT_TRUE(orders.Value(QString::fromLatin1(nullable)).isNull()) << nullable;
    }
    EXPECT_THROW(orders.SetValue(QStringLiteral("OrderDate"), QVariant()), RuntimeError);
    // Remarks takes 100 characters and throws on 101, the same width as the record's Remarks
    // member.
    orders.SetValue(QStringLiteral("Remarks"), QString(100, QLatin1Char('r')));
    EXPECT_THROW(orders.SetValue(QStringLiteral("Remarks"), QString(101, QLatin1Char('r'))), RuntimeError);
    orders.SetValue(QStringLiteral("OrderNum"), qint64(5000000000)); // 64-bit field
    EXPECT_EQ(orders.Value(QStringLiteral("OrderNum")).toLongLong(), 5000000000);

    RecordSet &prices = *g_PriceRS;
    prices.AddNew();
    // QuoteRef takes 130 characters; ContractID refuses 11 and Bid refuses text that is no number,
    // each with a RuntimeError.
    prices.SetValue(QStringLiteral("QuoteRef"), QString(130, QLatin1Char('q')));
    EXPECT_THROW(prices.SetValue(QStringLiteral("ContractID"), QString(11, QLatin1Char('c'))), RuntimeError);
    EXPECT_THROW(prices.SetValue(QStringLiteral("Bid"), QStringLiteral("not a number")), RuntimeError);
    RecordSet &positions = *g_OpenPositionsRS;
    positions.AddNew();
    // "HKDX " is five characters counting its trailing blank, and it is refused, so PLCCY holds
    // fewer than five.
    EXPECT_THROW(positions.SetValue(QStringLiteral("PLCCY"), QStringLiteral("HKDX ")), RuntimeError);
}

TEST_F(Store, FirstContractDefinitionWins)
{
    // The first code ends in four NULs and the second in four blanks; both give the key "EURUSD",
    // so the second add finds the key taken and its 3 decimal places are dropped. Keys keep the
    // order they were added in.
    CAction::Act_AddContractInfoRecord(contract(QStringLiteral("EURUSD") + nuls(4), 5));
    CAction::Act_AddContractInfoRecord(contract(QStringLiteral("EURUSD    "), 3));
    CAction::Act_AddContractInfoRecord(contract(QStringLiteral("USDJPY"), 2));
    EXPECT_EQ(g_ContractDict.Keys(), QStringList({QStringLiteral("EURUSD"), QStringLiteral("USDJPY")}));
    EXPECT_EQ(g_ContractDict.Item(QStringLiteral("EURUSD"))->DecimalPlace(), 5);
    EXPECT_EQ(m_boxes.count(), 0);

    // A null contract shows the CAction box and adds nothing, so the count stays at 2.
    CAction::Act_AddContractInfoRecord(nullptr);
    EXPECT_EQ(
        m_boxes.last(), QStringLiteral("Error Detected: Class = CAction, Sub = Act_AddContractInfoRecord()  07:08:09"));
    EXPECT_EQ(g_ContractDict.Count(), 2);
}

TEST_F(Store, InitializeDictionaryEmptiesAnyDictionary)
{
    g_SystemInfoDict.Add(QStringLiteral("DayEndTime"), QStringLiteral("0500"));
    g_RateMonPageDict.Add(QStringLiteral("EURUSD"), QStringLiteral(".P1"));
    CAction::InitializeDictionary(g_SystemInfoDict);
    CAction::InitializeDictionary(g_RateMonPageDict);
    EXPECT_EQ(g_SystemInfoDict.Count() + g_RateMonPageDict.Count(), 0);
    g_SystemInfoDict.Add(QStringLiteral("DayEndTime"), QStringLiteral("0600")); // usable again
    EXPECT_EQ(g_SystemInfoDict.Count(), 1);
}

TEST_F(Store, CleanRSDeletesOnlyTheRowsTheFilterShows)
{
    RecordSet &positions = *g_OpenPositionsRS;
    // An empty record set is cleaned without a box, as the count check at the end confirms.
    G_CleanRS(g_OpenPositionsRS); // empty: nothing to do
    for (const char *contractCode : {"EURUSD", "USDJPY", "EURUSD", "GBPUSD", "EURUSD"})
        addRow(positions, QStringLiteral("ContractFx"), QString::fromLatin1(contractCode));
    // Three of the five rows are EURUSD, and with the filter set G_CleanRS deletes just those
    // three.
    positions.SetFilter(RecordFilter::equals(QStringLiteral("ContractFx"), QStringLiteral("EURUSD")));
    G_CleanRS(g_OpenPositionsRS);
    EXPECT_EQ(positions.RecordCount(), 0);
    positions.ClearFilter();
    // Clearing the filter shows the two rows left, USDJPY first, still in the order they were
    // added.
    ASSERT_EQ(positions.RecordCount(), 2);
    positions.MoveFirst();
    EXPECT_EQ(positions.Value(QStringLiteral("ContractFx")).toString(), QStringLiteral("USDJPY"));
    // With no filter set, every row is deleted.
    G_CleanRS(g_OpenPositionsRS);
    EXPECT_EQ(positions.RecordCount(), 0);
    EXPECT_EQ(m_boxes.count(), 0);

    // A null pointer gives the box naming Modules = Global rather than a class.
    G_CleanRS(nullptr);
    EXPECT_EQ(m_boxes.last(), QStringLiteral("Error Detected: Modules = Global, Sub = G_CleanRS()  07:08:09"));
}

TEST_F(Store, OrderApprovalHolderEmptiesNothingWhileClosed)
{
    // The holder has no open record set here, and emptying it shows no box.
    g_OrderApproval.cleanRecordset();
    EXPECT_EQ(m_boxes.count(), 0);
}
