#pragma once

#include <functional>

// Random choices (the link picture while reading), replaceable in tests.
class Chance
{
public:
    // A whole number from low to high, both included.
    static int between(int low, int high);
    static void setSource(std::function<int(int low, int high)> source);
    static void reset();
};
