#pragma once

#include <QString>

#include "inbound/DeferredRefresh.h"
#include "inbound/OpenPositionGridState.h"
#include "platform/Form.h"
#include "platform/OrderedDict.h"

class FlexGrid;
class QPushButton;

// The open-position blotter: one grid row per open position, newest on top, and the blank
// row last. The floating P&L refresh finds its columns through m_FieldColumn.
class frmViewAllOpenPos : public Form
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 12;
    // The reference column; it also carries the tick of a row chosen for liquidation.
    static constexpr int ReferenceColumn = 2;

    frmViewAllOpenPos();

    // Controls, owned by the window.
    QPushButton *btnClose;
    FlexGrid *gridViewAllOpenPos;

    // Heading text -> column. Kept for the whole run, across unloads and languages: the
    // first column with a text keeps it.
    OrderedDict<QString, int> &m_FieldColumn;

    // Puts the close-by-order and liquidation pictures (2 and 1 of the main window's
    // ButtonImageList, centred) into the row's action cells; the cell (row, 1) is current
    // afterwards. Without a main window the cells keep their text only.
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

protected:
    void Form_Load() override;

private:
    void setIcon();
    void refreshNow();

    OpenPositionGridState m_refreshState;
    DeferredRefresh m_refresh;
};
