/*
 * Gives dealing tests a world to work in: contracts and rate records built with fixed values,
 * rates fed in as the download feeds them, and access to the price board and its grid through the
 * form registry. The board, the grid and the store are globals shared by the helpers.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include <QDateTime>

#include "app/CAction.h"
#include "core/CContractInfo.h"
#include "core/CFxRecord.h"
#include "core/Global.h"
#include "dealing/BoardPictures.h"
#include "dealing/frmPriceFeed.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "support/TestWorldFixture.h"

// A null pixmap never matches; otherwise the two images are compared pixel by pixel.
inline bool samePicture(const QPixmap &shown, int number)
{
    return !shown.isNull() && shown.toImage() == BoardPictures::picture(number).toImage();
}

// A fresh store, window registry and program folder (with the board's icon) per test; boxes
// are recorded.
class DealingFixture : public TestWorldFixture
{
protected:
    DealingFixture()
        : TestWorldFixture(Folder::WindowIcon, QSize(1600, 1000))
    { }

    static void addContract(const QString &code, const QString &notation = QStringLiteral("1"),
        const QString &tradingCcy = QStringLiteral("1"))
    {
        auto contract = std::make_shared<CContractInfo>();
        contract->setContractFx(code);
        contract->setRateDisplayNotationCode(notation);
        contract->setTradingCCY(tradingCcy);
        g_ContractDict.Add(code, contract);
    }

    // Highs and lows sit 0.01 either side of bid and ask, and the closing price is bid - 0.005.
    // The record has 4 decimals and a fixed last-update time, so board text can be predicted
    // exactly.
    static CFxRecord price(const QString &code, double bid, double ask, const QString &status = QStringLiteral("A"))
    {
        CFxRecord record;
        record.setContractID(code);
        record.setBid(bid);
        record.setAsk(ask);
        record.setHighBid(bid + 0.01);
        record.setLowBid(bid - 0.01);
        record.setHighAsk(ask + 0.01);
        record.setLowAsk(ask - 0.01);
        record.setClosing(bid - 0.005);
        record.setPriceDecimalPlace(4);
        record.setActiveOrSuspend(status);
        record.setLastUpdated(QDateTime(QDate(2024, 3, 5), QTime(14, 3, 9)));
        return record;
    }

    // Takes the rate into the rate dictionary as the download does; returns the stored record.
    std::shared_ptr<CFxRecord> addRate(const CFxRecord &record)
    {
        auto stored = std::make_shared<CFxRecord>(record);
        // PosNum starts as the arrival order 1, 2, 3; loading the board can renumber it, as
        // PriceBoardTest shows.
        stored->setPosNum(++m_arrival);
        CAction::Act_AddRateDict(stored, g_PriceRS);
        return stored;
    }

    static frmPriceFeed &board() { return Forms().get<frmPriceFeed>(); }
    static FlexGrid &grid() { return *board().gridPriceFeed; }
    // cell reads the grid model's cell directly, so its colours, bold flag and picture can be
    // checked, while text goes through TextMatrix.
    static const FlexGridModel::Cell &cell(int row, int col) { return grid().cellModel()->cell(row, col); }
    static QString text(int row, int col) { return grid().TextMatrix(row, col); }

    QString iniPath() const { return m_dir.filePath(QStringLiteral("Preference.ini")); }

    // Counts the rates added within one test; each test gets a fresh fixture and starts again from
    // 0.
    int m_arrival = 0;
};
