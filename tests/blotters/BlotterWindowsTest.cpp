/*
 * Tests the trade, order and open-position blotters against a shared case table, plus the static
 * cell-text and resize helpers. The fixture creates a main window for its menus and points the
 * form registry at the test's own MDI area, so each test reaches a window through the registry and
 * reads or writes Preference.ini directly to check what loading and unloading do. Covered are the
 * load-time layout and headings, geometry saved and restored, the resize rules, the close button,
 * grid clearing and listing, the profit-and-loss refresh command, and whether wide date, time and
 * price texts fit their columns.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QFontMetrics>
#include <QPushButton>

#include "app/CAction.h"
#include "blotters/BlotterBase.h"
#include "blotters/frmViewAllOpenPos.h"
#include "blotters/frmViewOrders.h"
#include "blotters/frmViewTraders.h"
#include "connection/frmMain.h"
#include "core/CContractInfo.h"
#include "core/CFxRecord.h"
#include "core/COpenPosition.h"
#include "core/Global.h"
#include "core/clsIniFile.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/MenuRegistry.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordSet.h"
#include "platform/Twips.h"
#include "support/StoreReset.h"
#include "support/TestWorldFixture.h"

namespace {

// The trade and order blotters side by side: what differs between them for the shared rules.
struct BlotterCase
{
    QString name;
    // Each accessor goes through FormRegistry::get, which the round-trip test relies on to load
    // the window again after an unload.
    std::function<Form &(FormRegistry &)> window;
    std::function<FlexGrid &(FormRegistry &)> grid;
    std::function<QPushButton &(FormRegistry &)> closeButton;
    std::function<void(FormRegistry &)> unload;
    // The place in twips that a window takes when Preference.ini holds no geometry for it.
    int left, top, width, height;
    // Caption, menu and heading are compared as the bare keys, which is what these windows show in
    // the test world.
    QString caption;
    QString menu;
    int columns;
    QString firstHeading;
};

// The order matters: DatesTimesAndPricesFitTheirColumns picks the blotters by index 0, 1 and 2.
QList<BlotterCase> blotters()
{
    return {
        {QStringLiteral("frmViewTraders"), [](FormRegistry &r) -> Form & { return r.get<frmViewTraders>(); },
            [](FormRegistry &r) -> FlexGrid & { return *r.get<frmViewTraders>().gridViewTraders; },
            [](FormRegistry &r) -> QPushButton & { return *r.get<frmViewTraders>().btnClose; },
            [](FormRegistry &r) { r.unload<frmViewTraders>(); }, 0, 4050, 15250, 3000, QStringLiteral("G105"),
            QStringLiteral("mnuActiveTrade"), 12, QStringLiteral("T001")},
        {QStringLiteral("frmViewOrders"), [](FormRegistry &r) -> Form & { return r.get<frmViewOrders>(); },
            [](FormRegistry &r) -> FlexGrid & { return *r.get<frmViewOrders>().gridViewOrders; },
            [](FormRegistry &r) -> QPushButton & { return *r.get<frmViewOrders>().btnClose; },
            [](FormRegistry &r) { r.unload<frmViewOrders>(); }, 0, 7000, 15230, 3000, QStringLiteral("G107"),
            QStringLiteral("mnuActiveOrder"), 20, QStringLiteral("R013")},
        {QStringLiteral("frmViewAllOpenPos"), [](FormRegistry &r) -> Form & { return r.get<frmViewAllOpenPos>(); },
            [](FormRegistry &r) -> FlexGrid & { return *r.get<frmViewAllOpenPos>().gridViewAllOpenPos; },
            [](FormRegistry &r) -> QPushButton & { return *r.get<frmViewAllOpenPos>().btnClose; },
            [](FormRegistry &r) { r.unload<frmViewAllOpenPos>(); }, 0, 0, 7400, 4100, QStringLiteral("G109"),
            QStringLiteral("mnuOpenPos"), 12, QStringLiteral("E034")},
    };
}

class BlotterWindowsTest : public TestWorldFixture
{
protected:
    BlotterWindowsTest()
        : TestWorldFixture(Folder::WindowIcon, QSize(1600, 1000))
    { }

    void SetUp() override
    {
        TestWorldFixture::SetUp();
        // For its menus; the blotters still open in the test's area, not the main window's.
        m_main = std::make_unique<frmMain>();
        m_forms.registry().setMdiArea(&m_mdi);
    }

    QString preference(const QString &section, const QString &key) const
    {
        clsIniFile ini;
        ini.setFullPath(ProgramFolder::file(QStringLiteral("Preference.ini")));
        ini.setSectionName(section);
        // A key that is absent reads as "missing", so an unwritten key stays distinguishable from
        // an empty value.
        return ini.GetString(key, QStringLiteral("missing"));
    }

    void setPreference(const QString &section, const QString &key, const QString &value) const
    {
        clsIniFile ini;
        ini.setFullPath(ProgramFolder::file(QStringLiteral("Preference.ini")));
        ini.setSectionName(section);
        ini.PutString(key, value);
    }

    FormRegistry &registry() { return m_forms.registry(); }

    std::unique_ptr<frmMain> m_main;
};

TEST(BlotterCells, TextsOfRatesLotsDatesAndNumbers)
{
    // The contract dictionary is global, so it is reset before and after to keep the USDJPY entry
    // out of other tests.
    resetStoreForTests();
    auto yen = std::make_shared<CContractInfo>();
    yen->setDecimalPlace(2);
    g_ContractDict.Add(QStringLiteral("USDJPY"), yen);
    const QDateTime when(QDate(2010, 1, 5), QTime(14, 3, 7));
    // USDJPY with trailing NULs still finds its 2-decimal contract, so 123.4 shows as "123.40".
    // EURUSD, with no contract, keeps its own digits. Lots show one decimal, so 12345.25 becomes
    // "12345.3". An invalid QDateTime gives empty text. In noticeText the leading blank and
    // trailing NULs go while the inner NUL turns into a space, giving two spaces.
    const std::pair<QString, QString> cases[] = {
        {BlotterBase::rateText(123.4, QStringLiteral("USDJPY\0\0\0\0")), QStringLiteral("123.40")},
        {BlotterBase::rateText(1.2345, QStringLiteral("EURUSD")), QStringLiteral("1.2345")},
        {BlotterBase::rateText(0.5, QStringLiteral("USDJPY")), QStringLiteral("0.50")},
        {BlotterBase::lotsText(1), QStringLiteral("1.0")},
        {BlotterBase::lotsText(0.5), QStringLiteral("0.5")},
        {BlotterBase::lotsText(12345.25), QStringLiteral("12345.3")},
        {BlotterBase::dateTimeText(when), QStringLiteral("05/Jan/2010 14:03:07")},
        {BlotterBase::dateText(when), QStringLiteral("05/Jan/2010")},
        {BlotterBase::dateTimeText(QDateTime()), QString()},
        {BlotterBase::numberText(1.0831), QStringLiteral("1.0831")},
        {BlotterBase::numberText(0), QStringLiteral("0")},
        {BlotterBase::numberText(150), QStringLiteral("150")},
        {BlotterBase::cleaned(QStringLiteral(" B\0\0")), QStringLiteral("B")},
        {BlotterBase::noticeText(QStringLiteral(" Placed \0junk\0\0")), QStringLiteral("Placed  junk")},
    };
    for (const auto &[shown, expected] : cases)
        EXPECT_EQ(shown, expected);
    resetStoreForTests();
}

TEST_F(BlotterWindowsTest, ALoadedBlotterHasItsPlaceCaptionsAndHeadings)
{
    for (const BlotterCase &blotter : blotters()) {
        Form &window = blotter.window(registry());
        const FlexGrid &grid = blotter.grid(registry());
        EXPECT_EQ(window.Left(), blotter.left) << blotter.name.toStdString();
        EXPECT_EQ(window.Top(), blotter.top) << blotter.name.toStdString();
        EXPECT_EQ(window.Width(), blotter.width) << blotter.name.toStdString();
        EXPECT_EQ(window.Height(), blotter.height) << blotter.name.toStdString();
        EXPECT_EQ(window.Caption(), blotter.caption);
        EXPECT_FALSE(window.isCloseButtonEnabled());
        EXPECT_EQ(blotter.closeButton(registry()).text(), QStringLiteral("A045"));
        EXPECT_EQ(grid.Cols(), blotter.columns);
        // A freshly loaded grid holds two rows: the heading row and one blank row.
        EXPECT_EQ(grid.Rows(), 2) << "heading and blank row";
        EXPECT_EQ(grid.TextMatrix(0, 0), blotter.firstHeading);
        FlexGrid &heading = blotter.grid(registry());
        // Cell* properties read the selected cell, so the last heading cell is selected first
        // through a non-const grid.
        heading.setRow(0);
        heading.setCol(blotter.columns - 1);
        EXPECT_FALSE(heading.CellFontBold());
        EXPECT_EQ(heading.CellAlignment(), FlexAlignment::CenterCenter);
        EXPECT_EQ(heading.CellFontSize(), 9);
        EXPECT_EQ(grid.TextMatrix(1, 0), QString());
    }
    EXPECT_EQ(registry().get<frmViewTraders>().gridViewTraders->ColWidth(6), 1800);
    EXPECT_EQ(registry().get<frmViewOrders>().gridViewOrders->ColWidth(19), 1400);
    EXPECT_EQ(m_boxes.count(), 0);
}

TEST_F(BlotterWindowsTest, GeometryRoundTripsThroughPreferenceIni)
{
    for (const BlotterCase &blotter : blotters()) {
        Form &window = blotter.window(registry());
        // After the unload writes the values under a section named after the window, the reload
        // must bring back all four.
        window.setLeft(1200);
        window.setTop(450);
        window.setWidth(9000);
        window.setHeight(5100);
        blotter.unload(registry());
        EXPECT_EQ(preference(blotter.name, QStringLiteral("Width")), QStringLiteral("9000"));
        EXPECT_EQ(preference(blotter.name, QStringLiteral("Top")), QStringLiteral("450"));

        Form &again = blotter.window(registry());
        EXPECT_EQ(again.Left(), 1200);
        EXPECT_EQ(again.Top(), 450);
        EXPECT_EQ(again.Width(), 9000);
        EXPECT_EQ(again.Height(), 5100);
    }
}

TEST_F(BlotterWindowsTest, AGeometryValueThatIsNoNumberCostsOnlyItsKey)
{
    // An empty Width and a non-numeric Height each fall back to the defaults 15250 and 3000, while
    // the valid Top of 300 is still applied.
    setPreference(QStringLiteral("frmViewTraders"), QStringLiteral("Width"), QString());
    setPreference(QStringLiteral("frmViewTraders"), QStringLiteral("Height"), QStringLiteral("tall"));
    setPreference(QStringLiteral("frmViewTraders"), QStringLiteral("Top"), QStringLiteral("300"));
    const frmViewTraders &window = registry().get<frmViewTraders>();
    EXPECT_EQ(window.Width(), 15250);
    EXPECT_EQ(window.Height(), 3000);
    EXPECT_EQ(window.Top(), 300);
    EXPECT_EQ(m_boxes.count(), 0);
}

TEST_F(BlotterWindowsTest, AMinimisedBlotterWritesItsNormalGeometry)
{
    frmViewOrders &window = registry().get<frmViewOrders>();
    window.Show();
    window.setWidth(9000);
    // The width set before minimising is what the unload writes, not the minimised window's size.
    window.setWindowState(Form::FormWindowState::Minimized);
    registry().unload<frmViewOrders>();
    EXPECT_EQ(preference(QStringLiteral("frmViewOrders"), QStringLiteral("Width")), QStringLiteral("9000"));
}

TEST_F(BlotterWindowsTest, TheResizeRulesFollowTheWindow)
{
    // A window of no rule of its own, so that only the rule under test moves the controls.
    Form window(QStringLiteral("frmPlain"), Form::Hosting::TopLevel);
    window.Show();
    FlexGrid &grid = *new FlexGrid(&window);
    QPushButton &close = *new QPushButton(&window);
    struct Case
    {
        BlotterBase::ResizeRule rule;
        int width, height;
        int gridWidth, gridHeight, windowWidth; // twips
    };
    // Rule B at 9000 x 4500 makes the grid 8875 x 3150 twips. At 6000 wide the window is widened
    // to 7860 and the grid keeps its width. Rule C at 12000 x 6000 sets only the grid height,
    // 5150.
    const Case cases[] = {
        {BlotterBase::ResizeRule::A, 9000, 4500, 9000 - 125, 4500 - 750, 9000},
        {BlotterBase::ResizeRule::B, 9000, 4500, 9000 - 125, 4500 - 1350, 9000},
        {BlotterBase::ResizeRule::B, 6000, 4500, -1, 4500 - 1350, 7860},
        {BlotterBase::ResizeRule::C, 12000, 6000, -1, 6000 - 850, 12000},
    };
    for (const Case &c : cases) {
        window.setWidth(c.width);
        window.setHeight(c.height);
        // The width is taken before each case, since the previous case may have changed it.
        const int gridWidthBefore = grid.width();
        BlotterBase::applyResizeRule(c.rule, window, grid, close);
        EXPECT_EQ(window.Width(), c.windowWidth);
        EXPECT_EQ(grid.height(), Twips::toPixels(c.gridHeight));
        if (c.gridWidth < 0)
            EXPECT_EQ(grid.width(), gridWidthBefore) << "the width stays";
        else {
            EXPECT_EQ(grid.width(), Twips::toPixels(c.gridWidth));
            EXPECT_EQ(close.width(), Twips::toPixels(c.gridWidth));
        }
    }

    // Rules A and B leave a minimised window's controls alone; C follows in any state.
    window.setWindowState(Form::FormWindowState::Minimized);
    const QSize kept = grid.size();
    // Only A and B are applied here, and neither may change the grid's size in the minimised
    // state.
    BlotterBase::applyResizeRule(BlotterBase::ResizeRule::A, window, grid, close);
    BlotterBase::applyResizeRule(BlotterBase::ResizeRule::B, window, grid, close);
    EXPECT_EQ(grid.size(), kept);
}

TEST_F(BlotterWindowsTest, TheCloseButtonHidesTheBlotterAndClearsItsMenuMark)
{
    for (const BlotterCase &blotter : blotters()) {
        // The menu mark is set first so that clearing it shows the close button's effect.
        m_main->menus->setChecked(blotter.menu, true);
        Form &window = blotter.window(registry());
        window.Show();
        blotter.closeButton(registry()).click();
        EXPECT_FALSE(window.Visible());
        // The window is hidden, not unloaded.
        EXPECT_TRUE(window.isFormLoaded());
        EXPECT_FALSE(m_main->menus->Checked(blotter.menu)) << blotter.menu.toStdString();
    }
}

TEST_F(BlotterWindowsTest, ClearingAGridLeavesTheHeadingAndTheBlankRow)
{
    FlexGrid &grid = *registry().get<frmViewTraders>().gridViewTraders;
    CAction::Act_ClearGrid_All(grid);
    EXPECT_EQ(grid.Rows(), 2);
    for (const char *number : {"1", "2", "3"})
        BlotterBase::insertTopRow(grid, {QString::fromLatin1(number)});
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("3"));
    EXPECT_EQ(grid.Rows(), 5);
    CAction::Act_ClearGrid_All(grid);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(0, 0), QStringLiteral("T001"));
    // The search over the cleared grid returns 0.
    EXPECT_EQ(G_SearchGrid_All(3, grid), 0);
}

TEST_F(BlotterWindowsTest, ListingARecordSetPutsItsLastRowOnTopWhetherTheGridIsEmptyOrNot)
{
    RecordSet &trades = *g_ActiveTradesRS;
    // The records exist before the blotter loads, so its load lists them into the empty grid.
    for (const qint64 number : {7, 8, 9}) {
        trades.AddNew();
        trades.SetValue(QStringLiteral("TradeNum"), number);
        trades.Update();
    }
    const auto numberOf
        = [](const RecordSet &row) { return QStringList {row.Value(QStringLiteral("TradeNum")).toString()}; };
    const auto column = [](const FlexGrid &grid) {
        QStringList texts;
        for (int row = 1; row < grid.Rows(); ++row)
            texts << grid.TextMatrix(row, 0);
        return texts;
    };

    FlexGrid &grid = *registry().get<frmViewTraders>().gridViewTraders;
    EXPECT_EQ(column(grid), (QStringList {"9", "8", "7", ""})) << "listed by the load into the empty grid";
    // listOnTop inserts the set again above the rows already there, last record first, and the
    // blank row stays at the bottom.
    BlotterBase::listOnTop(grid, trades, numberOf);
    EXPECT_EQ(column(grid), (QStringList {"9", "8", "7", "9", "8", "7", ""})) << "inserted above the rows there";
    EXPECT_TRUE(grid.Redraw());
}

// The hidden command recomputes every position from the live prices and shows the result,
// loading the blotter when it is not.
TEST_F(BlotterWindowsTest, TheRefreshCommandSweepsAndShowsTheOpenPositions)
{
    auto contract = std::make_shared<CContractInfo>();
    contract->setTradingCCY(QStringLiteral("1"));
    contract->setRateDisplayNotationCode(QStringLiteral("1"));
    // Worked figures: a contract size of 1000 and 2 lots at 1.2 make each 0.0001 of price worth
    // 0.20.
    contract->setContractSize(1000);
    g_ContractDict.Add(QStringLiteral("EURUSD"), contract);
    auto rate = std::make_shared<CFxRecord>();
    rate->setBid(1.2050);
    rate->setAsk(1.2053);
    g_RateDict.Add(QStringLiteral("EURUSD"), rate);
    for (const char *side : {"B", "S"}) {
        COpenPosition position;
        position.setReferenceID(QString::fromLatin1(side) + QStringLiteral("1"));
        position.setContractFx(QStringLiteral("EURUSD"));
        position.setBuySellCode(QString::fromLatin1(side));
        position.setLots(2);
        position.setRate(1.2);
        CAction::Act_Add_ViewAllOpenPosToRS(position);
    }
    ASSERT_FALSE(registry().isLoaded<frmViewAllOpenPos>());

    // The blotter is not loaded (asserted above), so the command must load it as well as compute.
    m_main->mnuRefreshPL_Click();
    const FlexGrid &grid = *registry().get<frmViewAllOpenPos>().gridViewAllOpenPos;
    // The sell position was added last and sits in row 1. It is valued at the ask, (1.2 - 1.2053)
    // x 2000 = -10.60. The buy position in row 2 is valued at the bid, (1.2050 - 1.2) x 2000 =
    // 10.00.
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(1, 2).trimmed(), QStringLiteral("S1"));
    EXPECT_EQ(grid.TextMatrix(1, 7), QStringLiteral("1.205300"));
    EXPECT_EQ(grid.TextMatrix(1, 9), QStringLiteral("-10.60"));
    EXPECT_EQ(grid.TextMatrix(2, 7), QStringLiteral("1.205000"));
    EXPECT_EQ(grid.TextMatrix(2, 9), QStringLiteral("10.00"));

    rate->setBid(1.2100);
    m_main->mnuRefreshPL_Click();
    // The bid of 1.2100 lifts the buy to (1.21 - 1.2) x 2000 = 20.00. The sell, valued at the
    // unchanged ask, stays at -10.60.
    EXPECT_EQ(grid.TextMatrix(2, 9), QStringLiteral("20.00"));
    EXPECT_EQ(grid.TextMatrix(1, 9), QStringLiteral("-10.60"));
    EXPECT_EQ(m_boxes.count(), 0);
}

// The widest texts of the date, time and price columns are read whole in the font a grid
// gets when its window names none (a time cut to its minutes once hid the seconds).
TEST_F(BlotterWindowsTest, DatesTimesAndPricesFitTheirColumns)
{
    const QDateTime wide(QDate(2024, 3, 28), QTime(23, 58, 58));
    const QString dateTime = BlotterBase::dateTimeText(wide);
    const QString date = BlotterBase::dateText(wide);
    const QString price = QStringLiteral("2028.40");
    struct Columns
    {
        int blotter;
        QList<int> dateTimes, dates, prices;
    };
    const QList<Columns> cases {
        {0, {6}, {9, 10}, {2, 3}},
        {1, {6, 11, frmViewOrders::LastModifiedDateColumn}, {}, {2, 3}},
        {2, {}, {10, 11}, {4, 5}},
    };
    for (const Columns &c : cases) {
        const BlotterCase blotter = blotters().at(c.blotter);
        SCOPED_TRACE(blotter.name.toStdString());
        FlexGrid &grid = blotter.grid(registry());
        const QFontMetrics metrics(grid.font());
        // The text's width plus a 4-pixel margin must fit the column width in pixels.
        const auto fits = [&](const QList<int> &columns, const QString &text) {
            for (int col : columns)
                EXPECT_LE(metrics.horizontalAdvance(text) + 4, Twips::toPixels(grid.ColWidth(col)))
                    << "column " << col << " '" << text.toStdString() << "'";
        };
        fits(c.dateTimes, dateTime);
        fits(c.dates, date);
        fits(c.prices, price);
    }
}

} // namespace
