// Stand-ins until the shared computations of the inbound handling are built.
#include "inbound/CMsgHandler.h"

#include "core/CFxRecord.h"
#include "core/Global.h"
#include "core/clsIniFile.h"
#include "platform/ProgramFolder.h"

void CMsgHandler::InitializeDictionary(OrderedDict<QString, QString> &myDictionary) const
{
    // Leaves the dictionary empty and adds nothing back.
    myDictionary.RemoveAll();
}

void CMsgHandler::AddRateMon(const CFxRecord &myFxRecord) const
{
    const QString contract = cleanKey(myFxRecord.ContractID());
    clsIniFile ini;
    // Each contract, cleaned of NULs and blanks, gets the VirtualPage setting from its own section
    // of RateMonitor.ini in the program folder. When the setting is absent, ".H" is used.
    ini.setFullPath(ProgramFolder::file(QStringLiteral("RateMonitor.ini")));
    ini.setSectionName(contract);
    g_RateMonPageDict.Add(contract, ini.GetString(QStringLiteral("VirtualPage"), QStringLiteral(".H")));
}
