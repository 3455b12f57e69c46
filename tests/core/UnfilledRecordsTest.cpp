// The four record types that no message fills: their members as laid out, and their sizes.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "core/CBroadcastMessage.h"
#include "core/CClientListRecord.h"
#include "core/CPriceWarningMessage.h"
#include "core/CTradeProcessingDecision.h"
#include "core/CoreTestSupport.h"
#include "platform/NaiveDateTime.h"

namespace {

// Describes one text member of a record: its name for the failure trace, its fixed width, and its
// getter and setter. Member pointers bind the getter and setter, so one check runs over any record
// type.
template<typename Record> struct TextMember
{
    const char *name;
    int width;
    std::function<QString(const Record &)> get;
    std::function<void(Record &, const QString &)> set;
};

// A fresh member holds NULs; a set one is cut or blank-filled to its width, NULs kept in place.
template<typename Record> void checkTextMembers(const std::vector<TextMember<Record>> &members)
{
    for (const TextMember<Record> &m : members) {
        SCOPED_TRACE(m.name);
        Record record;
        EXPECT_EQ(m.get(record), nuls(m.width));
        // Three characters over the width are cut back to width x's.
        m.set(record, QString(m.width + 3, QLatin1Char('x')));
        EXPECT_EQ(m.get(record), QString(m.width, QLatin1Char('x')));
        m.set(record, QStringLiteral("A") + nuls(1));
        // For width 1 the expected value is just "A"; for width 10 it is "A", one NUL and 8
        // blanks, with the NUL kept where it was set.
        EXPECT_EQ(m.get(record), (QStringLiteral("A") + nuls(1) + QString(m.width, QLatin1Char(' '))).left(m.width));
        m.set(record, QString());
        EXPECT_EQ(m.get(record), QString(m.width, QLatin1Char(' ')));
    }
}

// The most negative 32-bit value, -2147483648, checks that numeric members keep the full 32-bit
// range.
constexpr qint32 lowestLong = std::numeric_limits<qint32>::min();

} // namespace

TEST(UnfilledRecords, ClientListRecord)
{
    using R = CClientListRecord;
    checkTextMembers<R>({
        {"ClientCode", 10, &R::ClientCode, &R::setClientCode},
        {"ClientName", 20, &R::ClientName, &R::setClientName},
        {"ClientPwd", 10, &R::ClientPwd, &R::setClientPwd},
    });
    // 10 + 20 + 10 = 40, the sum of the three text widths.
    EXPECT_EQ(R().Size(), 40);
}

TEST(UnfilledRecords, BroadcastMessage)
{
    using R = CBroadcastMessage;
    checkTextMembers<R>({
        {"MsgTitle", 100, &R::MsgTitle, &R::setMsgTitle},
        {"MsgBody", 300, &R::MsgBody, &R::setMsgBody},
        {"MsgType", 1, &R::MsgType, &R::setMsgType},
        {"MsgAudience", 1, &R::MsgAudience, &R::setMsgAudience},
    });
    R message;
    EXPECT_EQ(message.MsgID(), 0);
    // A new date member holds the OLE epoch, 1899-12-30 at midnight.
    EXPECT_EQ(message.MsgDate(), NaiveDateTime::of(QDate(1899, 12, 30)));
    message.setMsgID(lowestLong);
    const QDateTime sent = NaiveDateTime::of(QDate(2024, 3, 15), QTime(9, 41, 7));
    message.setMsgDate(sent);
    EXPECT_EQ(message.MsgID(), lowestLong);
    EXPECT_EQ(message.MsgDate(), sent);
    // The text members make 100 + 300 + 1 + 1 = 402, and MsgID and MsgDate add 12, giving 414.
    EXPECT_EQ(message.Size(), 414);
}

TEST(UnfilledRecords, PriceWarningMessage)
{
    using R = CPriceWarningMessage;
    checkTextMembers<R>({
        {"ContractFx", 10, &R::ContractFx, &R::setContractFx},
        {"WarningMessage", 100, &R::WarningMessage, &R::setWarningMessage},
    });
    R warning;
    EXPECT_EQ(warning.WarningDisplayInterval(), 0);
    warning.setWarningDisplayInterval(lowestLong);
    EXPECT_EQ(warning.WarningDisplayInterval(), lowestLong);
    // 10 + 100 of text plus 4 for the interval gives 114.
    EXPECT_EQ(warning.Size(), 114);
}

TEST(UnfilledRecords, TradeProcessingDecision)
{
    using R = CTradeProcessingDecision;
    checkTextMembers<R>({
        {"DecidedAction", 1, &R::DecidedAction, &R::setDecidedAction},
        {"Remarks", 100, &R::Remarks, &R::setRemarks},
    });
    R decision;
    EXPECT_EQ(decision.TradeNum(), 0);
    EXPECT_EQ(decision.Lots(), 0.0);
    decision.setTradeNum(lowestLong);
    decision.setLots(-1234.56789);
    EXPECT_EQ(decision.TradeNum(), lowestLong);
    EXPECT_EQ(decision.Lots(), -1234.56789);
    decision.setRemarks(QStringLiteral("counted nowhere"));
    // 13 is DecidedAction's 1 plus 12 for TradeNum and Lots; Remarks adds nothing even when set.
    EXPECT_EQ(decision.Size(), 13) << "the remarks are not counted";
}
