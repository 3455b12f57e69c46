// Dealing against the local server: from the board's double-click through the quote to the
// trade in the trade blotter and the position in the open-position blotter.
#include "E2EHarness.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/CAction.h"
#include "blotters/frmViewAllOpenPos.h"
#include "blotters/frmViewTraders.h"
#include "core/Global.h"
#include "dealing/frmAddTrade.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/PlainLabel.h"

namespace {

constexpr int PositionLotsColumn = 6;

FlexGrid &trades()
{
    return *Forms().get<frmViewTraders>().gridViewTraders;
}

int tradeCount()
{
    return trades().Rows() - 2;
}

// The lots shown for a position, empty when the blotter has no row for it.
QString positionLots(const QString &reference)
{
    const FlexGrid &grid = *Forms().get<frmViewAllOpenPos>().gridViewAllOpenPos;
    for (int row = 1; row < grid.Rows() - 1; ++row) {
        if (cleanKey(grid.TextMatrix(row, frmViewAllOpenPos::ReferenceColumn)) == reference)
            return grid.TextMatrix(row, PositionLotsColumn);
    }
    return QString();
}

frmAddTrade *ticket()
{
    return Forms().find<frmAddTrade>();
}

class DealTicketE2ETest : public E2EHarness
{
protected:
    static void doubleClickBoardRow(int row)
    {
        FlexGrid &grid = *priceBoard();
        const QPoint pos = grid.visualRect(grid.model()->index(row - 1, 0)).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, pos);
        QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, pos);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, pos);
        QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, pos);
    }

    // Asks for a quote of `lots` on the open ticket and waits until `button` can deal.
    static bool quoteStands(const QString &lots, QPushButton *frmAddTrade::*button)
    {
        frmAddTrade *t = ticket();
        if (!t)
            return false;
        t->txtLots->setText(lots);
        t->btnRequest->click();
        return waitFor([t, button] { return ticket() == t && (t->*button)->isEnabled(); });
    }
};

TEST_F(DealTicketE2ETest, DealAtAnAutomaticAndADealersQuoteThenLiquidateThePosition)
{
    ASSERT_TRUE(startLive());
    const int tradesBefore = tradeCount();
    ASSERT_EQ(positionLots(QStringLiteral("60001")), QStringLiteral("2.0"));

    // Buy 1.5 EURUSD at the automatic quote: no sell position to match, so it opens one.
    doubleClickBoardRow(priceBoardRow(QStringLiteral("EURUSD")));
    ASSERT_NE(ticket(), nullptr);
    ASSERT_EQ(ticket()->l_Contract, QStringLiteral("EURUSD"));
    ASSERT_TRUE(quoteStands(QStringLiteral("1.5"), &frmAddTrade::btnAsk));
    EXPECT_EQ(ticket()->lblAsk->text(), priceBoardText(QStringLiteral("EURUSD"), BoardAskCol));
    ticket()->btnAsk->click();
    EXPECT_EQ(ticket(), nullptr);
    ASSERT_TRUE(waitFor([&] { return tradeCount() == tradesBefore + 1 && !positionLots("70001").isEmpty(); }));
    EXPECT_EQ(positionLots(QStringLiteral("70001")), QStringLiteral("1.5"));
    EXPECT_EQ(trades().TextMatrix(1, frmViewTraders::ExecutedLotsColumn), QStringLiteral("1.5"));

    // Sell 1 at a dealer's quote: unlocked, it closes part of the oldest buy position.
    sim.setQuoteAnswer(DealingSim::QuoteAnswer::DealerAccepts);
    sim.setDealerDelay(50);
    doubleClickBoardRow(priceBoardRow(QStringLiteral("EURUSD")));
    ASSERT_TRUE(quoteStands(QStringLiteral("1"), &frmAddTrade::btnBid));
    ticket()->btnBid->click();
    ASSERT_TRUE(waitFor([&] { return tradeCount() == tradesBefore + 2 && positionLots("60001") == "1.0"; }))
        << positionLots(QStringLiteral("60001")).toStdString();
    const auto deal = sim.requests(1535).last();
    EXPECT_EQ(deal.text(QStringLiteral("isLockTrade")), QStringLiteral("N"));
    EXPECT_EQ(deal.text(QStringLiteral("QuoteRef")), QString());
    EXPECT_EQ(sim.requests(11).size(), 1); // the dealer's quote is cancelled as the ticket closes

    // The open-position blotter liquidates the new position at an automatic quote.
    sim.setQuoteAnswer(DealingSim::QuoteAnswer::Automatic);
    CAction::Act_Click_PriceFeed(
        QStringLiteral("Y"), QStringLiteral("EURUSD"), 1.5, QStringLiteral("B"), QStringLiteral("70001"), false);
    ASSERT_TRUE(quoteStands(QStringLiteral("1.5"), &frmAddTrade::btnBid));
    ticket()->btnBid->click();
    EXPECT_TRUE(waitFor([] { return positionLots(QStringLiteral("70001")).isEmpty(); }));
    EXPECT_EQ(sim.requests(1535).last().text(QStringLiteral("RefNum")), QStringLiteral("70001"));
    EXPECT_EQ(positionLots(QStringLiteral("60001")), QStringLiteral("1.0"));
    EXPECT_EQ(boxes.count(), 0) << boxes.last().toStdString();
}

TEST_F(DealTicketE2ETest, ARefusedQuoteLeavesNothingToDealAt)
{
    ASSERT_TRUE(startLive());
    sim.setQuoteAnswer(DealingSim::QuoteAnswer::DealerRefuses);
    sim.setDealerDelay(0);
    doubleClickBoardRow(priceBoardRow(QStringLiteral("USDJPY")));
    ASSERT_NE(ticket(), nullptr);
    ticket()->txtLots->setText(QStringLiteral("1"));
    ticket()->btnRequest->click();
    ASSERT_TRUE(waitFor([] { return ticket()->btnRequest->isEnabled(); }));
    EXPECT_FALSE(ticket()->btnBid->isEnabled());
    EXPECT_EQ(ticket()->lblMessage->text(), G_ReturnWords(QStringLiteral("A172")));
    EXPECT_EQ(boxes.count(), 0);
}

} // namespace
