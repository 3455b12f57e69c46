/*
 * Drives frmViewOrderApproval over the shared approval store g_OrderApproval. The tests fill the
 * store, call fillDataToOrderApprovalGrid and read the grid's cells; the last one checks the
 * window's size, its close button and its saved position. The fixture points the program folder at
 * a temporary directory, seeds the word dictionary with the headings and two words, and fixes the
 * clock. It resets the store before and after each test and restores the previous folder. Forms
 * come from a scoped registry, and view() loads the window when it is not loaded.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTemporaryDir>

#include "blotters/OrderApprovalObj.h"
#include "blotters/StructOrdAppReq.h"
#include "blotters/frmViewOrderApproval.h"
#include "core/Global.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/ProgramFolder.h"
#include "platform/Twips.h"
#include "support/FixedClock.h"
#include "support/MsgBoxRecorder.h"
#include "support/StoreReset.h"

namespace {

// Only number, action and expiry vary; contract, rate 1.0831, lot 2, side B, status, type and
// expiry mode stay fixed.
StructOrdAppReq request(qint32 number, const QString &action, const QDateTime &expiry)
{
    StructOrdAppReq req;
    req.setOrderApprovalNo(number);
    req.setContractCode(QStringLiteral("EURUSD"));
    req.setActionType(action);
    req.setRate(1.0831);
    req.setLot(2);
    req.setBuySell(QStringLiteral("B"));
    req.setOrderStatus(QStringLiteral("Approving"));
    req.setOrderType(QStringLiteral("Stop"));
    req.setExpiryMode(QStringLiteral("G"));
    req.setExpiryDate(expiry);
    return req;
}

QStringList rowTexts(const FlexGrid &grid, int row)
{
    QStringList texts;
    // Reads every column of one row, including heading row 0.
    for (int col = 0; col < grid.Cols(); ++col)
        texts << grid.TextMatrix(row, col);
    return texts;
}

// The view over its own settings folder, so its geometry never lands in the shipped one.
class OrderApprovalViewTest : public ::testing::Test
{
protected:
    OrderApprovalViewTest()
        : savedFolder(ProgramFolder::override())
    {
        resetStoreForTests();
        ProgramFolder::setOverride(folder.path());
        // Ten headings, one per column the grid shows; C086 supplies the word shown for side B.
        g_WordDict.Add(QStringLiteral("A001"),
            QStringLiteral("No,Contract,Action,Price,Lots,Side,Status,Type,Expiry,Expiry Date"));
        g_WordDict.Add(QStringLiteral("A002"), QStringLiteral("Add"));
        g_WordDict.Add(QStringLiteral("C086"), QStringLiteral("Buy"));
    }
    ~OrderApprovalViewTest() override
    {
        ProgramFolder::setOverride(savedFolder);
        resetStoreForTests();
    }

    frmViewOrderApproval &view() { return forms.registry().get<frmViewOrderApproval>(); }

    QString savedFolder;
    QTemporaryDir folder;
    FixedClock clock {QDateTime(QDate(2024, 3, 15), QTime(9, 41, 7))};
    MsgBoxRecorder boxes;
    ScopedForms forms;
};

} // namespace

TEST_F(OrderApprovalViewTest, ListsTheStoreHighestApprovalNumberFirstInWords)
{
    g_OrderApproval.initOrderApprovalRecordSet();
    const QDateTime midnight(QDate(2024, 3, 20), QTime(0, 0));
    g_OrderApproval.updateOrderApproval(request(5, QStringLiteral("Add"), midnight));
    // 3600 * 17 + 30 = 61230 seconds after midnight, which the grid shows as 17:00:30.
    g_OrderApproval.updateOrderApproval(request(12, QStringLiteral("Modify"), midnight.addSecs(3600 * 17 + 30)));
    g_OrderApproval.updateOrderApproval(request(7, QStringLiteral("Add"), midnight));

    frmViewOrderApproval &window = view();
    EXPECT_EQ(window.grdOrderApproval->Rows(), 2); // the load fills nothing
    window.fillDataToOrderApprovalGrid();
    const FlexGrid &grid = *window.grdOrderApproval;
    ASSERT_EQ(grid.Rows(), 4); // no blank last row
    EXPECT_EQ(rowTexts(grid, 0).first(), QStringLiteral("No"));
    EXPECT_EQ(grid.ColWidth(9), 1350);
    // Rows run from the highest approval number down: 12, 7, 5. The Status, Type and Expiry cells
    // show S156, S160 and S162, keys the fixture never adds to the dictionary.
    EXPECT_EQ(rowTexts(grid, 1),
        (QStringList {"12", "EURUSD", "Modify", "1.0831", "2", "Buy", "S156", "S160", "S162", "20/Mar/2024 17:00:30"}));
    EXPECT_EQ(grid.TextMatrix(2, 0), QStringLiteral("7"));
    EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("Add"));
    EXPECT_EQ(grid.TextMatrix(2, 9), QStringLiteral("20/Mar/2024")); // midnight shows the date alone
    EXPECT_EQ(grid.TextMatrix(3, 0), QStringLiteral("5"));
    EXPECT_TRUE(grid.Redraw());

    // Emptied, the store leaves the headings and blanks the rows of the earlier fill.
    g_OrderApproval.cleanRecordset();
    window.fillDataToOrderApprovalGrid();
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(0, 1), QStringLiteral("Contract"));
    // The row count stays at 4 from the earlier fill, and each of the ten cells is emptied.
    EXPECT_EQ(rowTexts(grid, 1), QStringList(10, QString()));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(OrderApprovalViewTest, FewerHeadingsThanFieldsWriteOnlyTheColumnsThereAre)
{
    g_WordDict.RemoveAll(); // "A001" lacking: one heading, "A001" itself
    g_OrderApproval.initOrderApprovalRecordSet();
    g_OrderApproval.updateOrderApproval(request(3, QStringLiteral("Add"), QDateTime(QDate(2024, 3, 20), QTime())));
    frmViewOrderApproval &window = view();
    window.fillDataToOrderApprovalGrid();
    // With one heading the grid gets one column, so only each row's approval number is written.
    EXPECT_EQ(window.grdOrderApproval->Cols(), 1);
    EXPECT_EQ(rowTexts(*window.grdOrderApproval, 0), QStringList {QStringLiteral("A001")});
    EXPECT_EQ(rowTexts(*window.grdOrderApproval, 1), QStringList {QStringLiteral("3")});

    // A store never set up shows the headings only.
    resetStoreForTests();
    // The reset store has no record set, yet the fill still writes the heading and shows no
    // message box.
    window.fillDataToOrderApprovalGrid();
    EXPECT_EQ(window.grdOrderApproval->TextMatrix(0, 0), QStringLiteral("A001"));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(OrderApprovalViewTest, WindowKeepsItsPlaceFollowsItsHeightAndCloseHides)
{
    forms.registry().show<frmViewOrderApproval>();
    frmViewOrderApproval &window = view();
    // G115 and A045 are not in the dictionary, so the caption and the button text show the keys
    // themselves.
    EXPECT_EQ(window.Caption(), QStringLiteral("G115"));
    EXPECT_EQ(window.btnClose->text(), QStringLiteral("A045"));
    // With the fresh settings folder the window opens at top 7000.
    EXPECT_EQ(window.Top(), 7000);
    EXPECT_EQ(window.grdOrderApproval->height(), Twips::toPixels(3000 - 850));

    const int gridWidth = window.grdOrderApproval->width();
    // 800 is below the 850 twips taken off for the grid, so the grid keeps its earlier height.
    window.setHeight(800);
    window.setWidth(9000);
    EXPECT_EQ(window.grdOrderApproval->height(), Twips::toPixels(3000 - 850)); // too low: kept
    EXPECT_EQ(window.grdOrderApproval->width(), gridWidth); // widths never follow

    window.btnClose->click();
    EXPECT_FALSE(window.Visible());
    EXPECT_TRUE(forms.registry().isLoaded<frmViewOrderApproval>());

    window.setTop(1500);
    forms.registry().unload<frmViewOrderApproval>();
    EXPECT_EQ(view().Top(), 1500); // written at unload, read at the next load
    EXPECT_EQ(boxes.count(), 0);
}
