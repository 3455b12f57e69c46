// The packed order and trade records as the download and the live messages carry them,
// decoded and filed into the record sets the blotters list.
#include "FuzzTargets.h"

#include "CodePageChoice.h"

#include "app/CAction.h"
#include "core/CSTOrderRecord.h"
#include "core/CSTTradeRecord.h"
#include "core/Global.h"
#include "platform/RecordSet.h"
#include "support/MsgBoxRecorder.h"

namespace {

// The record sets are built once; a few hundred rows are kept so that memory stays flat.
struct RecordSets
{
    RecordSets() { CAction::Act_Init_AllRecordSet(); }
    MsgBoxRecorder boxes;
};

void prepare(RecordSets &sets, const std::shared_ptr<RecordSet> &recordSet, const std::uint8_t *data, std::size_t size)
{
    sets.boxes.clear();
    if (recordSet->RecordCount() > 500)
        G_CleanRS(recordSet);
    // The last byte picks the code page the texts are read in.
    useCodePageOf(size == 0 ? 0 : data[size - 1]);
}

} // namespace

int FuzzTargets::packedOrder(const std::uint8_t *data, std::size_t size)
{
    static RecordSets sets;
    prepare(sets, g_ActiveOrdersRS, data, size);
    if (const auto order = CreateOrderInstance(QByteArrayView(data, qsizetype(size))))
        CAction::Act_Add_OrderToRS(*order, g_ActiveOrdersRS);
    return 0;
}

int FuzzTargets::packedTrade(const std::uint8_t *data, std::size_t size)
{
    static RecordSets sets;
    prepare(sets, g_ActiveTradesRS, data, size);
    if (const auto trade = CreateTradeInstance(QByteArrayView(data, qsizetype(size))))
        CAction::Act_Add_TradeToRS(*trade, g_ActiveTradesRS);
    return 0;
}
