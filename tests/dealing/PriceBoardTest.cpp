/*
 * Checks the price board end to end: which rows it loads and in what order, the cell text, fonts,
 * colours and pictures by status and price move, the column widths against headings in each
 * language, and window geometry saved to and read from Preference.ini. Rates are fed through the
 * fixture's addRate before the board is first reached through board(). Preferences are written and
 * read under the frmPriceFeed section, so a test can seed them before load or inspect them after
 * unload.
 */
#include "DealingFixture.h"

#include <QApplication>
#include <QPalette>
#include <QPushButton>
#include <QSignalSpy>

#include "connection/frmMain.h"
#include "core/CFxRecord.h"
#include "core/clsIniFile.h"
#include "dealing/BoardPictures.h"
#include "platform/ImageList.h"
#include "support/FakeWinsock.h"

namespace {

// The palette's Dark colour is the text colour expected for a suspended contract.
QColor buttonShadow()
{
    return QApplication::palette().color(QPalette::Dark);
}

class PriceBoardTest : public DealingFixture
{
protected:
    void writePreference(const QString &key, const QString &value) const
    {
        clsIniFile ini;
        ini.setFullPath(iniPath());
        ini.setSectionName(QStringLiteral("frmPriceFeed"));
        ini.PutString(key, value);
    }
    // Gives "missing" when the key is absent, so an unwritten key cannot pass for an empty value.
    QString readPreference(const QString &key) const
    {
        clsIniFile ini;
        ini.setFullPath(iniPath());
        ini.setSectionName(QStringLiteral("frmPriceFeed"));
        return ini.GetString(key, QStringLiteral("missing"));
    }
};

// Rows follow the contract list's order and skip NOKRATE, which has no rate. XAUUSD, which has no
// contract, comes last. Each record's PosNum becomes its row number, whatever its order of
// arrival.
TEST_F(PriceBoardTest, RowsFollowTheContractListThenTheRatesThatNoContractLists)
{
    // The contract list and the rate list disagree in order and in membership.
    for (const char *code : {"GBPUSD", "EURUSD", "NOKRATE", "USDJPY"})
        addContract(QString::fromLatin1(code));
    const auto usdjpy = addRate(price(QStringLiteral("USDJPY"), 150.12, 150.15));
    const auto orphan = addRate(price(QStringLiteral("XAUUSD"), 2030.5, 2031.0));
    const auto eurusd = addRate(price(QStringLiteral("EURUSD"), 1.0812, 1.0815));
    const auto gbpusd = addRate(price(QStringLiteral("GBPUSD"), 1.2655, 1.2658));

    board();

    const QStringList expected
        = {QStringLiteral("GBPUSD"), QStringLiteral("EURUSD"), QStringLiteral("USDJPY"), QStringLiteral("XAUUSD")};
    // Four contracts plus the heading row and the blank last row give 6 rows.
    ASSERT_EQ(grid().Rows(), expected.size() + 2); // heading row and the blank last row
    for (int row = 1; row <= expected.size(); ++row)
        EXPECT_EQ(text(row, 0), expected[row - 1]) << row;
    EXPECT_EQ(text(grid().Rows() - 1, 0), QString());
    EXPECT_EQ(gbpusd->PosNum(), 1);
    EXPECT_EQ(eurusd->PosNum(), 2);
    EXPECT_EQ(usdjpy->PosNum(), 3);
    EXPECT_EQ(orphan->PosNum(), 4);
    EXPECT_EQ(m_boxes.count(), 0) << m_boxes.last().toStdString();
    EXPECT_EQ(g_PriceUpdateMode, QStringLiteral("A"));
}

TEST_F(PriceBoardTest, AnEmptyRateListGivesHeadingsAndTheBlankRowAndStillSwitchesPricesOn)
{
    board();
    EXPECT_EQ(grid().Rows(), 2);
    EXPECT_EQ(g_PriceUpdateMode, QStringLiteral("A"));
    EXPECT_EQ(m_boxes.count(), 0);
}

// Loading writes numbers as plain values ("1.2", not "1.2000"). Column 5 has no heading and a
// width of 240. Column 6 has width 0 yet still holds the closing price. With no words added,
// headings and captions show as their codes. Data rows are bold only in columns 0 to 4.
TEST_F(PriceBoardTest, LoadWritesPlainNumbersHighAskLowBidAndTheTimeWithHeadingsAndColumnWidths)
{
    addContract(QStringLiteral("EURUSD"));
    CFxRecord rate = price(QStringLiteral("EURUSD"), 1.2, 1.2003);
    rate.setHighAsk(1.25);
    rate.setLowBid(1.1);
    rate.setClosing(1.19);
    addRate(rate);

    board();

    EXPECT_EQ(text(1, 1), QStringLiteral("1.2"));
    EXPECT_EQ(text(1, 2), QStringLiteral("1.2003"));
    EXPECT_EQ(text(1, 3), QStringLiteral("1.25"));
    EXPECT_EQ(text(1, 4), QStringLiteral("1.1"));
    EXPECT_EQ(text(1, 6), QStringLiteral("1.19")); // hidden, still written
    EXPECT_EQ(text(1, 7), QStringLiteral("05/Mar/2024 14:03:09"));

    const QStringList headings = {QStringLiteral("T002"), QStringLiteral("P031"), QStringLiteral("P032"),
        QStringLiteral("P182"), QStringLiteral("P183"), QString(), QStringLiteral("P184"), QStringLiteral("P033")};
    const int widths[] = {900, 950, 950, 950, 950, 240, 0, 2010};
    for (int col = 0; col < 8; ++col) {
        EXPECT_EQ(text(0, col), headings[col]) << col;
        EXPECT_TRUE(cell(0, col).bold) << col;
        EXPECT_EQ(grid().ColWidth(col), widths[col]) << col;
        EXPECT_EQ(cell(1, col).bold, col <= 4) << col;
    }
    EXPECT_EQ(board().Caption(), QStringLiteral("G103"));
    EXPECT_EQ(board().btnClose->text(), QStringLiteral("A045"));
}

TEST_F(PriceBoardTest, TheWidestTextsFitTheirColumnsInEachLanguage)
{
    // Arial's widths (or a metric-compatible stand-in's): the built-in widths were sized for them.
    const QStringList codes = {QStringLiteral("T002"), QStringLiteral("P031"), QStringLiteral("P032"),
        QStringLiteral("P182"), QStringLiteral("P183"), QStringLiteral("P184"), QStringLiteral("P033")};
    const QList<QStringList> languages = {
        {"Contract", "Bid", "Ask", "High", "Low", "Close", "Last Update"},
        {u"合约"_qs, u"买入价"_qs, u"卖出价"_qs, u"最高"_qs, u"最低"_qs, u"收盘价"_qs, u"更新时间"_qs},
        {u"合約"_qs, u"買入價"_qs, u"賣出價"_qs, u"最高"_qs, u"最低"_qs, u"收市價"_qs, u"更新時間"_qs},
    };
    const QDateTime widestTime(QDate(2024, 5, 28), QTime(20, 28, 28));
    // For each price precision the test uses the widest prices and a time whose digits give the
    // widest text.
    for (const auto &[code, bid, ask, decimals] : {std::tuple {"XAUUSD", 2034.53, 2035.18, 2},
             std::tuple {"USDJPY", 149.835, 149.888, 3}, std::tuple {"EURUSD", 1.08765, 1.08788, 5}}) {
        CFxRecord rate = price(QString::fromLatin1(code), bid, ask);
        rate.setPriceDecimalPlace(decimals);
        rate.setLastUpdated(widestTime);
        addRate(rate);
    }
    for (const QStringList &words : languages) {
        SCOPED_TRACE(words.first().toStdString());
        g_WordDict.RemoveAll();
        for (int i = 0; i < codes.size(); ++i)
            g_WordDict.Add(codes[i], words[i]);
        // Unloading all forms makes the board load again with the new words as its headings.
        Forms().unloadAll();
        board().Show();
        ASSERT_EQ(m_boxes.count(), 0);
        for (int row = 0; row < grid().Rows(); ++row) {
            for (int col = 0; col < grid().Cols(); ++col) {
                const FlexGridModel::Cell &shown = cell(row, col);
                const int textWidth = QFontMetrics(grid().cellModel()->cellFont(shown)).horizontalAdvance(shown.text);
                // Hidden columns and empty cells are skipped. Every other cell needs its text
                // width plus 4 px to fit inside the column.
                if (grid().ColWidth(col) > 0 && !shown.text.isEmpty()) {
                    EXPECT_LE(textWidth + 4, grid().columnWidth(col)) << shown.text.toStdString();
                }
            }
        }
    }
}

// Status "A" gives the button face, black text and the active plate. Any other status, " "
// included, gives orange, the shadow colour and the suspended plate. Every contract cell is
// centred.
TEST_F(PriceBoardTest, ContractCellLooksByStatusAtLoadAndAfterAChange)
{
    struct Case
    {
        const char *code;
        const char *status;
        QColor back;
        QColor fore;
        int plate;
    };
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    const Case cases[] = {
        {"AAA", "A", buttonFace, Qt::black, BoardPictures::ActivePlate},
        {"SSS", "S", QColor(255, 128, 0), buttonShadow(), BoardPictures::SuspendedPlate},
        {"BLANK", " ", QColor(255, 128, 0), buttonShadow(), BoardPictures::SuspendedPlate},
    };
    for (const Case &c : cases) {
        addContract(QString::fromLatin1(c.code));
        addRate(price(QString::fromLatin1(c.code), 1.1, 1.2, QString::fromLatin1(c.status)));
    }
    board();
    for (int row = 1; row <= 3; ++row) {
        const Case &c = cases[row - 1];
        EXPECT_EQ(cell(row, 0).backColor, c.back) << c.code;
        EXPECT_EQ(cell(row, 0).foreColor, c.fore) << c.code;
        EXPECT_TRUE(samePicture(cell(row, 0).picture, c.plate)) << c.code;
        EXPECT_EQ(grid().cellModel()->effectiveAlignment(row, 0), FlexAlignment::CenterCenter);
    }

    // A change of status swaps text colour and plate; the background of the load stays.
    CAction::Act_DisplaySuspendActive_PriceFeed(grid(), 1, QStringLiteral("S"));
    CAction::Act_DisplaySuspendActive_PriceFeed(grid(), 2, QStringLiteral("A"));
    EXPECT_EQ(cell(1, 0).backColor, buttonFace);
    EXPECT_EQ(cell(1, 0).foreColor, buttonShadow());
    EXPECT_TRUE(samePicture(cell(1, 0).picture, BoardPictures::SuspendedPlate));
    EXPECT_EQ(cell(2, 0).backColor, QColor(255, 128, 0));
    EXPECT_EQ(cell(2, 0).foreColor, QColor(Qt::black));
    EXPECT_TRUE(samePicture(cell(2, 0).picture, BoardPictures::ActivePlate));
}

// "U" paints the four price cells green and sets the rise arrow. "D" paints them red and sets the
// fall arrow. "S" paints them black and keeps the last arrow. An unknown letter leaves both colour
// and arrow as they were.
TEST_F(PriceBoardTest, MovePaintsThePriceCellsAndTheArrowWhichStaysOnAnUnchangedPrice)
{
    addContract(QStringLiteral("EURUSD"));
    addRate(price(QStringLiteral("EURUSD"), 1.1, 1.2));
    board();

    struct Step
    {
        const char *move;
        QColor color;
        int arrow; // expected picture in column 5 afterwards
    };
    const Step steps[] = {
        {"U", QColor(0, 128, 0), BoardPictures::RiseArrow}, {"S", QColor(Qt::black), BoardPictures::RiseArrow},
        {"D", QColor(255, 0, 0), BoardPictures::FallArrow},
        {"X", QColor(255, 0, 0), BoardPictures::FallArrow}, // an unknown letter paints nothing
    };
    for (const Step &step : steps) {
        CAction::Act_DisplayColorUpdate_PriceFeed(grid(), QString::fromLatin1(step.move), 1);
        for (int col = 1; col <= 4; ++col)
            EXPECT_EQ(cell(1, col).foreColor, step.color) << step.move << " col " << col;
        EXPECT_TRUE(samePicture(cell(1, 5).picture, step.arrow)) << step.move;
    }
    EXPECT_EQ(m_boxes.count(), 0);
}

// While a frmMain exists, the pictures come from its button image list: 4 active, 3 suspended, 5
// rise, 6 fall.
TEST_F(PriceBoardTest, PicturesComeFromTheMainWindowsButtonImageListWhenThereIsOne)
{
    frmMain main(new FakeWinsock);
    const ImageList &pictures = main.ButtonImageList();
    const auto shows = [&](const QPixmap &shown, int number) {
        return !shown.isNull() && shown.toImage() == pictures.picture(number).toImage();
    };
    addContract(QStringLiteral("EURUSD"));
    addRate(price(QStringLiteral("EURUSD"), 1.1, 1.2));
    board();
    EXPECT_TRUE(shows(cell(1, 0).picture, 4)); // active contract

    CAction::Act_DisplayColorUpdate_PriceFeed(grid(), QStringLiteral("U"), 1);
    EXPECT_TRUE(shows(cell(1, 5).picture, 5));
    CAction::Act_DisplayColorUpdate_PriceFeed(grid(), QStringLiteral("D"), 1);
    EXPECT_TRUE(shows(cell(1, 5).picture, 6));
    CAction::Act_DisplaySuspendActive_PriceFeed(grid(), 1, QStringLiteral("S"));
    EXPECT_TRUE(shows(cell(1, 0).picture, 3));
}

TEST_F(PriceBoardTest, PaintingARowOutsideTheGridShowsItsBox)
{
    board();
    CAction::Act_DisplayColorUpdate_PriceFeed(grid(), QStringLiteral("U"), 40);
    ASSERT_EQ(m_boxes.count(), 1);
    // Only the prefix is compared, because the box text ends with a time.
    EXPECT_TRUE(m_boxes.last().startsWith(
        QStringLiteral("Error Detected: Class = CAction, Sub = Act_DisplayColorUpdate_PriceFeed()  ")));
}

// With no preferences the board opens at its built-in geometry. Unloading writes the new values,
// and loading again reads them back.
TEST_F(PriceBoardTest, GeometryDefaultsThenRoundTripsThroughPreferenceIni)
{
    board();
    EXPECT_EQ(board().Top(), 0);
    EXPECT_EQ(board().Left(), 7350);
    EXPECT_EQ(board().Width(), 7970);
    EXPECT_EQ(board().Height(), 4000);

    board().setLeft(1200);
    board().setTop(450);
    board().setWidth(9000);
    board().setHeight(5100);
    ASSERT_TRUE(Forms().unload<frmPriceFeed>());
    EXPECT_EQ(readPreference(QStringLiteral("Width")), QStringLiteral("9000"));
    EXPECT_EQ(readPreference(QStringLiteral("Left")), QStringLiteral("1200"));

    // board() loads the form again here, reading the values just written.
    EXPECT_EQ(board().Left(), 1200);
    EXPECT_EQ(board().Top(), 450);
    EXPECT_EQ(board().Width(), 9000);
    EXPECT_EQ(board().Height(), 5100);
}

// The unreadable Width falls back to the default 7970, while the other three keys are still taken
// from the file.
TEST_F(PriceBoardTest, AValueThatDoesNotParseCostsOnlyItsOwnKey)
{
    writePreference(QStringLiteral("Width"), QStringLiteral("wide"));
    writePreference(QStringLiteral("Height"), QStringLiteral("5100"));
    writePreference(QStringLiteral("Top"), QStringLiteral("450"));
    writePreference(QStringLiteral("Left"), QStringLiteral("1200"));

    board();

    EXPECT_EQ(board().Width(), 7970);
    EXPECT_EQ(board().Height(), 5100);
    EXPECT_EQ(board().Top(), 450);
    EXPECT_EQ(board().Left(), 1200);
    EXPECT_EQ(m_boxes.count(), 0);
}

// Without the icon file the board still loads: the hidden column stays at width 0, the saved width
// is used, and prices are switched on.
TEST_F(PriceBoardTest, AMissingIconCostsOnlyTheIcon)
{
    ASSERT_TRUE(QFile::remove(m_dir.filePath(QStringLiteral("IMG/kw.ico"))));
    writePreference(QStringLiteral("Width"), QStringLiteral("9000"));

    board();

    EXPECT_EQ(grid().ColWidth(6), 0);
    EXPECT_EQ(board().Width(), 9000);
    EXPECT_EQ(g_PriceUpdateMode, QStringLiteral("A"));
}

TEST_F(PriceBoardTest, TheIconIsTakenFromTheProgramFolder)
{
    board();
    EXPECT_FALSE(board().windowIcon().isNull());
}

// Even while the board is minimised, unloading saves the position and size it had when shown
// normally.
TEST_F(PriceBoardTest, AMinimisedBoardWritesItsNormalGeometry)
{
    board().Show();
    board().setLeft(1200);
    board().setTop(450);
    board().setWidth(9000);
    board().setHeight(5100);
    QCoreApplication::processEvents();
    board().setWindowState(Form::FormWindowState::Minimized);
    QCoreApplication::processEvents();

    ASSERT_TRUE(Forms().unload<frmPriceFeed>());

    EXPECT_EQ(readPreference(QStringLiteral("Width")), QStringLiteral("9000"));
    EXPECT_EQ(readPreference(QStringLiteral("Height")), QStringLiteral("5100"));
    EXPECT_EQ(readPreference(QStringLiteral("Top")), QStringLiteral("450"));
    EXPECT_EQ(readPreference(QStringLiteral("Left")), QStringLiteral("1200"));
}

TEST_F(PriceBoardTest, ResizeKeepsTheGridInsideTheWindowButNotBelowItsMargins)
{
    board().Show();
    board().setWidth(9000);
    board().setHeight(5000);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid().width(), 592); // 8875 twips, to the nearest pixel
    EXPECT_EQ(board().btnClose->width(), 592);
    EXPECT_EQ(grid().height(), 285);

    // Shrinking the window below the grid's margins leaves the grid's size as it was, rather than
    // making it smaller.
    const QSize before = grid().size();
    board().setWidth(120);
    board().setHeight(700);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid().size(), before);
}

// Close only hides the board; it stays loaded and a tick still updates it. The tick writes the bid
// padded to the record's 4 decimals ("1.1500"), unlike the plain "1.1" written at load.
TEST_F(PriceBoardTest, CloseHidesTheBoardWhichKeepsTakingTicks)
{
    addContract(QStringLiteral("EURUSD"));
    addRate(price(QStringLiteral("EURUSD"), 1.1, 1.2));
    board().Show();

    board().btnClose->click();

    ASSERT_TRUE(Forms().isLoaded<frmPriceFeed>());
    EXPECT_FALSE(board().Visible());
    CAction::Act_UpdatePriceRate(price(QStringLiteral("EURUSD"), 1.15, 1.25));
    EXPECT_EQ(text(1, 1), QStringLiteral("1.1500"));
    EXPECT_FALSE(board().Visible());
}

} // namespace
