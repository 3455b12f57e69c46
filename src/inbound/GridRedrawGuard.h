#pragma once

class FlexGrid;

// Holds a grid's repainting off from the first change until the guard ends, then gives the
// grid back the repainting state it had, whether the update finished or failed. A guard that
// never saw a change leaves the grid alone, so a refresh that writes nothing costs no repaint.
class GridRedrawGuard
{
public:
    explicit GridRedrawGuard(FlexGrid &grid);
    ~GridRedrawGuard();
    GridRedrawGuard(const GridRedrawGuard &) = delete;
    GridRedrawGuard &operator=(const GridRedrawGuard &) = delete;

    // Call before each change of the grid.
    void aboutToChange();

private:
    FlexGrid &m_grid;
    bool m_engaged = false;
    bool m_wasOn = true;
};
