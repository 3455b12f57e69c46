#pragma once

#include <span>

#include "inbound/InboundRoute.h"

class FieldReader;

// The server's answer to a change of password.
class PasswordMessages
{
public:
    static std::span<const InboundRoute> routes();

    // Shows the answer in the shared message window; a change accepted ("T") makes the new
    // password the one that later re-logons send.
    static void ChangePasswordResult(const FieldReader &body);
};
