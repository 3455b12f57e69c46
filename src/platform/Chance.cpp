/*
 * Draws whole numbers from a function set by tests if there is one, else from Qt's global
 * generator.
 */
#include "Chance.h"

#include <QRandomGenerator>

namespace {
std::function<int(int, int)> &source()
{
    static std::function<int(int, int)> instance;
    return instance;
}
} // namespace

int Chance::between(int low, int high)
{
    if (source())
        return source()(low, high);
    // bounded excludes its upper limit, hence high + 1; between(1, 3) draws from 1, 2 and 3.
    return QRandomGenerator::global()->bounded(low, high + 1);
}

void Chance::setSource(std::function<int(int, int)> s)
{
    source() = std::move(s);
}

void Chance::reset()
{
    source() = nullptr;
}
