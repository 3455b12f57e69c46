#include "core/Global.h"

#include "platform/RecordSetType.h"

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
bool g_Reconnecting = false;
bool g_InitialDataLoaded = false;
QString g_WordFileName;
QString g_ConnectSite;
QString g_LanguageCode;
QString g_QuoteMode;
OrderApprovalObj g_OrderApproval;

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
