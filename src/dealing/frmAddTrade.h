#pragma once

#include <QString>

#include "platform/Form.h"

// The deal ticket. For now it can be loaded, shown, hidden and unloaded, and it carries the
// state that the price board reads before it streams prices into it.
class frmAddTrade : public Form
{
public:
    frmAddTrade();

    QString l_Contract; // the ticket's contract, cleaned
    QString l_Request = QStringLiteral("S"); // "A" while its quote request runs
};
