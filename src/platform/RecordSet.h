#pragma once

// RecordSet with its cursor test EOF() usable. <cstdio> defines EOF as a macro, which would
// turn every call of EOF() into nonsense: include it first so that its guard keeps the macro
// from coming back, then lift it. That holds for the rest of the including file, so include
// this header only where EOF() is called; elsewhere platform/RecordSetType.h.
#include <cstdio>
#undef EOF

#include "platform/RecordSetType.h"
