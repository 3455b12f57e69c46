#include "CQMQuoteReply.h"

// A plain data record; its members are all defined in the header.
