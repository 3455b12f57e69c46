// A client's first day, in each language: every window the client opens shows its words (no
// bare word code), opens inside the main window, and shows its captions and the data of its
// lists whole.
#include "E2EHarness.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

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
#include "portfolio/FrmClientEnquiry.h"
#include "portfolio/frmRateMonList.h"
#include "portfolio/frmRateMonNewVersion.h"

namespace {

class FirstDayE2ETest : public E2EHarness, public ::testing::WithParamInterface<const char *>
{
protected:
    void menu(const char *name) { mainWindow().menus->action(QLatin1String(name))->trigger(); }

    // Every fault of one window, one line each.
    static QStringList faultsOf(Form &window)
    {
        QApplication::processEvents();
        QStringList faults;
        const QString name = window.objectName();
        static const QRegularExpression wordCode(QStringLiteral("^[A-Z]{1,2}[0-9]{3}$"));
        const auto isCode = [](const QString &text) { return wordCode.match(text.trimmed()).hasMatch(); };
        if (isCode(window.Caption()))
            faults << name + QStringLiteral(" caption ") + window.Caption();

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
        for (const QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
            if (button->isVisible() && isCode(button->text()))
                faults << name + QStringLiteral(" word code ") + button->text();
        }
        for (const QTabWidget *tabs : window.findChildren<QTabWidget *>()) {
            for (int i = 0; i < tabs->count(); ++i)
                if (isCode(tabs->tabText(i)))
                    faults << name + QStringLiteral(" word code ") + tabs->tabText(i);
        }
        for (FlexGrid *grid : window.findChildren<FlexGrid *>()) {
            if (!grid->isVisible())
                continue;
            const FlexGridModel &cells = *grid->cellModel();
            for (int row = 0; row < grid->Rows(); ++row) {
                for (int col = 0; col < grid->Cols(); ++col) {
                    const FlexGridModel::Cell &cell = cells.cell(row, col);
                    if (isCode(cell.text))
                        faults << name + QStringLiteral(" word code ") + cell.text;
                    // Headings keep their given widths and size; a picture lies under its text.
                    if (row == 0 || cell.text.isEmpty() || !cell.picture.isNull() || grid->columnWidth(col) == 0)
                        continue;
                    const int needed = QFontMetrics(cells.cellFont(cell)).horizontalAdvance(cell.text) + 4;
                    if (needed > grid->columnWidth(col))
                        faults << QStringLiteral("%1 %2 (%3, %4) cut: '%5'")
                                      .arg(name, grid->objectName())
                                      .arg(row)
                                      .arg(col)
                                      .arg(cell.text);
                }
            }
        }
        return faults;
    }
};

TEST_P(FirstDayE2ETest, EveryWindowShowsItsWordsWholeAndInsideTheMainWindow)
{
    ASSERT_TRUE(startServer());
    startClient();
    logOn(demoUser(), demoPassword(), QLatin1String(GetParam()));
    ASSERT_TRUE(waitUntilLive());
    QStringList faults;

    faults << faultsOf(Forms().get<frmPriceFeed>());
    for (const char *name : {"mnuActiveTrade", "mnuActiveOrder", "mnuOpenPos"})
        menu(name);
    ASSERT_TRUE(waitFor([] { return Forms().get<frmViewTraders>().gridViewTraders->Rows() > 2; }));
    faults << faultsOf(Forms().get<frmViewTraders>()) << faultsOf(Forms().get<frmViewOrders>())
           << faultsOf(Forms().get<frmViewAllOpenPos>());

    doubleClickCell(*priceBoard(), priceBoardRow(QStringLiteral("EURUSD")), BoardContractCol);
    frmAddTrade *ticket = Forms().find<frmAddTrade>();
    ASSERT_NE(ticket, nullptr);
    ticket->txtLots->setText(QStringLiteral("1"));
    ticket->btnRequest->click();
    ASSERT_TRUE(waitFor([&] { return Forms().find<frmAddTrade>() == ticket && ticket->btnAsk->isEnabled(); }));
    faults << faultsOf(*ticket);
    ticket->btnCancel->click();
    ticket->btnClose->click();

    menu("mnuAddNewOrder");
    faults << faultsOf(Forms().get<frmAddOrder>());
    Forms().unload<frmAddOrder>();

    menu("mnuInactiveTrade");
    frmViewInactiveTraders &tradeHistory = Forms().get<frmViewInactiveTraders>();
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
    ASSERT_TRUE(waitFor([] {
        const FrmClientEnquiry *window = Forms().find<FrmClientEnquiry>();
        return window && window->isEnabled() && !g_EnquiryBusy;
    }));
    FrmClientEnquiry &enquiry = Forms().get<FrmClientEnquiry>();
    for (int page = 0; page < enquiry.tabClientPortfolio->count(); ++page) {
        enquiry.tabClientPortfolio->setCurrentIndex(page);
        faults << faultsOf(enquiry);
    }
    enquiry.btnOPDetail->click();
    enquiry.tabClientPortfolio->setCurrentIndex(4);
    faults << faultsOf(enquiry);

    menu("mnuRateMonitorMaster");
    faults << faultsOf(Forms().get<frmRateMonList>());
    for (const QString &contract : Forms().keys<frmRateMonNewVersion>()) {
        frmRateMonNewVersion &tile = Forms().get<frmRateMonNewVersion>(contract);
        if (tile.Visible())
            faults << faultsOf(tile);
    }
    menu("mnuChangePassword");
    faults << faultsOf(Forms().get<frmChangePassword>());

    faults.removeDuplicates();
    EXPECT_EQ(faults, QStringList()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(boxes.texts(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Languages, FirstDayE2ETest, ::testing::Values("E", "S", "T"));

} // namespace
