/*
 * Checks the record classes without a message. Fixed-width text setters cut or blank-fill to each
 * member's width and keep embedded NULs, while AcceptedBy keeps any length and adds it to Size.
 * New records start with zeros, NUL-filled text and the OLE epoch, and each record class reports
 * its own Size.
 */
#include <gtest/gtest.h>

#include "core/CClientCCYBalance.h"
#include "core/CClientRecord.h"
#include "core/CContractInfo.h"
#include "core/CDailyLiquidationRecord.h"
#include "core/CDayTradeRecord.h"
#include "core/CDepositInOut.h"
#include "core/CFxRecord.h"
#include "core/COpenPosition.h"
#include "core/COutstandingPosition.h"
#include "core/CSTOrderRecord.h"
#include "core/CSTTradeRecord.h"
#include "core/CoreTestSupport.h"

TEST(Records, FixedWidthTextIsCutOrBlankFilled)
{
    struct Case
    {
        QString value;
        QString expected;
    };
    // ClientCode is 15 wide in both order and trade: 20 letters are cut to the first 15, "AB"
    // gains 13 blanks, an empty string becomes 15 blanks, and "A" with two NULs keeps them and
    // gains 12 blanks.
    const Case cases[] = {
        {QStringLiteral("ABCDEFGHIJKLMNOPQRST"), QStringLiteral("ABCDEFGHIJKLMNO")},
        {QStringLiteral("AB"), QStringLiteral("AB             ")},
        {QString(), QString(15, QLatin1Char(' '))},
        {QStringLiteral("A") + nuls(2), QStringLiteral("A") + nuls(2) + QString(12, QLatin1Char(' '))},
    };
    for (const Case &c : cases) {
        CSTOrderRecord order;
        order.setClientCode(c.value);
        EXPECT_EQ(order.ClientCode(), c.expected) << c.value.toStdString();
        CSTTradeRecord trade;
        trade.setClientCode(c.value);
        EXPECT_EQ(trade.ClientCode(), c.expected) << c.value.toStdString();
    }

    // Further widths: ContractFx 10 and Ric 10 in the contract, ContractFx 7 in the day trade, CCY
    // 5 in the deposit and ClientName 35 in the client record, so 20 letters there gain 15 blanks.
    CContractInfo contract;
    contract.setContractFx(QStringLiteral("EURUSD"));
    contract.setRic(QStringLiteral("EURUSD=X...........")); // 20 characters from the wire
    EXPECT_EQ(contract.ContractFx(), QStringLiteral("EURUSD    "));
    EXPECT_EQ(contract.Ric(), QStringLiteral("EURUSD=X.."));
    CDayTradeRecord dayTrade;
    dayTrade.setContractFx(QStringLiteral("USDJPYXXX"));
    EXPECT_EQ(dayTrade.ContractFx(), QStringLiteral("USDJPYX"));
    CDepositInOut deposit;
    deposit.setCCY(QStringLiteral("HKD"));
    EXPECT_EQ(deposit.CCY(), QStringLiteral("HKD  "));
    CClientRecord client;
    client.setClientName(QString(20, QLatin1Char('n')));
    EXPECT_EQ(client.ClientName(), QString(20, QLatin1Char('n')) + QString(15, QLatin1Char(' ')));
}

TEST(Records, TextOfAnyLengthIsKeptAsSet)
{
    CSTTradeRecord trade;
    trade.setAcceptedBy(QString(60, QLatin1Char('a')));
    EXPECT_EQ(trade.AcceptedBy().size(), 60);
    // The trade gives 263 + 60 = 323 and the order below 252 + 20 = 272; Size grows with the text
    // rather than with a fixed width.
    EXPECT_EQ(trade.Size(), 263 + 60);
    CSTOrderRecord order;
    order.setAcceptedBy(QStringLiteral("twenty characters..."));
    EXPECT_EQ(order.AcceptedBy(), QStringLiteral("twenty characters..."));
    EXPECT_EQ(order.Size(), 252 + 20);
}

TEST(Records, NewRecordsHoldZerosNulsAndTheOleEpoch)
{
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    const CSTOrderRecord order;
    EXPECT_EQ(order.OrderNum(), 0);
    EXPECT_EQ(order.OrderDate(), epoch);
    // AcceptedBy starts empty, while fixed-width members start as NULs of their width.
    EXPECT_EQ(order.AcceptedBy(), QString());
    EXPECT_EQ(order.ClientCode(), nuls(15));
    EXPECT_EQ(order.Remarks(), nuls(100));
    const CSTTradeRecord trade;
    EXPECT_EQ(trade.Lots(), 0.0);
    EXPECT_EQ(trade.ValueDate(), epoch);
    EXPECT_EQ(trade.OpenSquareIndicator(), nuls(10));
    const CFxRecord price;
    EXPECT_EQ(price.ContractType(), 0);
    EXPECT_EQ(price.QuoteRef(), nuls(130));
    EXPECT_EQ(price.LastUpdated(), epoch);
    const CClientCCYBalance balance;
    EXPECT_EQ(balance.CCY(), nuls(5));
    EXPECT_EQ(balance.MarginStatus(), 0.0);
}

TEST(Records, SizesOfTheRecordClasses)
{
    CContractInfo contract;
    contract.setRateDisplayNotationCode(QStringLiteral("1"));
    EXPECT_EQ(contract.Size(), 69);
    EXPECT_EQ(CFxRecord().Size(), 81);
    EXPECT_EQ(COpenPosition().Size(), 84);
    EXPECT_EQ(CClientRecord().Size(), 157);
    EXPECT_EQ(CDayTradeRecord().Size(), 30);
    EXPECT_EQ(CDailyLiquidationRecord().Size(), 39);
    EXPECT_EQ(COutstandingPosition().Size(), 56);
    EXPECT_EQ(CDepositInOut().Size(), 53);
}

TEST(Records, WideValuesAreHeldWhole)
{
    CContractInfo contract;
    // 40000 is above the 16-bit limit of 32767, so these members must hold at least 32-bit values.
    contract.setMinOrderPips(40000);
    EXPECT_EQ(contract.MinOrderPips(), 40000);
    CFxRecord price;
    price.setPosNum(40000);
    EXPECT_EQ(price.PosNum(), 40000);
}
