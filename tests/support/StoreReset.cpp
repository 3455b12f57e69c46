/*
 * Returns the process-wide store globals to start values: receive state, connection and logon
 * flags, credentials and setting strings are cleared, the dictionaries are emptied, and each
 * listed record set is reset.
 */
#include "support/StoreReset.h"

#include "core/Global.h"
#include "platform/RecordSetType.h"

namespace {

void resetFlagsAndValues()
{
    // The receive state goes back to 0 with no unit pending, so a test that feeds units sets
    // g_RecvState itself, as ServerFeed::send does.
    g_RecvNewUnit = false;
    g_RecvState = 0;
    g_RecvWanted = 0;
    g_RecvPkId = 0;
    g_RecvPkLen = 0;
    g_RecvBuffer.clear();
    g_HeartBeatCount = 0;
    g_LoggedOn = false;
    g_Host.clear();
    g_Port = 0;
    g_ConnectThruProxy = 0;
    g_ProxyConnectionName.clear();
    g_ClientCode.clear();
    g_Password.clear();
    g_NewPassword.clear();
    g_NextPosNum = 0;
    g_PriceUpdateMode.clear();
    g_AddTradeOpen = false;
    g_AddOrderOpen = false;
    g_ServerTimeOffset.clear();
    g_EnquiryBusy = false;
    g_HasLoggedOn = false;
    g_LogonAwaited = false;
    g_Reconnecting = false;
    g_InitialDataLoaded = false;
    g_WordFileName.clear();
    g_ConnectSite.clear();
    g_LanguageCode.clear();
    g_QuoteMode.clear();
    g_OrderApproval = OrderApprovalObj();
}

void resetDictionaries()
{
    g_ContractDict.RemoveAll();
    g_RateDict.RemoveAll();
    g_SystemInfoDict.RemoveAll();
    g_WordDict.RemoveAll();
    g_DayTradeContracts.RemoveAll();
    g_DailyLiquidationContracts.RemoveAll();
    g_OutstandingPositionContracts.RemoveAll();
    g_RateMonFormDict.RemoveAll();
    g_RateMonFKeyDict.RemoveAll();
    g_RateMonPageDict.RemoveAll();
}

void resetRecordSets()
{
    // Each record set in this list is reset in place through its pointer, and a set left out of
    // the list is not reset between tests.
    for (auto *recordSet :
        {&g_PriceRS, &g_ActiveTradesRS, &g_InactiveTradesRS, &g_ActiveOrdersRS, &g_OpenPositionsRS, &g_InactiveOrdersRS,
            &g_CCYBalanceRS, &g_DayTradeRS, &g_DailyLiquidationRS, &g_OutstandingPositionRS, &g_DepositInOutRS})
        recordSet->reset();
}

} // namespace

void resetStoreForTests()
{
    resetFlagsAndValues();
    resetDictionaries();
    resetRecordSets();
}
