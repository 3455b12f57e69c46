#include "EventGuard.h"

#include "platform/MsgBox.h"

namespace {
QString errorFor(OwnerKind kind, const QString &ownerName, const QString &procedure)
{
    switch (kind) {
    case OwnerKind::Form:
        return MsgBox::formError(ownerName, procedure);
    case OwnerKind::Class:
        return MsgBox::classError(ownerName, procedure);
    case OwnerKind::Module:
        break;
    }
    return MsgBox::moduleError(procedure);
}
} // namespace

bool trapErrors(OwnerKind kind, const QString &ownerName, const QString &procedure, const std::function<void()> &body)
{
    try {
        body();
        return true;
    } catch (...) { }
    // The box is shown outside the handler so that a nested event loop never runs inside it.
    try {
        MsgBox::Show(errorFor(kind, ownerName, procedure));
    } catch (...) { }
    return false;
}

void guardEvent(OwnerKind kind, const QString &ownerName, const QString &procedure, const std::function<void()> &body)
{
    trapErrors(kind, ownerName, procedure, body);
}
