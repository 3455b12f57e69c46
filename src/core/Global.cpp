/*
 * Defines the application's shared store: the socket-reader framing state, the connection and user
 * values, the dictionaries and the eleven record-set pointers, each starting at its default value.
 * resetStore puts all of these back in three steps. First it resets the plain flags, counters and
 * strings, then it empties the dictionaries in place, then it returns the record-set pointers to
 * null. Nothing here builds a record set, so each pointer stays null until other code assigns it.
 */
#include "core/Global.h"

#include "core/CContractInfo.h"
#include "core/CFxRecord.h"
#include "core/clsSHA.h"
#include "platform/RecordSetType.h"

// The six socket-reader framing variables; resetFlagsAndValues zeroes all of them and clears the
// buffer together, so no partial unit survives a reset.
bool g_RecvNewUnit = false;
qint16 g_RecvState = 0;
qint32 g_RecvWanted = 0;
qint32 g_RecvPkId = 0;
qint32 g_RecvPkLen = 0;
QByteArray g_RecvBuffer;

qint32 g_HeartBeatCount = 0;
bool g_LoggedOn = false;
QString g_Host;
qint32 g_Port = 0;
qint16 g_ConnectThruProxy = 0;
QString g_ProxyConnectionName;
clsSHA g_SHA;
QString g_ClientCode;
QString g_Password;
QString g_NewPassword;
int g_NextPosNum = 0;
QString g_PriceUpdateMode;
bool g_AddTradeOpen = false;
bool g_AddOrderOpen = false;
QString g_ServerTimeOffset;
bool g_EnquiryBusy = false;
bool g_HasLoggedOn = false;
bool g_LogonAwaited = false;
qint32 g_ListEndAwaited = 0;
bool g_Reconnecting = false;
bool g_InitialDataLoaded = false;
QString g_WordFileName;
QString g_ConnectSite;
QString g_LanguageCode;
QString g_QuoteMode;

// The dictionaries are held as values, not pointers, so they exist empty from the start and a
// reset empties them rather than destroying them.
OrderedDict<QString, std::shared_ptr<CContractInfo>> g_ContractDict;
OrderedDict<QString, std::shared_ptr<CFxRecord>> g_RateDict;
OrderedDict<QString, QString> g_SystemInfoDict;
OrderedDict<QString, QString> g_WordDict;
OrderedDict<QString, QString> g_DayTradeContracts;
OrderedDict<QString, QString> g_DailyLiquidationContracts;
OrderedDict<QString, QString> g_OutstandingPositionContracts;
OrderedDict<QString, QPointer<frmRateMonNewVersion>> g_RateMonFormDict;
OrderedDict<int, QPointer<frmRateMonNewVersion>> g_RateMonFKeyDict;
OrderedDict<QString, QString> g_RateMonPageDict;

// Each pointer is null until the record sets are built; a reset returns it to null instead of
// emptying its rows.
std::shared_ptr<RecordSet> g_PriceRS;
std::shared_ptr<RecordSet> g_ActiveTradesRS;
std::shared_ptr<RecordSet> g_InactiveTradesRS;
std::shared_ptr<RecordSet> g_ActiveOrdersRS;
std::shared_ptr<RecordSet> g_OpenPositionsRS;
std::shared_ptr<RecordSet> g_InactiveOrdersRS;
std::shared_ptr<RecordSet> g_CCYBalanceRS;
std::shared_ptr<RecordSet> g_DayTradeRS;
std::shared_ptr<RecordSet> g_DailyLiquidationRS;
std::shared_ptr<RecordSet> g_OutstandingPositionRS;
std::shared_ptr<RecordSet> g_DepositInOutRS;

namespace {

// Resets every flag, counter and string declared above to its start value; g_SHA is not touched.
void resetFlagsAndValues()
{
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
    g_ListEndAwaited = 0;
    g_Reconnecting = false;
    g_InitialDataLoaded = false;
    g_WordFileName.clear();
    g_ConnectSite.clear();
    g_LanguageCode.clear();
    g_QuoteMode.clear();
}

// Window entries are QPointer, so emptying these dictionaries drops the references without closing
// or deleting any window.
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
    // Calling reset() releases only this store's share of each record set; a clone held elsewhere
    // keeps its rows alive.
    for (auto *recordSet :
        {&g_PriceRS, &g_ActiveTradesRS, &g_InactiveTradesRS, &g_ActiveOrdersRS, &g_OpenPositionsRS, &g_InactiveOrdersRS,
            &g_CCYBalanceRS, &g_DayTradeRS, &g_DailyLiquidationRS, &g_OutstandingPositionRS, &g_DepositInOutRS})
        recordSet->reset();
}

} // namespace

// The three steps touch separate variables, so their order does not change the result.
void resetStore()
{
    resetFlagsAndValues();
    resetDictionaries();
    resetRecordSets();
}
