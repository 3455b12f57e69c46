/*
 * Tests G_SearchGrid_All, which looks up a whole number in column 0 of a grid's data rows, and
 * SetCloseButtonEnabled, which greys out or restores a window's close button. Grids are filled
 * like a blotter, with a heading row and an empty last row, and neither of those rows is searched.
 */
#include <gtest/gtest.h>

#include "core/Global.h"
#include "core/modCloseBtn.h"
#include "platform/FlexGrid.h"
#include "platform/Form.h"
#include "support/FixedClock.h"
#include "support/MsgBoxRecorder.h"

namespace {

// A blotter-like grid: heading row 0, data rows, and the empty last row.
void fill(FlexGrid &grid, const QStringList &firstColumn)
{
    grid.setCols(2);
    // Rows are the heading, the data and the empty last row, so three values give five rows.
    grid.setRows(int(firstColumn.size()) + 2);
    grid.setTextMatrix(0, 0, QStringLiteral("Trade No."));
    for (int row = 1; row <= firstColumn.size(); ++row)
        grid.setTextMatrix(row, 0, firstColumn[row - 1]);
}

} // namespace

TEST(SearchGrid, FindsDataRowsOnlyAndTrapsNonNumbers)
{
    FixedClock clock(QDateTime(QDate(2026, 1, 1), QTime(12, 0, 0)));
    MsgBoxRecorder boxes;
    FlexGrid grid;
    fill(grid, {QStringLiteral("101"), QStringLiteral(" 202 "), QStringLiteral("-3")});
    // The result is the row number and 0 means not found; blanks around a cell's number don't
    // prevent a match.
    EXPECT_EQ(G_SearchGrid_All(101, grid), 1);
    EXPECT_EQ(G_SearchGrid_All(202, grid), 2);
    EXPECT_EQ(G_SearchGrid_All(-3, grid), 3);
    EXPECT_EQ(G_SearchGrid_All(404, grid), 0);
    // Row 4 is the last of the five rows.
    grid.setTextMatrix(4, 0, QStringLiteral("404")); // the last row is never read
    EXPECT_EQ(G_SearchGrid_All(404, grid), 0);
    EXPECT_EQ(boxes.count(), 0);

    FlexGrid empty;
    // Two rows means only the heading and the last row, so there is nothing to search.
    empty.setRows(2);
    empty.setTextMatrix(1, 0, QStringLiteral("x"));
    EXPECT_EQ(G_SearchGrid_All(1, empty), 0);
    EXPECT_EQ(boxes.count(), 0);

    fill(grid, {QStringLiteral("7"), QStringLiteral("12.5"), QStringLiteral("9")});
    // The non-whole cell "12.5" makes the search give up with 0 and one error box, so the 9 in row
    // 3 is never found.
    EXPECT_EQ(G_SearchGrid_All(9, grid), 0);
    EXPECT_EQ(boxes.texts(),
        QStringList({QStringLiteral("Error Detected: Modules = Global, Sub = G_SearchGrid_All()  12:00:00")}));
}

TEST(CloseButton, GreyedOnceAndRestored)
{
    Form window(QStringLiteral("frmViewTraders"), Form::Hosting::TopLevel);
    // A null window gives -1; disabling twice keeps the button greyed and still returns 0.
    EXPECT_EQ(SetCloseButtonEnabled(nullptr, false), -1);
    EXPECT_EQ(SetCloseButtonEnabled(&window, false), 0);
    EXPECT_FALSE(window.isCloseButtonEnabled());
    EXPECT_EQ(SetCloseButtonEnabled(&window, false), 0);
    EXPECT_FALSE(window.isCloseButtonEnabled());
    EXPECT_EQ(SetCloseButtonEnabled(&window, true), 0);
    EXPECT_TRUE(window.isCloseButtonEnabled());
}
