#pragma once

#include <QString>

#include "platform/OrderedDict.h"

class CFxRecord;

// The shared computations of the inbound handling; no state, errors pass to the caller.
class CMsgHandler
{
public:
    void InitializeDictionary(OrderedDict<QString, QString> &myDictionary) const;
    // Registers the contract's rate-monitor page; a contract registered already fails.
    void AddRateMon(const CFxRecord &myFxRecord) const;
};
