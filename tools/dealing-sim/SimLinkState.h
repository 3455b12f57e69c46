#pragma once

#include <QString>

// What the server knows of one connection's logon.
struct SimLinkState
{
    QString user;
    bool loggedOn = false;
};
