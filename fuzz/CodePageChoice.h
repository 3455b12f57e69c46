#pragma once

#include <cstdint>

// Sets the process code page to that of logon language E, S or T, chosen by a byte of the
// input. Only a change is passed on: each change rebuilds the converters.
void useCodePageOf(std::uint8_t choice);
