// Stand-ins until the shared computations of the inbound handling are built.
#include "inbound/CMsgHandler.h"

void CMsgHandler::InitializeDictionary(OrderedDict<QString, QString> &myDictionary) const
{
    myDictionary.RemoveAll();
}
