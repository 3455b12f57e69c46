/*
 * Runs each of the eight CAction word procedures over a table of inputs and the text each should
 * show. Every case goes through the procedure's lookup and is compared exactly, and a failure
 * prints the procedure and the input. The fixture resets the store around each test and sets two
 * word-table entries, so the expected results mix real words with raw codes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/CAction.h"
#include "core/Global.h"
#include "support/StoreReset.h"

namespace {

using Lookup = std::function<QString(const QString &)>;

// One procedure under test. The name is used only in the failure message, and the lookup is called
// once per case.
struct Table
{
    const char *procedure;
    // The procedure is taken by address into a function of one QString, so each Act_ procedure
    // used here must be a static member with that signature.
    Lookup lookup;
    QList<std::pair<QString, QString>> cases; // text -> shown
};

class StatusWordsTest : public ::testing::Test
{
protected:
    // The store is reset in both the constructor and the destructor, so no test sees words or
    // records left by another.
    StatusWordsTest()
    {
        resetStoreForTests();
        // A few real words; a code the word table lacks is shown as the code itself.
        g_WordDict.Set(QStringLiteral("S155"), QStringLiteral("Executed"));
        // S148 is what turns the order status "Pending" into "Pending order". A code that is not
        // set here, such as S149, comes back as the code itself.
        g_WordDict.Set(QStringLiteral("S148"), QStringLiteral("Pending order"));
    }
    ~StatusWordsTest() override { resetStoreForTests(); }
};

TEST_F(StatusWordsTest, EachProcedureWordsItsTableAndPassesAnythingElseThrough)
{
    // Lower-case, trailing-blank and unlisted inputs expect the input back unchanged, so matching
    // is exact and case-sensitive and nothing is trimmed. The same text can differ per procedure:
    // "O" gives A118 as an order type but passes through as an order status.
    const Table tables[] = {
        {"Act_MatchingTradeStatus_Trade", &CAction::Act_MatchingTradeStatus_Trade,
            {{"Executed", "Executed"}, {"Approving", "S156"}, {"Pending", "S157"}, {"Rejected", "S158"},
                {"Cancelled", "S150"}, {"executed", "executed"}, {"Executed ", "Executed "}, {"", ""}}},
        {"Act_MatchingTradeType_Trade", &CAction::Act_MatchingTradeType_Trade,
            {{"Accepted Order", "S164"}, {"Trader Entered", "S165"}, {"Direct Dealing", "S166"}, {"Direct", "Direct"}}},
        {"Act_MatchingOrderType_Order", &CAction::Act_MatchingOrderType_Order,
            {{"L", "S159"}, {"Limit", "S159"}, {"S", "S160"}, {"Stop", "S160"}, {"O", "A118"}, {"limit", "limit"},
                {"Limit ", "Limit "}}},
        {"Act_MatchingOrderStatus_Order", &CAction::Act_MatchingOrderStatus_Order,
            {{"Pending", "Pending order"}, {"Accepted", "S149"}, {"Placed", "S153"}, {"Cancelled", "S150"},
                {"Expired", "S151"}, {"Reject", "S152"}, {"Rejected", "S158"}, {"Waiting", "S154"},
                {"Approving", "S156"}, {"Approved", "A005"}, {"O", "O"}, {"Executed", "Executed"}}},
        {"Act_MatchingOrderExpiryMode_Order", &CAction::Act_MatchingOrderExpiryMode_Order,
            {{"D", "S161"}, {"G", "S162"}, {"C", "S163"}, {"U", "S219"}, {"d", "d"}}},
        {"Act_MatchingAction_OrderApproval", &CAction::Act_MatchingAction_OrderApproval,
            {{"Add", "A002"}, {"Cancel", "A003"}, {"Accept", "A004"}, {"add", "add"}}},
        {"Act_MatchingBuySell_OrderApproval", &CAction::Act_MatchingBuySell_OrderApproval,
            {{"B", "C086"}, {"S", "C087"}, {"Buy", "Buy"}}},
        {"Act_MatchingIsLock_Both", &CAction::Act_MatchingIsLock_Both, {{"Y", "S167"}, {"N", "S168"}, {"y", "y"}}},
    };
    // Every case of every table is checked, so one run reports all mismatches instead of stopping
    // at the first.
    for (const Table &table : tables) {
        for (const auto &[text, shown] : table.cases)
            EXPECT_EQ(table.lookup(text), shown) << table.procedure << " '" << text.toStdString() << "'";
    }
}

} // namespace
