/*
 * Switches a grid's repainting off at most once per guard, remembering the prior state for the
 * destructor to restore.
 */
#include "platform/RedrawGuard.h"

#include "platform/FlexGrid.h"

RedrawGuard::RedrawGuard(FlexGrid &grid, Start start)
    : m_grid(grid)
{
    if (start == Start::Now)
        aboutToChange();
}

RedrawGuard::~RedrawGuard()
{
    // A guard that was never engaged leaves the grid untouched.
    if (m_engaged)
        m_grid.setRedraw(m_wasOn);
}

void RedrawGuard::aboutToChange()
{
    if (m_engaged)
        return;
    m_engaged = true;
    m_wasOn = m_grid.Redraw();
    m_grid.setRedraw(false);
}
