/*
 * Lists every fuzz target with its name, which is also the name of its corpus folder, so that a
 * runner can go through all of them in turn.
 */
#include "FuzzTargets.h"

namespace FuzzTargets {

namespace {
constexpr Target targets[] = {
    {"inbound", &inbound},
    {"packed_order", &packedOrder},
    {"packed_trade", &packedTrade},
    {"fixed_layouts", &fixedLayouts},
    {"settings_file", &settingsFile},
    {"word_file", &wordFile},
};
} // namespace

std::span<const Target> all()
{
    return targets;
}

} // namespace FuzzTargets
