/*
 * Tests FlexGrid, a grid of text cells addressed by grid row and column, where row 0 is the
 * heading row shown in the horizontal header, so grid row r is model row r - 1 while FixedRows is
 * 1. Writes and styles act through TextMatrix or the current cell set by setRow and setCol;
 * changes are collected and told to the view once per frame by a single-shot timer held by the
 * cell model, which flushChanges fires at once and Redraw false holds back. Number cells format
 * lazily, mouse events report the cell under the pointer, and the delegate lays a picture beside
 * its text.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "platform/FlexGrid.h"
#include "platform/FlexGridDelegate.h"
#include "platform/Form.h"
#include "platform/RuntimeError.h"
#include "support/FixedClock.h"
#include "support/MsgBoxRecorder.h"

namespace {

// Collects column 0 of every grid row, the heading row 0 included.
QStringList column0(const FlexGrid &grid)
{
    QStringList texts;
    for (int row = 0; row < grid.Rows(); ++row)
        texts.append(grid.TextMatrix(row, 0));
    return texts;
}

// Any non-null picture will do; the tests only check whether a cell has one.
QPixmap solid(const QColor &color)
{
    QPixmap picture(15, 17);
    picture.fill(color);
    return picture;
}

// A grid as the blotters and the price board lay it out: one heading row, no fixed column.
class FlexGridTest : public ::testing::Test
{
protected:
    FlexGridTest()
    {
        grid.setObjectName(QStringLiteral("gridViewTraders"));
        grid.setCols(4);
        grid.setFixedCols(0);
        for (int col = 0; col < grid.Cols(); ++col)
            grid.setTextMatrix(0, col, QStringLiteral("H%1").arg(col));
        // Flushing here starts each test with no pending change and the frame timer idle.
        grid.flushChanges();
    }

    FlexGrid grid;
};

} // namespace

TEST_F(FlexGridTest, RowZeroIsTheHeadingRowShownByTheHeader)
{
    // No setRows was called, so the grid has its heading row and one blank row.
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.TextMatrix(0, 2), QStringLiteral("H2"));
    const QAbstractItemModel *model = grid.model();
    EXPECT_EQ(model->rowCount(), 1); // the heading stays above the scrolling rows
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("H2"));
    EXPECT_TRUE(grid.horizontalHeader()->isVisibleTo(&grid));

    // Heading cells are styled through the current cell like any other.
    grid.setRow(0);
    grid.setCol(1);
    // With row 0 current, cell styles land on the header section rather than on a model cell.
    grid.setCellFontBold(true);
    grid.setCellAlignment(FlexAlignment::CenterCenter);
    EXPECT_TRUE(model->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
    EXPECT_TRUE(model->headerData(1, Qt::Horizontal, Qt::BackgroundRole).value<QColor>().isValid()); // grey

    // With no fixed row the heading becomes model row 0 and the model grows to two rows.
    grid.setFixedRows(0);
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->index(0, 2).data().toString(), QStringLiteral("H2"));
}

TEST_F(FlexGridTest, AddItemAndRemoveItemAtIndices)
{
    // Newest on top at row 1; the blank row stays last.
    grid.AddItem(QStringLiteral("101\tEURUSD\t1.5"), 1);
    grid.AddItem(QStringLiteral("102\tUSDJPY"), 1);
    grid.AddItem(QStringLiteral("tail\ta\tb\tc\textra beyond the columns"));
    EXPECT_EQ(column0(grid),
        (QStringList {
            QStringLiteral("H0"), QStringLiteral("102"), QStringLiteral("101"), QString(), QStringLiteral("tail")}));
    EXPECT_EQ(grid.TextMatrix(2, 1), QStringLiteral("EURUSD"));
    EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("1.5"));
    EXPECT_EQ(grid.TextMatrix(1, 2), QString());
    EXPECT_EQ(grid.TextMatrix(4, 3), QStringLiteral("c"));
    EXPECT_EQ(grid.model()->rowCount(), 4);

    // Row 4 goes first so that row 1 still means 102; removing row 1 first would move tail to row
    // 3.
    grid.RemoveItem(4);
    grid.RemoveItem(1);
    EXPECT_EQ(column0(grid), (QStringList {QStringLiteral("H0"), QStringLiteral("101"), QString()}));

    // Emptying a blotter grid: remove row 1 while there are three rows or more.
    while (grid.Rows() >= 3)
        grid.RemoveItem(1);
    EXPECT_EQ(column0(grid), (QStringList {QStringLiteral("H0"), QString()}));

    struct Bad
    {
        const char *what;
        std::function<void()> call;
    };
    // With two rows, each call addresses a row or column outside the grid, the heading row, or a
    // row count below FixedRows, and must throw InvalidArgument.
    const Bad bad[] = {
        {"AddItem past the end", [&] { grid.AddItem(QStringLiteral("x"), 3); }},
        {"RemoveItem of the heading", [&] { grid.RemoveItem(0); }},
        {"RemoveItem past the end", [&] { grid.RemoveItem(2); }},
        {"TextMatrix row past the end", [&] { grid.TextMatrix(2, 0); }},
        {"TextMatrix negative column", [&] { grid.setTextMatrix(1, -1, QStringLiteral("x")); }},
        {"Row past the end", [&] { grid.setRow(2); }},
        {"Rows below the fixed rows", [&] { grid.setRows(0); }},
    };
    for (const Bad &b : bad) {
        try {
            b.call();
            ADD_FAILURE() << b.what << ": no error";
        } catch (const RuntimeError &error) {
            EXPECT_EQ(error.kind(), RuntimeError::Kind::InvalidArgument) << b.what;
        }
    }
    // The failing calls left the grid unchanged.
    EXPECT_EQ(grid.Rows(), 2);
}

TEST_F(FlexGridTest, TextStopsAtItsFirstNul)
{
    grid.setTextMatrix(1, 0, QStringLiteral("EURUSD") + QString(4, QChar(u'\0')) + QStringLiteral("junk"));
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("EURUSD"));
    // The tab after the NUL still splits the fields, so only the first field is cut: column 0
    // reads AB and column 1 reads D.
    grid.AddItem(QStringLiteral("AB") + QChar(u'\0') + QStringLiteral("C\tD"), 1);
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("AB"));
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("D"));
    grid.setRow(1);
    grid.setCol(2);
    // A leading NUL leaves nothing before it, so the current cell reads empty.
    grid.setText(QString(QChar(u'\0')) + QStringLiteral("hidden"));
    EXPECT_EQ(grid.Text(), QString());
}

// A Latin-1 text is written as its QString would be, and never into a text someone holds.
TEST_F(FlexGridTest, ALatin1TextIsWrittenAsItsStringWouldBe)
{
    // The frame timer is the cell model's QTimer child; while it is active a change is waiting to
    // be told.
    QTimer *frame = grid.cellModel()->findChild<QTimer *>();
    ASSERT_NE(frame, nullptr);
    const char written[] = {'1', ',', '2', '3', '4', '.', '5', '0', '\0', 'x'};
    // sizeof passes all ten chars; the text stops at the NUL, leaving eight characters.
    grid.setTextMatrix(1, 3, QLatin1StringView(written, sizeof written));
    EXPECT_EQ(grid.TextMatrix(1, 3), QStringLiteral("1,234.50"));
    EXPECT_TRUE(frame->isActive());
    grid.flushChanges();

    grid.setTextMatrix(1, 3, QLatin1StringView("1,234.50"));
    EXPECT_FALSE(frame->isActive()) << "the same text is no change";

    // This copy must keep its text through the four writes below to the same cell.
    const QString held = grid.TextMatrix(1, 3);
    for (const char *text : {"-1,234.50", "9.00", "", "12,345,678.00"}) {
        grid.setTextMatrix(1, 3, QLatin1StringView(text));
        EXPECT_EQ(grid.TextMatrix(1, 3), QString::fromLatin1(text));
        EXPECT_TRUE(frame->isActive());
        grid.flushChanges();
    }
    EXPECT_EQ(held, QStringLiteral("1,234.50"));
}

TEST_F(FlexGridTest, CellStylesApplyToTheCurrentCellOnly)
{
    // Four rows: the heading plus rows 1 to 3.
    grid.setRows(4);
    grid.setRow(2);
    grid.setCol(1);
    // Every cell setter targets the current cell, here grid row 2, column 1.
    grid.setCellForeColor(QColor(0, 128, 0));
    grid.setCellBackColor(QColor(255, 128, 0));
    grid.setCellFontBold(true);
    grid.setCellFontSize(10);
    grid.setCellAlignment(FlexAlignment::CenterCenter);
    grid.setCellPicture(solid(Qt::green));

    EXPECT_EQ(grid.CellForeColor(), QColor(0, 128, 0));
    EXPECT_EQ(grid.CellBackColor(), QColor(255, 128, 0));
    EXPECT_TRUE(grid.CellFontBold());
    EXPECT_DOUBLE_EQ(grid.CellFontSize(), 10);
    EXPECT_EQ(grid.CellAlignment(), FlexAlignment::CenterCenter);
    EXPECT_FALSE(grid.CellPicture().isNull());

    // Grid row 2 is model row 1 because the heading lives in the header.
    const QModelIndex styled = grid.model()->index(2 - 1, 1);
    EXPECT_EQ(styled.data(Qt::ForegroundRole).value<QColor>(), QColor(0, 128, 0));
    EXPECT_EQ(styled.data(Qt::BackgroundRole).value<QColor>(), QColor(255, 128, 0));
    EXPECT_TRUE(styled.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_DOUBLE_EQ(styled.data(Qt::FontRole).value<QFont>().pointSizeF(), 10);

    // Neighbours keep the defaults.
    for (const auto &[row, col] : {std::pair {1, 1}, {3, 1}, {2, 0}, {2, 2}}) {
        // The cells above, below, left and right of the styled one read back as unset.
        grid.setRow(row);
        grid.setCol(col);
        EXPECT_FALSE(grid.CellForeColor().isValid()) << row << "," << col;
        EXPECT_FALSE(grid.CellFontBold());
        EXPECT_TRUE(grid.CellPicture().isNull());
        EXPECT_EQ(grid.CellAlignment(), FlexAlignment::General);
    }

    // Counting the cells of a column that carry a picture, as the ticked rows are counted.
    int withPicture = 0;
    // Cell properties read only the current cell, so the count moves the current cell down column
    // 1, starting at row 1 since row 0 is the heading.
    for (int row = 1; row < grid.Rows(); ++row) {
        grid.setRow(row);
        grid.setCol(1);
        withPicture += grid.CellPicture().isNull() ? 0 : 1;
    }
    EXPECT_EQ(withPicture, 1);
    grid.setRow(2);
    // A null pixmap removes the cell's picture.
    grid.setCellPicture(QPixmap());
    EXPECT_TRUE(grid.CellPicture().isNull());

    // General alignment: text to the left, numbers to the right; a column's alignment applies
    // to cells without their own.
    grid.setTextMatrix(3, 2, QStringLiteral("1.2345"));
    grid.setTextMatrix(3, 3, QStringLiteral("EURUSD"));
    const auto alignment = [&](int row, int col) {
        return grid.model()->index(row - 1, col).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    };
    EXPECT_EQ(alignment(3, 2) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(alignment(3, 3) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    grid.setTextMatrix(3, 2, QStringLiteral("-1,000,000.25"));
    EXPECT_EQ(alignment(3, 2) & Qt::AlignHorizontal_Mask, Qt::AlignRight) << "a grouped amount is a number";
    // Cell (3,3) has no alignment of its own, so the column's CenterCenter applies to it in full.
    grid.setColAlignment(3, FlexAlignment::CenterCenter);
    EXPECT_EQ(alignment(3, 3), Qt::AlignCenter);
    EXPECT_EQ(grid.ColAlignment(3), FlexAlignment::CenterCenter);

    // Clear empties texts and formats; the shape stays.
    grid.Clear();
    // Clear keeps all four rows and empties the heading texts too.
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(0, 0), QString());
    grid.setRow(2);
    grid.setCol(1);
    EXPECT_FALSE(grid.CellForeColor().isValid());
}

TEST_F(FlexGridTest, ColumnWidthsInTwipsAndZeroHides)
{
    // Widths are in twips, 15 to a pixel with rounding: 950 twips is 63.33, shown as 63 pixels;
    // 2010 is 134.
    const int widths[] = {900, 950, 240, 2010};
    for (int col = 0; col < 4; ++col)
        grid.setColWidth(col, widths[col]);
    for (int col = 0; col < 4; ++col) {
        EXPECT_EQ(grid.ColWidth(col), widths[col]);
        EXPECT_EQ(grid.columnWidth(col), qRound(widths[col] / 15.0));
    }

    // Width 0 hides the column and reads back as 0; setting a width again shows it.
    grid.setColWidth(2, 0);
    EXPECT_TRUE(grid.isColumnHidden(2));
    EXPECT_EQ(grid.ColWidth(2), 0);
    grid.setTextMatrix(1, 2, QStringLiteral("1.2999")); // a hidden column's cells are still written
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("1.2999"));

    grid.setColWidth(2, 900);
    EXPECT_FALSE(grid.isColumnHidden(2));
    EXPECT_EQ(grid.ColWidth(2), 900);
}

TEST_F(FlexGridTest, ABurstOfWritesIsToldOncePerDirtyRowSpan)
{
    grid.setRows(30);
    QTimer *frame = grid.cellModel()->findChild<QTimer *>();
    ASSERT_NE(frame, nullptr);
    QSignalSpy changed(grid.model(), &QAbstractItemModel::dataChanged);
    QSignalSpy headings(grid.model(), &QAbstractItemModel::headerDataChanged);

    // 1,000 ticks over rows 3..7 (columns 1..2) and rows 20..21 (columns 0..3).
    for (int i = 0; i < 1000; ++i) {
        // In this branch i % 4 is always 3, so rows 20 and 21 get column 3; the later write at row
        // 21, column 0 widens that span to columns 0 to 3. The other branch writes rows 3 to 7 in
        // columns 1 and 2 and recolours column 2.
        if (i % 4 == 3) {
            grid.setTextMatrix(20 + (i / 4) % 2, i % 4, QString::number(i));
        } else {
            grid.setTextMatrix(3 + i % 5, 1 + i % 2, QString::number(i));
            grid.setRow(3 + i % 5);
            grid.setCol(2);
            grid.setCellForeColor(i % 2 ? Qt::red : Qt::darkGreen);
        }
    }
    grid.setTextMatrix(21, 0, QStringLiteral("x"));
    // A write to the heading row is told through headerDataChanged, not dataChanged.
    grid.setTextMatrix(0, 1, QStringLiteral("Bid"));
    EXPECT_EQ(changed.count(), 0); // nothing told before the frame
    EXPECT_TRUE(frame->isActive());
    EXPECT_TRUE(frame->isSingleShot());

    grid.flushChanges();
    EXPECT_FALSE(frame->isActive());
    // Rows 8 to 19 stay untouched, so the two dirty spans are told as two separate dataChanged
    // signals.
    ASSERT_EQ(changed.count(), 2);
    const auto span = [&](int n) {
        const QModelIndex from = changed.at(n).at(0).value<QModelIndex>();
        const QModelIndex to = changed.at(n).at(1).value<QModelIndex>();
        // Adds 1 to turn model rows back into grid rows.
        return QRect(QPoint(from.column(), from.row() + 1), QPoint(to.column(), to.row() + 1)); // grid rows
    };
    EXPECT_EQ(span(0), QRect(QPoint(1, 3), QPoint(2, 7)));
    EXPECT_EQ(span(1), QRect(QPoint(0, 20), QPoint(3, 21)));
    ASSERT_EQ(headings.count(), 1);
    // The second argument of headerDataChanged is the first section, here column 1.
    EXPECT_EQ(headings.at(0).at(1).toInt(), 1);

    // Writing the same text again is no change.
    grid.setTextMatrix(21, 0, QStringLiteral("x"));
    EXPECT_FALSE(frame->isActive());
    grid.flushChanges();
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(FlexGridTest, RedrawOffCollectsAndOnRepaintsOnce)
{
    grid.setRows(10);
    QTimer *frame = grid.cellModel()->findChild<QTimer *>();
    QSignalSpy changed(grid.model(), &QAbstractItemModel::dataChanged);

    // While Redraw is false no frame is armed and the event loop tells nothing.
    grid.setRedraw(false);
    EXPECT_FALSE(grid.Redraw());
    for (int row = 1; row < 10; ++row)
        grid.setTextMatrix(row, 0, QString::number(row));
    EXPECT_FALSE(frame->isActive());
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(grid.updatesEnabled()); // the event loop ran: painting is held

    // Turning Redraw back on tells the held writes at once, as one dataChanged, and leaves nothing
    // pending.
    grid.setRedraw(true);
    EXPECT_TRUE(grid.Redraw());
    EXPECT_TRUE(grid.updatesEnabled());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(grid.cellModel()->hasPendingChanges());

    // Off and on again within one event: nothing is held, the change waits for the frame.
    grid.setRedraw(false);
    grid.setTextMatrix(1, 0, QStringLiteral("x"));
    grid.setRedraw(true);
    EXPECT_TRUE(grid.updatesEnabled());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(frame->isActive());
    grid.flushChanges();
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(FlexGridTest, RowsAndColsGrowAndShrinkKeepingCells)
{
    grid.setRows(5);
    grid.setTextMatrix(2, 3, QStringLiteral("kept"));
    grid.setTextMatrix(4, 0, QStringLiteral("cut"));
    // Shrinking to 3 rows drops rows 3 and 4, so growing back gives blank rows and "cut" is gone.
    grid.setRows(3);
    grid.setRows(5);
    EXPECT_EQ(grid.TextMatrix(2, 3), QStringLiteral("kept"));
    EXPECT_EQ(grid.TextMatrix(4, 0), QString());
    grid.setCols(6);
    EXPECT_EQ(grid.TextMatrix(2, 3), QStringLiteral("kept"));
    // Dropping column 3 makes TextMatrix(2, 3) an error.
    grid.setCols(3);
    EXPECT_EQ(grid.model()->columnCount(), 3);
    EXPECT_THROW(grid.TextMatrix(2, 3), RuntimeError);
}

// A number's text is made when the cell is read or painted, in the pattern given; the same
// number again changes nothing, a text written over it wins, and the number moves with its
// row as rows come and go.
TEST_F(FlexGridTest, ANumberShowsInItsPatternFromItsFirstRead)
{
    // Counts how often a number is turned into text.
    static int made = 0;
    const FlexGridModel::NumberText twoPlaces = [](double value) {
        ++made;
        return QString::number(value, 'f', 2);
    };
    grid.setRows(4);
    grid.flushChanges();
    QSignalSpy changed(grid.model(), &QAbstractItemModel::dataChanged);

    grid.setNumberMatrix(1, 2, 1.5, twoPlaces);
    grid.setNumberMatrix(1, 2, 2.25, twoPlaces);
    EXPECT_EQ(made, 0);
    // The first read formats the latest number once; the model's read of the same cell reuses that
    // text, so made stays 1.
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("2.25"));
    EXPECT_EQ(grid.model()->data(grid.model()->index(0, 2)).toString(), QStringLiteral("2.25"));
    EXPECT_EQ(made, 1);
    grid.flushChanges();
    // Both writes, made before the flush, are told as one change.
    EXPECT_EQ(changed.count(), 1);

    // The same number again arms nothing, so no new dataChanged follows.
    grid.setNumberMatrix(1, 2, 2.25, twoPlaces);
    grid.flushChanges();
    EXPECT_EQ(changed.count(), 1);

    grid.setTextMatrix(1, 2, QStringLiteral("n/a"));
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("n/a"));
    grid.setNumberMatrix(1, 2, 2.25, twoPlaces); // shown again, though the number is the same
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("2.25"));

    // Trace: row 2 holds 7.0; AddItem at 1 pushes 2.25 to row 2 and 7.0 to row 3; removing row 2
    // leaves the new row with c at row 1 and 7.00 at row 2.
    grid.setNumberMatrix(2, 2, 7.0, twoPlaces);
    grid.AddItem(QStringLiteral("a\tb\tc\td"), 1);
    grid.RemoveItem(2);
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("c"));
    EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("7.00"));
    // Clear drops stored numbers as well as texts.
    grid.Clear();
    EXPECT_EQ(grid.TextMatrix(2, 2), QString());
}

namespace {

// The form name and the grid's object name are what the error box shows when a grid handler fails.
class frmPriceFeed : public Form
{
public:
    frmPriceFeed()
        : Form(QStringLiteral("frmPriceFeed"), Hosting::TopLevel)
        , gridPriceFeed(new FlexGrid(this))
    {
        gridPriceFeed->setObjectName(QStringLiteral("gridPriceFeed"));
        gridPriceFeed->setGeometry(0, 20, 400, 200);
        gridPriceFeed->setFixedCols(0);
        gridPriceFeed->setRows(4);
        gridPriceFeed->setCols(3);
        resize(420, 240);
    }
    FlexGrid *gridPriceFeed;
};

QPoint centreOf(FlexGrid &grid, int gridRow, int col)
{
    // Grid row to model row: minus one for the heading row.
    return grid.visualRect(grid.model()->index(gridRow - 1, col)).center();
}

// What a real double-click delivers: press, release, press, double-click, release.
void doubleClick(QWidget *target, const QPoint &pos)
{
    QTest::mouseClick(target, Qt::LeftButton, {}, pos);
    QTest::mousePress(target, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(target, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(target, Qt::LeftButton, {}, pos);
}

} // namespace

TEST(FlexGridMouse, ClicksDoubleClicksAndTheCellUnderThePointer)
{
    // The fixed clock gives the error box its 09:30:00, and the recorder keeps boxes as text
    // instead of showing them.
    FixedClock clock(QDateTime(QDate(2026, 1, 2), QTime(9, 30, 0)));
    MsgBoxRecorder boxes;
    frmPriceFeed window;
    // Only the grid is under test: the window is put on screen without its load.
    static_cast<QWidget &>(window).show();
    FlexGrid &grid = *window.gridPriceFeed;
    QStringList events;
    QObject::connect(&grid, &FlexGrid::Click,
        [&] { events << QStringLiteral("Click %1,%2").arg(grid.MouseRow()).arg(grid.MouseCol()); });
    QObject::connect(&grid, &FlexGrid::DblClick,
        [&] { events << QStringLiteral("DblClick %1,%2").arg(grid.MouseRow()).arg(grid.MouseCol()); });

    // Clicks go to the viewport, where the cell under the pointer becomes MouseRow, MouseCol and
    // the current cell.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centreOf(grid, 2, 1));
    EXPECT_EQ(events, QStringList {QStringLiteral("Click 2,1")});
    EXPECT_EQ(grid.Row(), 2); // a click makes the cell current
    EXPECT_EQ(grid.Col(), 1);

    events.clear();
    // The full press sequence raises one Click and one DblClick; the second press adds no Click.
    doubleClick(grid.viewport(), centreOf(grid, 3, 0));
    EXPECT_EQ(events, (QStringList {QStringLiteral("Click 3,0"), QStringLiteral("DblClick 3,0")}));

    // The heading row is row 0; below the last row counts as the last row.
    events.clear();
    const QHeaderView *heading = grid.horizontalHeader();
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {},
        QPoint(heading->sectionViewportPosition(2) + 5, heading->height() / 2));
    // A point 2 pixels above the viewport's bottom lies below row 3, the last row, and reports row
    // 3.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(5, grid.viewport()->height() - 2));
    EXPECT_EQ(events, (QStringList {QStringLiteral("Click 0,2"), QStringLiteral("Click 3,0")}));

    // A failing handler shows the window's box and never crosses the event loop.
    QObject::connect(&grid, &FlexGrid::DblClick,
        [] { throw RuntimeError(RuntimeError::Kind::MissingKey, QStringLiteral("no contract")); });
    // The throwing handler runs after the recording one; its error becomes one box naming the
    // form, the grid's DblClick handler and the clock time, and the double-click returns normally.
    doubleClick(grid.viewport(), centreOf(grid, 1, 0));
    EXPECT_EQ(boxes.texts(),
        QStringList {QStringLiteral("Error Detected: Form = frmPriceFeed, Sub = gridPriceFeed_DblClick()  09:30:00")});

    // A disabled grid takes no double-click.
    events.clear();
    grid.setEnabled(false);
    // The double-click on the disabled grid raises neither Click nor DblClick.
    doubleClick(grid.viewport(), centreOf(grid, 1, 0));
    EXPECT_TRUE(events.isEmpty());
}

// A picture beside its text: side by side, never overlapping, however wide the text or narrow
// the cell, and the block placed by the picture alignment.
TEST(FlexGridPictureBesideText, PictureAndTextNeverOverlap)
{
    const QSize picture(16, 16);
    const struct
    {
        int cellWidth;
        int textWidth;
        Qt::Alignment alignment;
    } cases[] = {
        {90, 55, Qt::AlignCenter},
        {90, 20, Qt::AlignCenter},
        {90, 200, Qt::AlignCenter},
        {30, 55, Qt::AlignCenter},
        {10, 55, Qt::AlignCenter},
        {90, 0, Qt::AlignCenter},
        {90, 55, Qt::AlignLeft | Qt::AlignVCenter},
        {90, 55, Qt::AlignRight | Qt::AlignTop},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cellWidth << " wide, text " << c.textWidth);
        // Cases include text wider than the cell, a cell narrower than the picture, and no text at
        // all.
        const QRect cell(100, 40, c.cellWidth, 20);
        const FlexGridDelegate::BesideText block
            = FlexGridDelegate::layOutBesideText(cell, picture, c.textWidth, c.alignment);
        EXPECT_EQ(block.picture.size(), picture);
        EXPECT_FALSE(block.picture.intersects(block.text));
        // The text rectangle may be empty when no room is left; its position is checked only when
        // it is not empty.
        if (!block.text.isEmpty()) {
            EXPECT_GT(block.text.left(), block.picture.right());
            EXPECT_LE(block.text.right(), cell.right());
        }
    }
    // Centred: as much room on either side of the block.
    const FlexGridDelegate::BesideText centred
        = FlexGridDelegate::layOutBesideText(QRect(0, 0, 104, 20), picture, 40, Qt::AlignCenter);
    const int blockRight = centred.text.left() + 40;
    // The room left of the picture and the room right of the text are measured 2 pixels in from
    // the cell's edges and may differ by one pixel of rounding.
    EXPECT_NEAR(centred.picture.left() - 2, 104 - 2 - blockRight, 1);
    EXPECT_EQ(centred.picture.top(), 2);
}
