#pragma once

#include <QString>

#include "platform/OrderedDict.h"

// The shared computations of the inbound handling; no state, errors pass to the caller.
class CMsgHandler
{
public:
    void InitializeDictionary(OrderedDict<QString, QString> &myDictionary) const;
};
