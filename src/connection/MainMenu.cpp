/*
 * Builds the main menu's entries once, in menu order, from literal names, parents, captions and
 * word codes. topMenu makes entries with no parent that have sub-entries. command makes entries
 * under the given parent that have none.
 */
#include "connection/MainMenu.h"

namespace {

MainMenuEntry topMenu(const char *name, const char *caption, const char *word)
{
    return {QLatin1String(name), QString(), QLatin1String(caption), QLatin1String(word), true};
}

// An empty parent gives a top-level entry without sub-entries, as for mnuAddNewOrder and the
// entries after it.
MainMenuEntry command(const char *name, const char *parent, const char *caption, const char *word)
{
    return {QLatin1String(name), QLatin1String(parent), QLatin1String(caption), QLatin1String(word), false};
}

} // namespace

const QList<MainMenuEntry> &mainMenuEntries()
{
    // A function-local static is built on the first call only, and every caller shares this one
    // list by reference.
    static const QList<MainMenuEntry> entries = {
        topMenu("mnuConnect", "Connect", "G102"),
        command("mnuLogin", "mnuConnect", "Login", "G113"),
        command("mnuDisconnect", "mnuConnect", "Disconnect", "G190"),
        topMenu("mnuRate", "Rate", "G103"),
        command("mnuRatePrice", "mnuRate", "Rate Price", "G103"),
        command("mnuRateMonitorMaster", "mnuRate", "Rate Monitor List", "G210"),
        topMenu("mnuView", "View", "G104"),
        command("mnuActiveTrade", "mnuView", "View Active Trade", "G105"),
        command("mnuInactiveTrade", "mnuView", "View Inactive Trade", "G106"),
        command("mnuActiveOrder", "mnuView", "View Active Order", "G107"),
        command("mnuViewInactiveOrders", "mnuView", "View Inactive Order", "G108"),
        command("mnuOpenPos", "mnuView", "View Open Position", "G109"),
        command("mnuOrderApproval", "mnuView", "View Order Approval", "G115"),
        command("mnuAddNewOrder", "", "AddNewOrder", "G110"),
        // The doubled ampersand shows as one.
        command("mnuRefreshPL", "", "Refresh Floating P&&L", "H186"),
        command("mnuClientEnquiry", "", "Client Enquiry", "C062"),
        command("mnuChangePassword", "", "Change Password", "G172"),
        command("mnuNews", "", "News", "H185"),
        command("mnuChart", "", "Chart", "H188"),
    };
    return entries;
}
