#pragma once

#include <gtest/gtest.h>

#include "support/TestWorld.h"

// A test in a world of its own: made before SetUp, finished in TearDown, before the members
// of the test itself go.
class TestWorldFixture : public ::testing::Test, protected TestWorld
{
protected:
    using TestWorld::TestWorld;

    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    void TearDown() override { finish(); }
};
