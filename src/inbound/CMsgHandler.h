#pragma once

#include <memory>

#include <QString>
#include <QtGlobal>

#include "platform/OrderedDict.h"

class CContractInfo;
class CFxRecord;
class FlexGrid;
class Form;
class RecordSet;
class frmRateMonNewVersion;
class frmViewAllOpenPos;

// The shared computations of the inbound handling. It holds no state: each caller creates one
// for the call. Its operations let an error pass to their caller.
class CMsgHandler
{
public:
    using ContractList = OrderedDict<QString, std::shared_ptr<CContractInfo>>;
    using RateList = OrderedDict<QString, std::shared_ptr<CFxRecord>>;

    // Empties the dictionary.
    void InitializeDictionary(OrderedDict<QString, QString> &myDictionary) const;

    // Rate monitor. Registers the contract's page from RateMonitor.ini (".H" when it has
    // none); a contract registered already fails.
    void AddRateMon(const CFxRecord &myFxRecord) const;
    // Builds the contract's rate-monitor window from its price record, files it in
    // g_RateMonFormDict, places it at its RateMonitor.ini place (200 twips for a place that
    // is missing or not a number) and gives it its status look. A window that cannot be
    // built is unloaded again and the error reaches the caller.
    void CreateRateMonInstance(const CFxRecord &myFxRecord) const;
    // "A": the contract label black and both price panels enabled; "S": the label grey and
    // the panels disabled; another status, or a contract without a window: nothing.
    void ChangeContractStatus(const QString &myContract, const QString &myStatus) const;

    // Recomputes the current rate and floating P&L of every open position whose closing rate
    // moved at six decimals (an empty myContractFx; any other value computes nothing).
    // A position that cannot be computed (no contract terms, a closing rate of 0 or less, a
    // division by zero) keeps its values; once every position is done, the first such
    // position not met before raises its RuntimeError for the caller to report.
    void CalculateFloatingPLforOpenPositions(const std::shared_ptr<RecordSet> &myRS,
        const ContractList &myContractInfoList, const RateList &myRateList, const QString &myContractFx,
        Form *myForm) const;

    // The floating P&L of one position, unrounded. A division by zero or a result that is
    // not a finite number raises RuntimeError.
    double CalculateFloatingPL(double ExecutedRate, double CurrentRate, double ContractSize, double Lot,
        qint16 TradingCCY, qint16 QuoteMethod, const QString &ContractFx, const QString &BuySellCode,
        const QString &FPLConvContractFx, qint16 FPLConvContractQuoteMethod, double FPLConvBidRate,
        double FPLConvAskRate) const;

    // Copies each position's current rate and floating P&L into the blotter row that shows
    // the same reference, formatted "0.000000" and "#,###,###,##0.00". Only cells whose
    // text changes are written; repainting is restored however the call ends.
    void DisplayOpenPositions(
        FlexGrid &myGrdList, const std::shared_ptr<RecordSet> &myRecordSet, frmViewAllOpenPos &myForm) const;

    // One column per currency of g_CCYBalanceRS, in arrival order, on the loaded client
    // enquiry's currency-balance grid; nothing when there is no balance or no window.
    void CCYBalDisplayAll() const;

private:
    frmRateMonNewVersion &BuildRateMonForm(const CFxRecord &myFxRecord) const;
};
