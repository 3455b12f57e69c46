/*
 * Routes each CAction procedure into the shared error trap, with CAction as owner.
 */
#include "core/ActionTrap.h"

#include "platform/EventGuard.h"

bool trapAction(const QString &procedure, const std::function<void()> &body)
{
    return trapErrors(OwnerKind::Class, QStringLiteral("CAction"), procedure, body);
}
