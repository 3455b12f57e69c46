/*
 * Rate monitor tests start from an empty program folder and a 1200 by 900 screen, with boxes
 * recorded. Helpers define a contract, build a price record, and register it in g_RateDict and
 * through CMsgHandler::AddRateMon as a download would. Files are written to and read from the test
 * folder, and tile finds the monitor window kept for a contract code.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include <QFile>

#include "app/CAction.h"
#include "core/CContractInfo.h"
#include "core/CFxRecord.h"
#include "core/Global.h"
#include "core/clsIniFile.h"
#include "inbound/CMsgHandler.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "portfolio/frmRateMonNewVersion.h"
#include "support/TestWorldFixture.h"

// A fresh store, window registry and empty program folder per test, with boxes recorded.
class RateMonFixture : public TestWorldFixture
{
protected:
    RateMonFixture()
        : TestWorldFixture(Folder::Empty, QSize(1200, 900))
    { }

    // The code is split into currencies, so EURUSD gives EUR and USD. A code shorter than six
    // characters gives shorter currency strings.
    static std::shared_ptr<CContractInfo> addContract(const QString &code,
        const QString &notation = QStringLiteral("1"), const QString &tradingCcy = QStringLiteral("1"))
    {
        auto contract = std::make_shared<CContractInfo>();
        contract->setContractFx(code);
        contract->setCCY1(code.left(3));
        contract->setCCY2(code.mid(3, 3));
        contract->setRateDisplayNotationCode(notation);
        contract->setTradingCCY(tradingCcy);
        g_ContractDict.Add(code, contract);
        return contract;
    }

    // The high and low fields sit 0.01 above and below bid and ask, and the record is marked "A".
    static CFxRecord price(const QString &code, double bid, double ask, qint32 decimals = 4)
    {
        CFxRecord record;
        record.setContractID(code);
        record.setBid(bid);
        record.setAsk(ask);
        record.setHighBid(bid + 0.01);
        record.setHighAsk(ask + 0.01);
        record.setLowBid(bid - 0.01);
        record.setLowAsk(ask - 0.01);
        record.setPriceDecimalPlace(decimals);
        record.setActiveOrSuspend(QStringLiteral("A"));
        return record;
    }

    // A contract as the download leaves it: defined, priced, its page registered.
    static void addRate(const CFxRecord &record)
    {
        // The rate dictionary key goes through cleanKey, while the record keeps the code as given.
        g_RateDict.Add(cleanKey(record.ContractID()), std::make_shared<CFxRecord>(record));
        CMsgHandler().AddRateMon(record);
    }

    void writeFile(const QString &name, const QByteArray &text) const
    {
        QFile file(m_dir.filePath(name));
        // An ASSERT inside a void helper returns only from this helper, and the calling test
        // carries on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    QString setting(const QString &file, const QString &section, const QString &key) const
    {
        clsIniFile ini;
        ini.setFullPath(m_dir.filePath(file));
        ini.setSectionName(section);
        // "(missing)" tells an absent key apart from one stored empty.
        return ini.GetString(key, QStringLiteral("(missing)"));
    }

    static frmRateMonNewVersion *tile(const QString &code)
    {
        const QPointer<frmRateMonNewVersion> *found = g_RateMonFormDict.find(code);
        // The result is null when no window was registered for the code, or when the QPointer was
        // cleared because that window was destroyed.
        return found ? found->data() : nullptr;
    }
};
