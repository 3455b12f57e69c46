/*
 * aboutToChange saves Redraw and turns it off on its first call only; the destructor restores it
 * only when engaged.
 */
#include "inbound/GridRedrawGuard.h"

#include "platform/FlexGrid.h"

GridRedrawGuard::GridRedrawGuard(FlexGrid &grid)
    : m_grid(grid)
{ }

GridRedrawGuard::~GridRedrawGuard()
{
    if (m_engaged)
        m_grid.setRedraw(m_wasOn);
}

void GridRedrawGuard::aboutToChange()
{
    if (m_engaged)
        return;
    m_engaged = true;
    m_wasOn = m_grid.Redraw();
    m_grid.setRedraw(false);
}
