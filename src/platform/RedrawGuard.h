#pragma once

class FlexGrid;

// Holds a grid's repainting off while a batch of writes runs, then gives the grid back the
// repainting state it had before, however the writes end. Guards nest: an inner guard leaves
// repainting off when an outer one had switched it off.
//
// Start::Now switches repainting off at once. Start::OnFirstChange waits for the first
// aboutToChange(), so a refresh that writes nothing leaves the grid alone and costs no repaint.
class RedrawGuard
{
public:
    enum class Start { Now, OnFirstChange };

    explicit RedrawGuard(FlexGrid &grid, Start start = Start::Now);
    ~RedrawGuard();
    RedrawGuard(const RedrawGuard &) = delete;
    RedrawGuard &operator=(const RedrawGuard &) = delete;

    // Call before each change of the grid; only the first call does anything.
    void aboutToChange();

private:
    FlexGrid &m_grid;
    bool m_engaged = false;
    bool m_wasOn = true;
};
