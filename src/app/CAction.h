#pragma once

#include "blotters/BlotterActions.h"
#include "connection/ConnectionActions.h"
#include "core/CoreActions.h"
#include "dealing/DealingActions.h"
#include "portfolio/PortfolioActions.h"

// The controller: each subsystem adds the struct of its procedures as one more base.
struct CAction : CoreActions, ConnectionActions, DealingActions, BlotterActions, PortfolioActions
{
};
