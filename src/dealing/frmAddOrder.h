#pragma once

#include <QString>

#include "platform/Form.h"

// The order entry form. For now it can be loaded, shown, hidden and unloaded, and it carries
// the state that the price board reads before it streams prices into it.
class frmAddOrder : public Form
{
public:
    frmAddOrder();

    QString l_Contract; // the chosen contract, trimmed
    QString l_AllowUpdate = QStringLiteral("S"); // "A" while the form takes streamed prices
};
