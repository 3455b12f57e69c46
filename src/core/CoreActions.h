#pragma once

#include <memory>

#include "platform/MsgBox.h"
#include "platform/OrderedDict.h"

class CContractInfo;
class CSTTradeRecord;
class RecordSet;

// The procedures of the records and the shared store, reached as CAction::...
// They keep no state; each traps its errors with the standard box naming CAction.
struct CoreActions
{
    // Builds the eleven record sets of the store, empty; the client-enquiry ones last.
    static void Act_Init_AllRecordSet();
    static void Act_InitRS_ClientEnquiry();

    // Appends the trade as one whole row; a failure leaves the record set as it was.
    static void Act_Add_TradeToRS(const CSTTradeRecord &passTrade, const std::shared_ptr<RecordSet> &tmpRS);

    // Files the contract under its cleaned code unless that code is filed already.
    static void Act_AddContractInfoRecord(const std::shared_ptr<CContractInfo> &tmpContractInfo);

    template<typename K, typename V> static void InitializeDictionary(OrderedDict<K, V> &myDictionary);
};

template<typename K, typename V> void CoreActions::InitializeDictionary(OrderedDict<K, V> &myDictionary)
{
    try {
        myDictionary.RemoveAll();
        return;
    } catch (...) { }
    MsgBox::ShowClassError(QStringLiteral("CAction"), QStringLiteral("InitializeDictionary"));
}
