/*
 * Checks how contract and system-parameter records that come through the reader are decoded and
 * filed into `g_ContractDict` and `g_SystemInfoDict`. Each test builds a body with `PackedBody`,
 * sends it under the record's message id, and then looks at the dictionaries, the boxes shown and
 * the link breaks. Where a test loops over cases, it clears the dictionary it checks before each
 * case, because what one case files would otherwise still be there for the next. The tests cover
 * field offsets, key padding and the first record winning, the 16-bit raw spread, rounding of the
 * conversion factor, bodies of the wrong length, parameters cut short and double-byte names.
 */
#include <gtest/gtest.h>

#include <limits>

#include <QByteArray>

#include "InboundFixture.h"
#include "core/CContractInfo.h"
#include "core/CoreTestSupport.h"
#include "core/Global.h"
#include "inbound/DownloadChain.h"

namespace {

// A contract record laid out byte by byte, as the server sends it, each field with a value of
// its own.
PackedBody contractRecord(const QByteArray &code)
{
    // 155 bytes is the record's whole layout: the last field starts at 145 and takes 10 bytes.
    PackedBody body(155);
    // Every field gets a distinct value, so reading one field from the wrong offset cannot pass by
    // chance.
    body.bytes(0, code)
        .bytes(10, "1")
        .real(11, 100000)
        .bytes(19, "EURUSD.BO")
        .bytes(29, "EUR       ")
        .bytes(39, "USD")
        .bytes(49, "2")
        .int32(50, 5)
        .int32(54, 3)
        .bytes(58, "USDJPY")
        .bytes(68, "3")
        .int32(69, 70000)
        .int32(73, -12)
        .bytes(77, "EUR=RIC_CODE_TWENTY_")
        .bytes(97, "EURUSD_UBS")
        .int32(117, 40)
        .real(121, 0.0002)
        .real(129, 0.0003)
        .real(137, 1.234566)
        .bytes(145, "2024-03-19");
    return body;
}

void receiveContract(const QByteArray &body)
{
    throughReader(int(MessageId::ContractInfoRecord), body);
}

void receiveParameter(const QByteArray &body)
{
    throughReader(int(MessageId::SystemInfoRecord), body);
}

// Gives null for a code that was never filed, so tests can compare against `nullptr` instead of
// dereferencing a missing entry.
std::shared_ptr<CContractInfo> filed(const QString &key)
{
    const auto *contract = g_ContractDict.find(key);
    return contract ? *contract : nullptr;
}

using ContractMessagesTest = InboundFixture;

TEST_F(ContractMessagesTest, EveryMemberIsReadFromItsOffset)
{
    receiveContract(contractRecord("EURUSD").data());

    // The key is the code with its padding trimmed, while `ContractFx` below keeps the full 10
    // characters.
    ASSERT_EQ(g_ContractDict.Keys(), QStringList {QStringLiteral("EURUSD")});
    const CContractInfo &c = *filed(QStringLiteral("EURUSD"));
    // The code's NUL padding comes back as blanks here, whereas `CCY2` and `BoContractCode` keep
    // their NULs as sent.
    EXPECT_EQ(c.ContractFx(), QStringLiteral("EURUSD    "));
    EXPECT_EQ(c.TradingCCY(), QStringLiteral("1"));
    EXPECT_EQ(c.ContractSize(), 100000);
    EXPECT_EQ(c.BoContractCode(), QString::fromLatin1("EURUSD.BO\0", 10));
    EXPECT_EQ(c.CCY1(), QStringLiteral("EUR       "));
    EXPECT_EQ(c.CCY2(), QString::fromLatin1("USD\0\0\0\0\0\0\0", 10));
    EXPECT_EQ(c.RateDisplayNotationCode(), QStringLiteral("2"));
    EXPECT_EQ(c.DecimalPlace(), 5);
    EXPECT_EQ(c.ShortCutKey(), 3);
    EXPECT_EQ(c.FloatingPLConversionContract(), QString::fromLatin1("USDJPY\0\0\0\0", 10));
    EXPECT_EQ(c.FloatingPLConversionContractQuoteMethod(), QStringLiteral("3"));
    EXPECT_EQ(c.MinOrderPips(), 70000);
    EXPECT_EQ(c.MaxOrderPips(), -12);
    // Twenty bytes are written at 77, but only the first 10 are expected back.
    EXPECT_EQ(c.Ric(), QStringLiteral("EUR=RIC_CO"));
    EXPECT_EQ(c.Ubs(), QStringLiteral("EURUSD_UBS"));
    EXPECT_EQ(c.RawSpread(), 40);
    EXPECT_EQ(c.BidSpread(), 0.0002);
    EXPECT_EQ(c.AskSpread(), 0.0003);
    // 1.234566 sent, rounded to five decimals, is stored as 1.23457.
    EXPECT_EQ(c.ConvFactor(), 1.23457);
    EXPECT_EQ(c.ValDt(), QStringLiteral("2024-03-19"));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ContractMessagesTest, PaddingDoesNotChangeTheKeyAndTheFirstRecordWins)
{
    receiveContract(contractRecord(QByteArray("GBPUSD\0\0\0\0", 10)).data());
    receiveContract(contractRecord("GBPUSD    ").int32(50, 2).data());
    receiveContract(contractRecord("  GBPUSD  ").int32(50, 3).data());
    receiveContract(contractRecord(QByteArray(10, '\0')).data());

    // NUL, trailing-blank and leading-blank padding all give the key "GBPUSD". An all-NUL code is
    // still filed, under an empty key.
    EXPECT_EQ(g_ContractDict.Keys(), (QStringList {QStringLiteral("GBPUSD"), QString()}));
    // 5 is the first record's decimal place, so the later records with 2 and 3 did not replace it.
    EXPECT_EQ(filed(QStringLiteral("GBPUSD"))->DecimalPlace(), 5);
}

// The raw spread is 16-bit: a wider value fails the record and its contract is not filed,
// while the records after it are handled as usual.
TEST_F(ContractMessagesTest, ARawSpreadBeyondSixteenBitsFailsTheContract)
{
    const struct
    {
        // 32767 and -32768 are the ends of the signed 16-bit range; one step past either end fails
        // the record.
        qint32 spread;
        bool filed;
    } cases[]
        = {{32767, true}, {-32768, true}, {32768, false}, {-32769, false}, {std::numeric_limits<qint32>::min(), false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.spread);
        g_ContractDict.RemoveAll();
        boxes.clear();
        receiveContract(contractRecord("AUDUSD").int32(117, c.spread).data());
        // A good record right after the bad one shows that the failure stops only its own record.
        receiveContract(contractRecord("NZDUSD").data());
        ASSERT_EQ(filed(QStringLiteral("AUDUSD")) != nullptr, c.filed);
        if (c.filed) {
            EXPECT_EQ(filed(QStringLiteral("AUDUSD"))->RawSpread(), c.spread);
        }
        EXPECT_NE(filed(QStringLiteral("NZDUSD")), nullptr);
        // A failed record shows exactly one box, the one `dispatcherBox` builds for id 1572.
        EXPECT_EQ(boxes.texts(), c.filed ? QStringList() : QStringList {dispatcherBox(1572)});
    }
}

TEST_F(ContractMessagesTest, ConvFactorIsRoundedToFiveDecimals)
{
    const struct
    {
        double sent;
        double stored;
    } cases[] = {{1.234564, 1.23456}, {1.234566, 1.23457}, {0.125, 0.125}, {-2.000004, -2.0}, {0.0, 0.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sent);
        g_ContractDict.RemoveAll();
        receiveContract(contractRecord("USDCHF").real(137, c.sent).data());
        EXPECT_DOUBLE_EQ(filed(QStringLiteral("USDCHF"))->ConvFactor(), c.stored);
    }
}

// A record of any other length than its layout puts the stream out of step: the reader
// breaks the link and no handler sees it.
TEST_F(ContractMessagesTest, ARecordOfAnotherLengthBreaksTheLinkAndFilesNothing)
{
    const QByteArray whole = contractRecord("NZDUSD").data();
    // The four bodies are 0, 144, 154 and 200 bytes long, all different from the layout's 155.
    for (const QByteArray &body : {QByteArray(), whole.left(144), whole.left(154), whole + QByteArray(45, 'z')}) {
        SCOPED_TRACE(body.size());
        receive(MessageId::ContractInfoRecord, body);
    }
    EXPECT_EQ(takeLinkBreaks(), 4);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(g_ContractDict.Count(), 0);
    // After the four breaks, a body of the right length is filed as usual.
    receive(MessageId::ContractInfoRecord, whole);
    EXPECT_TRUE(g_ContractDict.Exists(QStringLiteral("NZDUSD")));
}

TEST_F(ContractMessagesTest, ParametersAreCutFromTheBytesThatAreThere)
{
    // A parameter body is 50 bytes: the name over bytes 0–29 and the value over 30–49. The name's
    // leading blank and the value's trailing blank are trimmed away.
    const QByteArray full = PackedBody(50).bytes(0, " DayEndTime").bytes(30, "0123456789ABCDEFGHI ").data();
    const struct
    {
        int size;
        const char *name;
        const char *value;
    } cases[] = {
        {0, "", ""},
        {30, "DayEndTime", ""},
        {40, "DayEndTime", "0123456789"},
        {50, "DayEndTime", "0123456789ABCDEFGHI"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        g_SystemInfoDict.RemoveAll();
        receiveParameter(full.left(c.size));
        EXPECT_EQ(g_SystemInfoDict.Keys(), QStringList {QString::fromLatin1(c.name)});
        EXPECT_EQ(g_SystemInfoDict.Item(QString::fromLatin1(c.name)), QString::fromLatin1(c.value));
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ContractMessagesTest, TheLastValueOfANameWinsAndNamesKeepTheirCase)
{
    const auto parameter
        = [](const char *name, const char *value) { return PackedBody(50).bytes(0, name).bytes(30, value).data(); };
    // "Stale" is gone after the list, so the list's begin message clears the dictionary before the
    // records arrive.
    g_SystemInfoDict.Set(QStringLiteral("Stale"), QStringLiteral("x"));
    receive(MessageId::SystemInfoListBegin);
    receive(MessageId::SystemInfoRecord, parameter("DayEndTime", "04:00"));
    receive(MessageId::SystemInfoRecord, parameter("dayendtime", "06:00"));
    receive(MessageId::SystemInfoRecord, parameter("DayEndTime", "05:00"));
    // Awaiting the list end makes its arrival move the download on, which asks for
    // `ActiveTradeRecoveryRequest`.
    DownloadChain::await(MessageId::SystemInfoListEnd);
    receive(MessageId::SystemInfoListEnd);

    // Names differing only in case are kept as separate keys.
    EXPECT_EQ(g_SystemInfoDict.Keys(), (QStringList {QStringLiteral("DayEndTime"), QStringLiteral("dayendtime")}));
    EXPECT_EQ(g_SystemInfoDict.Item(QStringLiteral("DayEndTime")), QStringLiteral("05:00"));
    EXPECT_EQ(takeRequests(), QStringList {QStringLiteral("ActiveTradeRecoveryRequest")});
}

TEST_F(ContractMessagesTest, AParameterNameMayHoldADoubleByteCharacter)
{
    const CodePageScope chinese(QStringLiteral("S"));
    receiveParameter(PackedBody(50).bytes(0, "\xD6\xD0Name").bytes(30, "1").data());
    // Under code page "S" the two leading bytes decode as one character, so the name is one
    // character followed by "Name".
    EXPECT_EQ(g_SystemInfoDict.Keys(), QStringList {QString::fromUtf8("\xE4\xB8\xAD") + QStringLiteral("Name")});
}

} // namespace
