#pragma once

// The controller procedures of the inbound message handling, reached as CAction::...
// They keep no state.
struct InboundActions
{
};
