#include "inbound/PasswordMessages.h"

#include "connection/frmMsgbox.h"
#include "core/Global.h"
#include "inbound/FieldReader.h"

namespace {

constexpr InboundRoute passwordRoutes[] = {
    {MessageId::ChangePasswordResult, &PasswordMessages::ChangePasswordResult, 101},
};

constexpr int kStatusOffset = 0;
constexpr int kMessageOffset = 1;
constexpr int kMessageWidth = 100;

} // namespace

std::span<const InboundRoute> PasswordMessages::routes()
{
    return passwordRoutes;
}

void PasswordMessages::ChangePasswordResult(const FieldReader &body)
{
    const QString status = body.fixedText(kStatusOffset, 1);
    const QString message = body.cleanText(kMessageOffset, kMessageWidth);
    const bool changed = status == QLatin1String("T");
    // Without this every re-logon after a lost link would offer the password the server
    // no longer takes. A change sent and not yet answered leaves nothing to adopt.
    if (changed && !g_NewPassword.isEmpty()) {
        g_Password = g_NewPassword;
        g_NewPassword.clear();
    }
    const QString word = G_ReturnWords(changed ? QStringLiteral("M125") : QStringLiteral("M126"));
    frmMsgbox::showMessage(word + QLatin1Char(' ') + message);
}
