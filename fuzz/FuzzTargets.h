#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The fuzz targets. Each takes one input and returns 0; a fault shows as a crash or a
// sanitizer report. libFuzzer runs one target per executable; the corpus replay test runs
// them all over their committed corpora.
namespace FuzzTargets {

// Arbitrary bytes through the socket reader and the dispatcher of a client that has logged
// on and downloaded, as the server would send them.
int inbound(const std::uint8_t *data, std::size_t size);
// The packed order and trade records, and their filing into the record sets.
int packedOrder(const std::uint8_t *data, std::size_t size);
int packedTrade(const std::uint8_t *data, std::size_t size);
// The field readers of the fixed layouts and the decoders built on them, in each code page.
int fixedLayouts(const std::uint8_t *data, std::size_t size);
// A settings file (login.txt) read and written through the private-profile functions.
int settingsFile(const std::uint8_t *data, std::size_t size);
// A word file in the code page its name chooses.
int wordFile(const std::uint8_t *data, std::size_t size);

struct Target
{
    const char *name; // also the corpus folder's name
    int (*run)(const std::uint8_t *data, std::size_t size);
};

std::span<const Target> all();

} // namespace FuzzTargets
