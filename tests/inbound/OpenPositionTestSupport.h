/*
 * Builds shared state for the open-position tests: FreshStore empties the global store and builds
 * its record sets, the add helpers put contracts into g_ContractDict, prices into g_RateDict and
 * positions into g_OpenPositionsRS, heldValues reads one position back, and sweepAll runs the
 * floating P/L calculation over every held position.
 */
#pragma once

#include <memory>

#include <QDateTime>
#include <QString>

#include "app/CAction.h"
#include "blotters/OpenPositionLookup.h"
#include "core/CContractInfo.h"
#include "core/CFxRecord.h"
#include "core/COpenPosition.h"
#include "core/Global.h"
#include "inbound/CMsgHandler.h"
#include "platform/RecordSetType.h"
#include "support/StoreReset.h"

// A fresh store with its record sets built, for one test.
class FreshStore
{
public:
    FreshStore()
    {
        // The reset runs before the record sets are built, so a test never starts from an earlier
        // test's records.
        resetStoreForTests();
        CAction::Act_Init_AllRecordSet();
    }
    // Resetting again on destruction keeps this test's records from reaching the next one.
    ~FreshStore() { resetStoreForTests(); }
    FreshStore(const FreshStore &) = delete;
    FreshStore &operator=(const FreshStore &) = delete;
};

inline void addContract(const QString &code, const QString &tradingCCY, const QString &notation,
    double contractSize = 1000, const QString &ccy2 = QStringLiteral("USD"))
{
    auto contract = std::make_shared<CContractInfo>();
    contract->setContractFx(code);
    contract->setTradingCCY(tradingCCY);
    contract->setRateDisplayNotationCode(notation);
    contract->setContractSize(contractSize);
    contract->setCCY2(ccy2);
    // Every contract gets four decimal places.
    contract->setDecimalPlace(4);
    g_ContractDict.Set(code, contract);
}

// The stored live price of a contract, as the price board keeps it.
inline void setRate(const QString &code, double bid, double ask)
{
    // A price already stored is changed in place, so the rest of its record, such as its status,
    // stays as it was.
    if (auto *stored = g_RateDict.find(code)) {
        (*stored)->setBid(bid);
        (*stored)->setAsk(ask);
        return;
    }
    auto rate = std::make_shared<CFxRecord>();
    rate->setContractID(code);
    rate->setBid(bid);
    rate->setAsk(ask);
    // A new price record starts active.
    rate->setActiveOrSuspend(QStringLiteral("A"));
    g_RateDict.Add(code, rate);
}

// The client code and the trade and value dates are fixed; a current rate and P/L of 0 mean the
// position has no server values yet.
inline COpenPosition openPosition(const QString &ref, const QString &contract, const QString &side, double lots,
    double rate, double currentRate = 0, double floatingPL = 0)
{
    COpenPosition position;
    position.setReferenceID(ref);
    position.setClientCode(QStringLiteral("C001"));
    position.setContractFx(contract);
    position.setBuySellCode(side);
    position.setLots(lots);
    position.setRate(rate);
    position.setTradeDate(QDateTime(QDate(2024, 3, 4), QTime(0, 0)));
    position.setValueDate(QDateTime(QDate(2024, 3, 6), QTime(0, 0)));
    position.setCurrentRate(currentRate);
    position.setFloatingPL(floatingPL);
    return position;
}

inline void addPosition(const QString &ref, const QString &contract, const QString &side, double lots, double rate,
    double currentRate = 0, double floatingPL = 0)
{
    // Adds the position to the record set only; the grid is left alone.
    CAction::Act_Add_ViewAllOpenPosToRS(openPosition(ref, contract, side, lots, rate, currentRate, floatingPL));
}

struct HeldValues
{
    bool found = false;
    double currentRate = 0;
    double floatingPL = 0;
};

inline HeldValues heldValues(const QString &ref)
{
    RecordSet &positions = *g_OpenPositionsRS;
    // A reference not held gives found false with zero values.
    if (!OpenPositionLookup::moveTo(positions, ref))
        return {};
    return {true, positions.Value(QStringLiteral("CurrentRate")).toDouble(),
        positions.Value(QStringLiteral("FloatingPL")).toDouble()};
}

inline void sweepAll()
{
    CMsgHandler().CalculateFloatingPLforOpenPositions(
        g_OpenPositionsRS, g_ContractDict, g_RateDict, QString(), nullptr);
}
