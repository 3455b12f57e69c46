#pragma once

#include <memory>
#include <optional>

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QPointer>
#include <QString>

#include "platform/Blanks.h"
#include "platform/OrderedDict.h"

// Declared only: a change to a record's header recompiles only the files that use the record.
class CContractInfo;
class CFxRecord;
class CSTOrderRecord;
class CSTTradeRecord;
class FlexGrid;
class RecordSet;
class clsSHA;
class frmRateMonNewVersion;

// The shared store and the free helpers of the application.
//
// The store is a set of module-level variables that every window and procedure reads and
// writes directly. Record sets are held as std::shared_ptr<RecordSet>: they are built by
// CAction::Act_Init_AllRecordSet (null until then) and clones share their rows. Dictionaries
// are OrderedDict values: they exist empty from the start, which behaves as creation at
// first use. Records that the dictionaries keep by reference are shared_ptr items; window
// items are QPointer, because the window layer owns its windows. Flags are bool.

// Socket reader (unit framing).
extern bool g_RecvNewUnit;
extern qint16 g_RecvState;
extern qint32 g_RecvWanted;
extern qint32 g_RecvPkId;
extern qint32 g_RecvPkLen;
extern QByteArray g_RecvBuffer;

// Connection and logged-on user.
extern qint32 g_HeartBeatCount;
extern bool g_LoggedOn;
extern QString g_Host;
extern qint32 g_Port;
extern qint16 g_ConnectThruProxy;
extern QString g_ProxyConnectionName;
extern clsSHA g_SHA;
extern QString g_ClientCode;
extern QString g_Password; // memory only: the re-logon's password, wiped at Disconnect
// The new password of a change the server has not confirmed yet; becomes g_Password on "T".
extern QString g_NewPassword;
extern int g_NextPosNum; // 16-bit in the protocol's day; an int cannot overflow on a long rate list
extern QString g_PriceUpdateMode;
extern bool g_AddTradeOpen;
extern bool g_AddOrderOpen;
extern QString g_ServerTimeOffset;
extern bool g_EnquiryBusy;
extern bool g_HasLoggedOn;
// A logon or re-logon has been sent on this link and not yet answered; a logon reply
// that comes at any other time changes nothing.
extern bool g_LogonAwaited;
// The end message the download chain waits for next (a message id), 0 when none.
extern qint32 g_ListEndAwaited;
extern bool g_Reconnecting;
extern bool g_InitialDataLoaded;
extern QString g_WordFileName;
extern QString g_ConnectSite;
extern QString g_LanguageCode;
extern QString g_QuoteMode;
// The order-approval store, g_OrderApproval, is declared with its class in blotters/OrderApprovalObj.h.

// Dictionaries.
extern OrderedDict<QString, std::shared_ptr<CContractInfo>> g_ContractDict;
extern OrderedDict<QString, std::shared_ptr<CFxRecord>> g_RateDict;
extern OrderedDict<QString, QString> g_SystemInfoDict;
extern OrderedDict<QString, QString> g_WordDict;
extern OrderedDict<QString, QString> g_DayTradeContracts;
extern OrderedDict<QString, QString> g_DailyLiquidationContracts;
extern OrderedDict<QString, QString> g_OutstandingPositionContracts;
extern OrderedDict<QString, QPointer<frmRateMonNewVersion>> g_RateMonFormDict;
extern OrderedDict<int, QPointer<frmRateMonNewVersion>> g_RateMonFKeyDict;
extern OrderedDict<QString, QString> g_RateMonPageDict;

// Record sets.
extern std::shared_ptr<RecordSet> g_PriceRS;
extern std::shared_ptr<RecordSet> g_ActiveTradesRS;
extern std::shared_ptr<RecordSet> g_InactiveTradesRS;
extern std::shared_ptr<RecordSet> g_ActiveOrdersRS;
extern std::shared_ptr<RecordSet> g_OpenPositionsRS;
extern std::shared_ptr<RecordSet> g_InactiveOrdersRS;
extern std::shared_ptr<RecordSet> g_CCYBalanceRS;
extern std::shared_ptr<RecordSet> g_DayTradeRS;
extern std::shared_ptr<RecordSet> g_DailyLiquidationRS;
extern std::shared_ptr<RecordSet> g_OutstandingPositionRS;
extern std::shared_ptr<RecordSet> g_DepositInOutRS;

// Puts every variable above back to its start value, the record sets to null: the state of a
// process that has just started. g_SHA keeps no state. The tests start each case from here.
void resetStore();

// Helpers. Each traps its errors with its standard box and then returns its empty value.
QString G_ReturnWords(const QString &code);
// G_ReturnWords of a code written in the source, such as word("A001").
QString word(const char *code);
QString NumberFormat(double value, qint32 decimals);
QString G_CalExpressDP_All(const QString &contractCode);
bool CheckTxtInput(const QString &text);
QDateTime G_CalSystemTime();
QDateTime G_CalSystemDate();
int G_SearchGrid_All(qint32 number, const FlexGrid &grid);
void G_CleanRS(const std::shared_ptr<RecordSet> &recordSet);

// Decodes body bytes [start, start + length) through the ANSI code page, followed by NULs up
// to `length` characters. Not trapped: a field beyond the body throws RuntimeError(ShortBody).
QString G_ByteFieldToText(QByteArrayView body, int start, int length);

// Packed records (406 and 323 bytes). A short body shows the standard box and gives no record.
std::optional<CSTOrderRecord> CreateOrderInstance(QByteArrayView body);
std::optional<CSTTradeRecord> CreateTradeInstance(QByteArrayView body);

// Contract key: every NUL turned into a blank, then trimmed of blanks only.
QString cleanKey(const QString &code);
// The value of a number written as an optional sign, digits and at most one decimal point,
// blanks around it allowed; nothing for any other text (empty, exponents, grouping).
std::optional<double> plainNumberValue(const QString &text);
