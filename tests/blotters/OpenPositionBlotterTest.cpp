/*
 * Drives the open-position blotter through real mouse events on its grid and checks the grid
 * against g_OpenPositionsRS, the deal ticket (frmAddTrade) and the order form (frmAddOrder).
 * Helpers map a grid row to a point, treating row 0 as the header view and later rows as model
 * rows shifted by one. A row counts as ticked when its reference cell holds a picture. Each test
 * builds positions with the fixture's addPosition, then calls blotter() so the shown grid lists
 * them with the newest on top. Message boxes are counted through the fixture's m_boxes, and every
 * test expects none.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QListWidget>
#include <QTest>

#include "blotters/frmViewAllOpenPos.h"
#include "dealing/DealTicketFixture.h"
#include "dealing/frmAddOrder.h"
#include "platform/ComboBox.h"
#include "platform/RecordSet.h"

namespace {

// The open-position blotter over the deal-ticket fixture's two contracts (EURUSD type 1,
// USDJPY type 2), shown, with the tick picture beside the program.
class OpenPositionBlotterTest : public DealTicketFixture
{
protected:
    void SetUp() override
    {
        DealTicketFixture::SetUp();
        // A row can only be ticked when this picture exists, so it is copied into the fixture's
        // directory before any test runs.
        QFile::copy(qEnvironmentVariable("VELMORA_DATA_DIR") + QStringLiteral("/IMG/tick.gif"),
            m_dir.filePath(QStringLiteral("IMG/tick.gif")));
    }

    static frmViewAllOpenPos &blotter()
    {
        frmViewAllOpenPos &window = Forms().get<frmViewAllOpenPos>();
        // The form comes from the shared registry and is shown only if hidden, so repeated calls
        // reuse one window.
        if (!window.Visible())
            window.Show();
        return window;
    }
    static FlexGrid &positionGrid() { return *blotter().gridViewAllOpenPos; }

    // The references of the position rows, top to bottom.
    static QStringList gridRefs()
    {
        QStringList refs;
        FlexGrid &grid = positionGrid();
        // Row 0 is the heading and the last row is always blank, so only rows 1 to Rows()-2 hold
        // positions.
        for (int row = 1; row < grid.Rows() - 1; ++row)
            refs << grid.TextMatrix(row, frmViewAllOpenPos::ReferenceColumn).trimmed();
        return refs;
    }
    // The references of g_OpenPositionsRS, last first, as the grid lists them.
    static QStringList recordSetRefsReversed()
    {
        QStringList refs;
        RecordSet &positions = *g_OpenPositionsRS;
        for (positions.MoveFirst(); !positions.EOF(); positions.MoveNext())
            refs.prepend(positions.Value(QStringLiteral("RefNum")).toString().trimmed());
        return refs;
    }
    static void expectBlankLastRow()
    {
        FlexGrid &grid = positionGrid();
        for (int col = 0; col < grid.Cols(); ++col)
            EXPECT_EQ(grid.TextMatrix(grid.Rows() - 1, col), QString()) << "column " << col;
    }

    static QPoint cellCentre(int row, int col)
    {
        FlexGrid &grid = positionGrid();
        if (row == 0) {
            const QHeaderView *heading = grid.horizontalHeader();
            return {heading->sectionViewportPosition(col) + heading->sectionSize(col) / 2, heading->height() / 2};
        }
        // The heading is not a model row, so grid row r maps to model row r-1.
        return grid.visualRect(grid.model()->index(row - 1, col)).center();
    }
    static QWidget *surface(int row)
    {
        FlexGrid &grid = positionGrid();
        // Heading clicks must go to the header's viewport; other rows go to the table's viewport.
        return row == 0 ? grid.horizontalHeader()->viewport() : grid.viewport();
    }
    static void click(int row, int col) { QTest::mouseClick(surface(row), Qt::LeftButton, {}, cellCentre(row, col)); }
    // What a real double-click delivers: its first press clicks.
    static void doubleClick(int row, int col)
    {
        const QPoint pos = cellCentre(row, col);
        QWidget *target = surface(row);
        // The single click before the press mimics a real double-click, whose first press already
        // counts as a click. A double-click on the reference column would therefore toggle the
        // tick too.
        QTest::mouseClick(target, Qt::LeftButton, {}, pos);
        QTest::mousePress(target, Qt::LeftButton, {}, pos);
        QTest::mouseDClick(target, Qt::LeftButton, {}, pos);
        QTest::mouseRelease(target, Qt::LeftButton, {}, pos);
    }
    static bool ticked(int row)
    {
        FlexGrid &grid = positionGrid();
        // This moves the grid's current cell as a side effect, because CellPicture reads the
        // current cell.
        grid.setRow(row);
        grid.setCol(frmViewAllOpenPos::ReferenceColumn);
        return !grid.CellPicture().isNull();
    }
    static QList<int> tickedRows()
    {
        QList<int> rows;
        // The blank last row is included so a tick landing there would show up.
        for (int row = 1; row < positionGrid().Rows(); ++row)
            if (ticked(row))
                rows << row;
        return rows;
    }
    static QStringList items(const QListWidget &list)
    {
        QStringList texts;
        for (int i = 0; i < list.count(); ++i)
            texts << list.item(i)->text();
        return texts;
    }
    static bool orderFormOpen() { return Forms().find<frmAddOrder>() != nullptr; }
};

TEST_F(OpenPositionBlotterTest, AddsInsertsAndRemovesWithGridAndRecordSetAligned)
{
    addPosition(QStringLiteral("A"), QStringLiteral("EURUSD"), QStringLiteral("B"), 1);
    addPosition(QStringLiteral("B"), QStringLiteral("USDJPY"), QStringLiteral("S"), -2);
    addPosition(QStringLiteral("C"), QStringLiteral("EURUSD"), QStringLiteral("S"), 3);
    // Each added position goes on top, so the grid lists C, B, A.
    EXPECT_EQ(gridRefs(), (QStringList {"C", "B", "A"}));

    // A new position after the load goes on top, as appended.
    const auto appendAndInsert = [](const QString &ref) {
        COpenPosition position;
        position.setReferenceID(ref);
        position.setContractFx(QStringLiteral("EURUSD"));
        position.setBuySellCode(QStringLiteral("B"));
        position.setLots(1);
        position.setCurrentRate(1.5);
        CAction::Act_Add_ViewAllOpenPosToRS(position);
        return position;
    };
    const COpenPosition d = appendAndInsert(QStringLiteral("D"));
    CAction::Act_AddOneOpenPosToGrid_ViewAllOpenPos(blotter(), d);
    EXPECT_EQ(gridRefs(), recordSetRefsReversed());
    // Column 7 shows the current rate as plain number text, 1.5, not padded to fixed decimals.
    EXPECT_EQ(positionGrid().TextMatrix(1, 7), QStringLiteral("1.5")) << "plain number text";

    // The deal ticket leaves the positions sorted by reference; a new one is still listed.
    g_OpenPositionsRS->SetSort(QStringLiteral("RefNum"));
    // Sorted by RefNum, A2 would fall between A and B in the record set, yet the grid still puts
    // it on top.
    const COpenPosition a2 = appendAndInsert(QStringLiteral("A2"));
    CAction::Act_AddOneOpenPosToGrid_ViewAllOpenPos(blotter(), a2);
    EXPECT_EQ(gridRefs(), (QStringList {"A2", "D", "C", "B", "A"}));
    CAction::Act_RemoveOpenPos_ViewAllOpenPos(QStringLiteral("A2"));
    g_OpenPositionsRS->ClearSort();

    // Inserting a position that is not the record set's current row writes nothing.
    const COpenPosition e = appendAndInsert(QStringLiteral("E"));
    g_OpenPositionsRS->MoveFirst();
    CAction::Act_AddOneOpenPosToGrid_ViewAllOpenPos(blotter(), e);
    EXPECT_EQ(gridRefs(), (QStringList {"D", "C", "B", "A"}));
    // E is taken out again so that the later grid and record-set comparisons stay aligned.
    CAction::Act_RemoveOpenPos_ViewAllOpenPos(QStringLiteral("E"));

    // A removal takes the record-set row and the topmost grid row of the cleaned reference.
    CAction::Act_RemoveOpenPos_ViewAllOpenPos(QStringLiteral("B\0\0\0\0\0\0\0\0\0"));
    EXPECT_EQ(gridRefs(), (QStringList {"D", "C", "A"}));
    EXPECT_EQ(gridRefs(), recordSetRefsReversed());
    expectBlankLastRow();

    // The blank last row is never removed, whatever its reference cell holds.
    FlexGrid &grid = positionGrid();
    appendAndInsert(QStringLiteral("F"));
    grid.setTextMatrix(grid.Rows() - 1, frmViewAllOpenPos::ReferenceColumn, QStringLiteral("F"));
    const int rows = grid.Rows();
    CAction::Act_RemoveOpenPos_ViewAllOpenPos(QStringLiteral("F"));
    EXPECT_EQ(grid.Rows(), rows);
    EXPECT_EQ(gridRefs(), (QStringList {"D", "C", "A"}));
    // The fixture's recorder spans the whole test.
    EXPECT_EQ(m_boxes.count(), 0);
}

TEST_F(OpenPositionBlotterTest, TicksStayWithinOneContract)
{
    addPosition(QStringLiteral("1"), QStringLiteral("EURUSD"), QStringLiteral("B"), 1);
    addPosition(QStringLiteral("2"), QStringLiteral("USDJPY"), QStringLiteral("B"), 1);
    addPosition(QStringLiteral("3"), QStringLiteral("EURUSD"), QStringLiteral("S"), 1);
    const int ref = frmViewAllOpenPos::ReferenceColumn;
    // With the positions added, this shows the grid; ticks are toggled by clicking a row's
    // reference cell.
    blotter(); // rows from the top: 3 EURUSD, 2 USDJPY, 1 EURUSD

    click(1, ref);
    // The first tick fixes m_SelectedContract as EURUSD, so only EURUSD rows can join.
    click(3, ref);
    click(2, ref); // another contract stays unticked
    EXPECT_EQ(tickedRows(), (QList<int> {1, 3}));
    EXPECT_EQ(blotter().m_SelectedContract.trimmed(), QStringLiteral("EURUSD"));

    click(1, 4); // another column, the blank row and another heading change nothing
    // Row 4 is the blank row, after the heading and three positions.
    click(4, ref);
    click(0, 3);
    EXPECT_EQ(tickedRows(), (QList<int> {1, 3}));

    // Clicking a ticked row's reference cell again removes its tick.
    click(1, ref);
    click(3, ref);
    click(2, ref); // with no tick left, the next one chooses the contract
    EXPECT_EQ(tickedRows(), (QList<int> {2}));
    EXPECT_EQ(blotter().m_SelectedContract.trimmed(), QStringLiteral("USDJPY"));

    click(0, ref); // the reference heading clears every tick
    EXPECT_TRUE(tickedRows().isEmpty());

    // Without the picture no row can be ticked, silently.
    QFile::remove(m_dir.filePath(QStringLiteral("IMG/tick.gif")));
    // Both the file and the form's cached pixmap are cleared, so neither can supply the picture.
    blotter().m_TickPicture = QPixmap();
    click(1, ref);
    EXPECT_TRUE(tickedRows().isEmpty());
    EXPECT_EQ(m_boxes.count(), 0);
}

TEST_F(OpenPositionBlotterTest, ADoubleClickActsOnlyOnTheActionCellsOfAPositionRow)
{
    enum class Expect { Nothing, Ticket, OrderForm };
    enum class RowKind { Position, Heading, Blank, ClosedMeanwhile };
    // Column 1 of a position row opens the deal ticket and column 0 opens the order form. Every
    // other column, the heading, the blank row and a row whose position is gone open nothing.
    const struct
    {
        int col;
        RowKind row;
        bool otherRowTicked;
        Expect expect;
    } cases[] = {
        {1, RowKind::Position, false, Expect::Ticket},
        {1, RowKind::Position, true, Expect::Ticket}, // an unticked row: its own position only
        {0, RowKind::Position, false, Expect::OrderForm},
        {0, RowKind::Position, true, Expect::OrderForm},
        {2, RowKind::Position, false, Expect::Nothing},
        {9, RowKind::Position, false, Expect::Nothing},
        {0, RowKind::Heading, false, Expect::Nothing},
        {1, RowKind::Heading, false, Expect::Nothing},
        {0, RowKind::Blank, false, Expect::Nothing},
        {1, RowKind::Blank, false, Expect::Nothing},
        {1, RowKind::ClosedMeanwhile, false, Expect::Nothing},
        {0, RowKind::ClosedMeanwhile, false, Expect::Nothing},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << "column " << c.col << " row kind " << int(c.row));
        // Each case starts from no open forms and an empty record set, so the blotter reloads just
        // positions 7 and 8.
        m_forms.registry().unloadAll();
        G_CleanRS(g_OpenPositionsRS);
        addPosition(QStringLiteral("7"), QStringLiteral("EURUSD"), QStringLiteral("S"), 1);
        // The lots are negative here, and the ticket and order form are expected to receive 2.5.
        addPosition(QStringLiteral("8"), QStringLiteral("EURUSD"), QStringLiteral("B"), -2.5);
        blotter(); // 8 on top, then 7
        if (c.otherRowTicked)
            click(2, frmViewAllOpenPos::ReferenceColumn);
        if (c.row == RowKind::ClosedMeanwhile) {
            // Gone from the record set while the grid still shows it.
            RecordSet &positions = *g_OpenPositionsRS;
            // The last record is position 8, the one grid row 1 still shows.
            positions.MoveLast();
            positions.Delete();
            positions.Update();
        }
        // Two positions put the blank row at 3; every other kind double-clicks row 1, which shows
        // position 8.
        const int row = c.row == RowKind::Heading ? 0 : c.row == RowKind::Blank ? 3 : 1;
        doubleClick(row, c.col);

        EXPECT_EQ(ticketOpen(), c.expect == Expect::Ticket);
        EXPECT_EQ(orderFormOpen(), c.expect == Expect::OrderForm);
        if (c.expect == Expect::Ticket) {
            EXPECT_EQ(ticket().l_RefNum, QStringLiteral("8"));
            EXPECT_EQ(ticket().l_IsOpenPos, QStringLiteral("Y"));
            EXPECT_DOUBLE_EQ(ticket().l_RefLots, 2.5);
            EXPECT_FALSE(ticket().l_MultiLiquidation);
        }
        if (c.expect == Expect::OrderForm) {
            const frmAddOrder &form = *Forms().find<frmAddOrder>();
            EXPECT_TRUE(form.Visible());
            EXPECT_EQ(form.l_IsOpenPos, QStringLiteral("Y"));
            EXPECT_EQ(form.l_RefNum, QStringLiteral("8"));
            EXPECT_DOUBLE_EQ(form.l_RefNumLots, 2.5);
            EXPECT_EQ(form.l_Contract, QStringLiteral("EURUSD"));
            EXPECT_EQ(form.l_BuySell, QStringLiteral("S")) << "the side that closes a buy";
        }
        // On failure, the texts of any boxes are printed.
        EXPECT_EQ(m_boxes.count(), 0) << m_boxes.texts().join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(OpenPositionBlotterTest, SeveralTickedPositionsGoToOneTicketSplitBySide)
{
    addPosition(QStringLiteral("11"), QStringLiteral("EURUSD"), QStringLiteral("B"), 1);
    addPosition(QStringLiteral("12"), QStringLiteral("EURUSD"), QStringLiteral("S"), 2);
    addPosition(QStringLiteral("13"), QStringLiteral("EURUSD"), QStringLiteral("B"), 3);
    addPosition(QStringLiteral("14"), QStringLiteral("EURUSD"), QStringLiteral("S"), 4);
    blotter(); // 14, 13, 12, 11 from the top
    const int ref = frmViewAllOpenPos::ReferenceColumn;
    // This ticks 13, 12 and 11 and leaves 14 in row 1 unticked.
    for (const int row : {2, 3, 4})
        click(row, ref);

    // Row 3 is ticked, and the click lands off the reference column, so the ticks stay.
    doubleClick(3, frmViewAllOpenPos::LiquidationColumn);
    ASSERT_TRUE(ticketOpen());
    frmAddTrade &t = ticket();
    EXPECT_TRUE(t.l_MultiLiquidation);
    // Ticked buys are listed in grid order, 13 then 11, and the lone ticked sell, 12, goes in its
    // own list.
    EXPECT_EQ(items(*t.lstOpenPositionBuy), (QStringList {"13", "11"}));
    EXPECT_EQ(items(*t.lstOpenPositionSell), QStringList {"12"});
    // Several positions take this title instead of the single-position form with a reference.
    EXPECT_EQ(t.lblTitle->Caption(), QStringLiteral("G186 (G188)"));
    // Price labels stay, but the price buttons, lots and lock go, leaving the one liquidation
    // button.
    EXPECT_FALSE(t.lblBid->isHidden());
    EXPECT_FALSE(t.lblAsk->isHidden());
    EXPECT_TRUE(t.btnBid->isHidden());
    EXPECT_TRUE(t.btnAsk->isHidden());
    EXPECT_TRUE(t.txtLots->isHidden());
    EXPECT_TRUE(t.chkLock->isHidden());
    EXPECT_FALSE(t.btnBuySellLiquidation->isHidden());

    // The close-by-order cell of a ticked row closes that row's position only.
    doubleClick(2, frmViewAllOpenPos::CloseByOrderColumn);
    ASSERT_TRUE(orderFormOpen());
    EXPECT_EQ(Forms().find<frmAddOrder>()->l_RefNum, QStringLiteral("13"));
    EXPECT_DOUBLE_EQ(Forms().find<frmAddOrder>()->l_RefNumLots, 3);
    EXPECT_EQ(m_boxes.count(), 0);
}

// The ticket keeps only the price side that closes the position: on a type-1 contract the
// bid sells, on a type-2 contract the bid buys.
TEST_F(OpenPositionBlotterTest, TheLiquidationPresetLeavesTheClosingSide)
{
    // bidLeft says whether the bid side stays visible for that contract and position side.
    const struct
    {
        const char *contract;
        const char *side;
        bool bidLeft;
    } cases[] = {
        {"EURUSD", "B", true},
        {"USDJPY", "B", false},
        {"EURUSD", "S", false},
        {"USDJPY", "S", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.contract << ' ' << c.side);
        // The false flag asks for a single-position ticket for reference 42 with 2.5 lots.
        CAction::Act_Click_PriceFeed(QStringLiteral("Y"), QString::fromLatin1(c.contract), 2.5,
            QString::fromLatin1(c.side), QStringLiteral("42"), false);
        ASSERT_TRUE(ticketOpen());
        const frmAddTrade &t = ticket();
        // The price buttons wait for a quote; the side that cannot close is hidden and disabled.
        const QList<QWidget *> bidSide {t.lblBid, t.btnBid, t.listBid};
        const QList<QWidget *> askSide {t.lblAsk, t.btnAsk, t.listAsk};
        // The ternary picks the side that cannot close; every control on that side must be hidden
        // and disabled.
        for (QWidget *control : c.bidLeft ? askSide : bidSide) {
            EXPECT_TRUE(control->isHidden()) << control->objectName().toStdString();
            EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
        }
        for (QWidget *control : c.bidLeft ? bidSide : askSide)
            EXPECT_FALSE(control->isHidden()) << control->objectName().toStdString();
        EXPECT_EQ(t.lblTitle->Caption(), QStringLiteral("G186 (G187: 42)"));
        EXPECT_EQ(t.txtLots->text(), QStringLiteral("2.5"));
        EXPECT_FALSE(t.txtLots->isHidden());
        // For a single position the lock checkbox is shown but cannot be changed.
        EXPECT_FALSE(t.chkLock->isEnabled());
        EXPECT_FALSE(t.chkLock->isHidden());
        EXPECT_EQ(t.l_RefNum, QStringLiteral("42"));
    }

    // Several positions of one side: that side stays, lots and lock go.
    CAction::Act_Click_PriceFeed(QStringLiteral("Y"), QStringLiteral("EURUSD"), 1, QStringLiteral("S"),
        QStringLiteral("5"), true, {QString()}, {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")});
    const frmAddTrade &t = ticket();
    EXPECT_EQ(t.lblTitle->Caption(), QStringLiteral("G186 (G188)"));
    EXPECT_TRUE(t.lblBid->isHidden());
    EXPECT_FALSE(t.btnAsk->isHidden());
    EXPECT_TRUE(t.txtLots->isHidden());
    EXPECT_TRUE(t.chkLock->isHidden());
    EXPECT_EQ(m_boxes.count(), 0);
}

} // namespace
