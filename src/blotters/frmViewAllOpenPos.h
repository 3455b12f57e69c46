#pragma once

#include <QPixmap>
#include <QString>

#include "inbound/DeferredRefresh.h"
#include "inbound/OpenPositionGridState.h"
#include "platform/Form.h"
#include "platform/OrderedDict.h"

class FlexGrid;
class QPushButton;

// The open-position blotter: one grid row per open position, newest on top, and the blank
// row last. The floating P&L refresh finds its columns through m_FieldColumn. A click on a
// reference ticks the position for a liquidation of several; a double-click on a row's first
// two cells closes it by an order or at market.
class frmViewAllOpenPos : public Form
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 12;
    static constexpr int CloseByOrderColumn = 0;
    static constexpr int LiquidationColumn = 1;
    // The reference column; it also carries the tick of a row chosen for liquidation.
    static constexpr int ReferenceColumn = 2;
    static constexpr int ContractColumn = 3;

    frmViewAllOpenPos();

    // Controls, owned by the window.
    QPushButton *btnClose;
    FlexGrid *gridViewAllOpenPos;

    // Heading text -> column. Kept for the whole run, across unloads and languages: the
    // first column with a text keeps it.
    OrderedDict<QString, int> &m_FieldColumn;
    // The ticking state, kept across unloads: the tick picture once loaded, the contract of
    // the ticked rows, and how many rows the last count found ticked.
    QPixmap &m_TickPicture;
    QString &m_SelectedContract;
    qint16 &m_TickedCount;

    // Rows 1 to Rows - 2: neither the heading nor the permanent blank last row.
    static bool isPositionRow(const FlexGrid &grid, int row);

    // Puts the close-by-order and liquidation pictures (2 and 1 of the main window's
    // ButtonImageList, centred beside their captions) into the row's action cells; the cell
    // (row, 1) is current afterwards. Without a main window the cells keep their text only.
    void showActionPictures(int row);

    // What the floating P&L refresh knows of the grid; it dies with the grid.
    OpenPositionGridState &refreshState() { return m_refreshState; }

    // A price tick asks for the refresh of the current rates and P&L; it runs once when the
    // event loop next turns with the socket reader idle, as the screen shows the cells once
    // per frame anyway, so a burst of ticks costs one refresh.
    void requestRefresh();
    // Runs an asked-for refresh now. Whatever reads the cells or changes the rows or the
    // positions calls it first, so that it sees the grid as if each tick had refreshed it.
    void flushPendingRefresh();
    // The same for the blotter if it is loaded; a blotter never loaded has nothing pending.
    static void flushPendingRefreshIfLoaded();

    void btnClose_Click();
    void gridViewAllOpenPos_Click();
    void gridViewAllOpenPos_DblClick();

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload() override;

private:
    void CountTickedRows();
    void refreshNow();

    OpenPositionGridState m_refreshState;
    DeferredRefresh m_refresh;
};
