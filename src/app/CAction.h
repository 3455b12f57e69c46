#pragma once

#include "blotters/BlotterActions.h"
#include "core/CoreActions.h"

// The controller: each subsystem adds the struct of its procedures as one more base.
struct CAction : CoreActions, BlotterActions
{
};
