/*
 * Tests a scoped guard over a FlexGrid's Redraw flag. Constructing the guard turns Redraw off, and
 * destroying it puts back the value seen at construction, whether the scope ends normally, inside
 * another guard, or by an exception. The OnFirstChange start mode waits for the first
 * aboutToChange call before turning Redraw off, so a grid nobody touched keeps Redraw on.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/FlexGrid.h"
#include "platform/RedrawGuard.h"

namespace {

TEST(RedrawGuardTest, GivesBackTheEarlierStateHoweverTheWritesEnd)
{
    FlexGrid grid;
    {
        const RedrawGuard outer(grid);
        EXPECT_FALSE(grid.Redraw());
        {
            const RedrawGuard inner(grid);
            EXPECT_FALSE(grid.Redraw());
        }
        EXPECT_FALSE(grid.Redraw()); // the inner guard leaves the outer one's state
    }
    EXPECT_TRUE(grid.Redraw());

    // The guard's destructor runs while the exception unwinds, so Redraw is on again before
    // EXPECT_THROW catches it.
    EXPECT_THROW(
        {
            const RedrawGuard guard(grid);
            throw std::runtime_error("write failed");
        },
        std::runtime_error);
    EXPECT_TRUE(grid.Redraw());
}

TEST(RedrawGuardTest, OnFirstChangeLeavesAGridThatSawNoChangeAlone)
{
    FlexGrid grid;
    {
        const RedrawGuard guard(grid, RedrawGuard::Start::OnFirstChange);
        EXPECT_TRUE(grid.Redraw());
    }
    EXPECT_TRUE(grid.Redraw());

    {
        RedrawGuard guard(grid, RedrawGuard::Start::OnFirstChange);
        guard.aboutToChange();
        EXPECT_FALSE(grid.Redraw());
        // A second aboutToChange call keeps Redraw off, and leaving the block still gives back the
        // true seen at construction.
        guard.aboutToChange();
        EXPECT_FALSE(grid.Redraw());
    }
    EXPECT_TRUE(grid.Redraw());
}

} // namespace
