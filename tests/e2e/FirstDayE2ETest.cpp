// A client's first day, in each language: every window the client opens shows its words (no
// bare word code), opens inside the main window, and shows its captions, headings, tabs, button
// captions and the data of its lists whole.
#include "E2EHarness.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "blotters/frmViewAllOpenPos.h"
#include "blotters/frmViewInactiveOrders.h"
#include "blotters/frmViewInactiveTraders.h"
#include "blotters/frmViewOrders.h"
#include "blotters/frmViewTraders.h"
#include "connection/frmChangePassword.h"
#include "connection/frmMain.h"
#include "core/Global.h"
#include "dealing/frmAddOrder.h"
#include "dealing/frmAddTrade.h"
#include "dealing/frmPriceFeed.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/MenuRegistry.h"
#include "platform/PlainLabel.h"
#include "portfolio/FrmClientEnquiry.h"
#include "portfolio/frmRateMonList.h"
#include "portfolio/frmRateMonNewVersion.h"

namespace {

// Runs once for each language code given by the instantiation; GetParam() is passed to logOn as
// the language.
class FirstDayE2ETest : public E2EHarness, public ::testing::WithParamInterface<const char *>
{
protected:
    // Triggers the main window's menu action of that object name, as a user choosing the menu
    // would.
    void menu(const char *name) { mainWindow().menus->action(QLatin1String(name))->trigger(); }

    // The width that a button's caption may use, as the style lays the button out; its height
    // is the button's own, as nothing but the button's edge clips the caption.
    static QRect captionRoom(const QAbstractButton &button)
    {
        // The style is given the button's own state and text, so the rectangle it returns is the
        // room it would lay out for this caption.
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = button.text();
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        // Check boxes and radio buttons reserve room for their indicator, so their contents
        // rectangle is asked for instead.
        if (qobject_cast<const QCheckBox *>(&button))
            contents = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<const QRadioButton *>(&button))
            contents = QStyle::SE_RadioButtonContents;
        return button.style()->subElementRect(contents, &option, &button);
    }

    // A control of the same container stands in front of part of this one, as the New Order
    // window's entry group did over its message line and Close button.
    static bool isCovered(const QWidget &control)
    {
        // Qt keeps a widget's children in stacking order, so only visible siblings that come after
        // the control are in front of it. inFront turns true once the control itself has been
        // passed.
        bool inFront = false;
        for (const QObject *child : control.parentWidget()->children()) {
            const auto *sibling = qobject_cast<const QWidget *>(child);
            if (inFront && sibling && sibling->isVisible() && sibling->geometry().intersects(control.geometry()))
                return true;
            inFront = inFront || child == &control;
        }
        return false;
    }

    // Every fault of one window, one line each.
    static QStringList faultsOf(Form &window)
    {
        // Lets pending layouts and updates settle before any geometry is measured.
        QApplication::processEvents();
        QStringList faults;
        const QString name = window.objectName();
        // A word code is one or two capitals followed by three digits, such as "A172"; text that
        // is only such a code means a word that was never looked up.
        static const QRegularExpression wordCode(QStringLiteral("^[A-Z]{1,2}[0-9]{3}$"));
        const auto isCode = [](const QString &text) { return wordCode.match(text.trimmed()).hasMatch(); };
        if (isCode(window.Caption()))
            faults << name + QStringLiteral(" caption ") + window.Caption();

        // Only windows framed inside the main window's MDI area are checked; the frame's geometry
        // is in that area's viewport coordinates.
        if (QMdiSubWindow *frame = window.subWindow()) {
            const QRect room = frame->mdiArea()->viewport()->rect();
            if (!room.contains(frame->geometry()))
                faults << name + QStringLiteral(" opens over the main window's edge");
        }
        for (const QLabel *label : window.findChildren<QLabel *>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            if (isCode(label->text()))
                faults << name + QStringLiteral(" word code ") + label->text();
            // For a wrapped label, the text's wrapped height at the label's width is compared with
            // its height; for a single line, only the width is compared.
            const QRect room = label->contentsRect();
            // A single line may be taller than its label (Chinese glyphs are); as drawn it is whole.
            const bool cut = label->wordWrap()
                ? label->fontMetrics()
                        .boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, label->text())
                        .height()
                    > room.height()
                : label->fontMetrics().horizontalAdvance(label->text()) > room.width();
            if (cut)
                faults << QStringLiteral("%1 %2 cut: '%3'").arg(name, label->objectName(), label->text());
        }
        // Each pair of visible, non-empty labels with the same parent is checked once, j after i;
        // labels in different containers are never compared.
        const QList<QLabel *> labels = window.findChildren<QLabel *>();
        for (qsizetype i = 0; i < labels.size(); ++i) {
            for (qsizetype j = i + 1; j < labels.size(); ++j) {
                const QLabel &one = *labels[i];
                const QLabel &other = *labels[j];
                if (one.isVisible() && other.isVisible() && !one.text().isEmpty() && !other.text().isEmpty()
                    && one.parentWidget() == other.parentWidget() && one.geometry().intersects(other.geometry()))
                    faults << QStringLiteral("%1 %2 over %3").arg(name, one.objectName(), other.objectName());
            }
        }
        for (const QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
            if (!button->isVisible() || button->text().isEmpty())
                continue;
            if (isCode(button->text()))
                faults << name + QStringLiteral(" word code ") + button->text();
            // The caption's width must fit the style's content room, and its tight height only the
            // button's height.
            const QRect room = captionRoom(*button);
            const QFontMetrics metrics = button->fontMetrics();
            const QSize needed(
                metrics.horizontalAdvance(button->text()), metrics.tightBoundingRect(button->text()).height());
            if (needed.width() > room.width() || needed.height() > button->height())
                faults << QStringLiteral("%1 %2 cut: '%3' needs %4 x %5 of %6 x %7 px")
                              .arg(name, button->objectName(), button->text())
                              .arg(needed.width())
                              .arg(needed.height())
                              .arg(room.width())
                              .arg(button->height());
        }
        for (const QTabWidget *tabs : window.findChildren<QTabWidget *>()) {
            const QTabBar &strip = *tabs->tabBar();
            // The style's horizontal tab padding is added to the text width. A tab is cut when it
            // is narrower than that, or when it reaches outside the tab widget.
            const int padding = strip.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &strip);
            for (int i = 0; i < tabs->count(); ++i) {
                if (isCode(tabs->tabText(i)))
                    faults << name + QStringLiteral(" word code ") + tabs->tabText(i);
                const QRect tab = strip.tabRect(i);
                const int needed = strip.fontMetrics().horizontalAdvance(tabs->tabText(i)) + padding;
                if (!tabs->rect().contains(QRect(strip.mapTo(tabs, tab.topLeft()), tab.size())) || needed > tab.width())
                    faults << QStringLiteral("%1 tab cut: '%2' needs %3 of %4 px, strip %5")
                                  .arg(name, tabs->tabText(i))
                                  .arg(needed)
                                  .arg(tab.width())
                                  .arg(tabs->width());
            }
            // Visible tool buttons inside a tab bar are its scroll arrows, shown only when the
            // tabs do not fit.
            for (const QToolButton *scroll : strip.findChildren<QToolButton *>())
                if (scroll->isVisible())
                    faults << QStringLiteral("%1 %2 scrolls its tabs").arg(name, tabs->objectName());
        }
        for (FlexGrid *grid : window.findChildren<FlexGrid *>()) {
            if (!grid->isVisible())
                continue;
            const FlexGridModel &cells = *grid->cellModel();
            const QHeaderView &headings = *grid->horizontalHeader();
            const int headingMargin = headings.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &headings);
            for (int row = 0; row < grid->Rows(); ++row) {
                for (int col = 0; col < grid->Cols(); ++col) {
                    const FlexGridModel::Cell &cell = cells.cell(row, col);
                    if (isCode(cell.text))
                        faults << name + QStringLiteral(" word code ") + cell.text;
                    // A picture lies under its text.
                    if (cell.text.isEmpty() || !cell.picture.isNull() || grid->columnWidth(col) == 0)
                        continue;
                    // Heading rows use the header style's margin and other rows 2 px, each counted
                    // on both sides. For example, text 40 px wide in a body cell needs 44 px of
                    // column.
                    const int margin = row < cells.headerRows() ? headingMargin : 2;
                    const int needed = QFontMetrics(cells.cellFont(cell)).horizontalAdvance(cell.text) + 2 * margin;
                    if (needed > grid->columnWidth(col))
                        faults << QStringLiteral("%1 %2 (%3, %4) cut: '%5' needs %6 of %7 px")
                                      .arg(name, grid->objectName())
                                      .arg(row)
                                      .arg(col)
                                      .arg(cell.text)
                                      .arg(needed)
                                      .arg(grid->columnWidth(col));
                }
            }
        }
        return faults;
    }
};

// Starts the server and client separately, instead of through startLive, so the language under
// test can be passed to logOn.
TEST_P(FirstDayE2ETest, EveryWindowShowsItsWordsWholeAndInsideTheMainWindow)
{
    ASSERT_TRUE(startServer());
    startClient();
    logOn(demoUser(), demoPassword(), QLatin1String(GetParam()));
    ASSERT_TRUE(waitUntilLive());
    QStringList faults;

    faults << faultsOf(Forms().get<frmPriceFeed>());
    // The board shows the demo's contracts whole, down to the last one.
    const FlexGrid &board = *priceBoard();
    // TextMatrix counts heading rows while the view's rows do not, so the same last contract is
    // row Rows() - 2 in one and Rows() - 2 - headerRows in the other. For example, with 10 rows
    // and 1 heading row, these are 8 and 7.
    const int lastContract = board.Rows() - 2 - board.cellModel()->headerRows();
    // The contract is cut when the bottom of its row lies below the viewport's height.
    if (board.rowViewportPosition(lastContract) + board.rowHeight(lastContract) > board.viewport()->height())
        faults << QStringLiteral("frmPriceFeed last contract cut: ") + board.TextMatrix(board.Rows() - 2, 0);
    for (const char *name : {"mnuActiveTrade", "mnuActiveOrder", "mnuOpenPos"})
        menu(name);
    // More than two rows means the trade blotter holds at least one trade, as the deal ticket
    // tests count trades with Rows() - 2.
    ASSERT_TRUE(waitFor([] { return Forms().get<frmViewTraders>().gridViewTraders->Rows() > 2; }));
    faults << faultsOf(Forms().get<frmViewTraders>()) << faultsOf(Forms().get<frmViewOrders>())
           << faultsOf(Forms().get<frmViewAllOpenPos>());

    frmAddTrade *ticket = quotedTicket(QStringLiteral("EURUSD"), QStringLiteral("1"));
    ASSERT_NE(ticket, nullptr);
    faults << faultsOf(*ticket);
    // Cancel drops the quote and Close shuts the ticket, so it does not stay open for the windows
    // checked later.
    ticket->btnCancel->click();
    ticket->btnClose->click();

    menu("mnuAddNewOrder");
    frmAddOrder &order = Forms().get<frmAddOrder>();
    order.btnSubmit->click(); // no lots: the check's message shows
    EXPECT_FALSE(order.lblMessage->text().isEmpty());
    faults << faultsOf(order);
    // The order form's message line and Close button must not have a later sibling drawn over
    // them.
    for (const QWidget *control : {static_cast<QWidget *>(order.lblMessage), static_cast<QWidget *>(order.btnClose)})
        if (isCovered(*control))
            faults << QStringLiteral("frmAddOrder %1 covered").arg(control->objectName());
    // The order form is unloaded before the history windows are opened.
    Forms().unload<frmAddOrder>();

    menu("mnuInactiveTrade");
    frmViewInactiveTraders &tradeHistory = Forms().get<frmViewInactiveTraders>();
    // The earliest start date the picker allows widens the search to the whole history, so the
    // grids fill with rows to measure.
    tradeHistory.DTStartDate->setValue(tradeHistory.DTStartDate->MinDate());
    tradeHistory.btnSearch->click();
    menu("mnuViewInactiveOrders");
    frmViewInactiveOrders &orderHistory = Forms().get<frmViewInactiveOrders>();
    orderHistory.DTStartDate->setValue(orderHistory.DTStartDate->MinDate());
    orderHistory.btnSearch->click();
    ASSERT_TRUE(waitFor([&] {
        return tradeHistory.gridViewInactiveTraders->Rows() > 2 && orderHistory.gridViewInactiveOrders->Rows() > 2;
    }));
    faults << faultsOf(tradeHistory) << faultsOf(orderHistory);

    menu("mnuClientEnquiry");
    // The enquiry is ready once its window is enabled and no enquiry is in progress.
    ASSERT_TRUE(waitFor([] {
        const FrmClientEnquiry *window = Forms().find<FrmClientEnquiry>();
        return window && window->isEnabled() && !g_EnquiryBusy;
    }));
    FrmClientEnquiry &enquiry = Forms().get<FrmClientEnquiry>();
    // Each page is made current in turn, because the checks skip widgets that are not visible and
    // only the current page's widgets are.
    for (int page = 0; page < enquiry.tabClientPortfolio->count(); ++page) {
        enquiry.tabClientPortfolio->setCurrentIndex(page);
        faults << faultsOf(enquiry);
    }
    enquiry.btnOPDetail->click();
    // After the detail button is pressed, page 4 is made current and checked again.
    enquiry.tabClientPortfolio->setCurrentIndex(4);
    faults << faultsOf(enquiry);

    menu("mnuRateMonitorMaster");
    faults << faultsOf(Forms().get<frmRateMonList>());
    // Each rate-monitor tile is keyed by its contract; only the tiles that are shown are checked.
    for (const QString &contract : Forms().keys<frmRateMonNewVersion>()) {
        frmRateMonNewVersion &tile = Forms().get<frmRateMonNewVersion>(contract);
        if (tile.Visible())
            faults << faultsOf(tile);
    }
    menu("mnuChangePassword");
    faults << faultsOf(Forms().get<frmChangePassword>());

    // The enquiry's widgets outside the pages are checked once per page, so the same fault line
    // can appear several times.
    faults.removeDuplicates();
    EXPECT_EQ(faults, QStringList()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(boxes.texts(), QStringList());
}

// English, and the two other language codes that logOn maps to their radio buttons.
INSTANTIATE_TEST_SUITE_P(Languages, FirstDayE2ETest, ::testing::Values("E", "S", "T"));

} // namespace
