/*
 * Shows the server's answers to a new order and a new deal, and passes on its answer to a cancel.
 * Both add results share one helper: it builds a message box from translated words and reports
 * whether the status byte was S. Only the order's acceptance acts further, by enabling the New
 * Order menu command. The cancel answer is read field by field and handed to CAction, with the
 * reference as text.
 */
#include "inbound/RequestResultMessages.h"

#include "app/CAction.h"
#include "connection/frmMain.h"
#include "connection/frmMsgbox.h"
#include "core/Global.h"
#include "inbound/FieldReader.h"
#include "platform/MenuRegistry.h"

namespace {

// A server may answer an accepted order or deal with the status byte alone.
constexpr InboundRoute requestResultRoutes[] = {
    {MessageId::AddNewOrderResult, &RequestResultMessages::AddNewOrderResult, 51,
        InboundRoute::Fit::ExactOrStatusAlone},
    {MessageId::AddNewTradeResult, &RequestResultMessages::AddNewTradeResult, 51,
        InboundRoute::Fit::ExactOrStatusAlone},
    {MessageId::CancelOrderTradeResult, &RequestResultMessages::CancelOrderTradeResult, 106},
};

// The reason follows the single status byte, so a refusal needs 1 + 50 = 51 bytes, the size
// registered for both add results.
constexpr int kReasonOffset = 1;
constexpr int kReasonWidth = 50;
constexpr int kRemarkWidth = 100;

// The status comes first; the reason is read only for a refusal, so an acceptance may be a
// single byte.
bool showResult(const FieldReader &body, const char *acceptedWord, const char *refusedWord)
{
    const QString crLf = QStringLiteral("\r\n");
    // Any status other than S is shown as a refusal.
    if (body.fixedText(0, 1) == QLatin1String("S")) {
        frmMsgbox::showMessage(word("M127") + crLf + word(acceptedWord));
        return true;
    }
    const QString reason = body.cleanText(kReasonOffset, kReasonWidth);
    frmMsgbox::showMessage(word("M127") + crLf + word(refusedWord) + QLatin1Char(' ') + reason);
    return false;
}

} // namespace

std::span<const InboundRoute> RequestResultMessages::routes()
{
    return requestResultRoutes;
}

void RequestResultMessages::AddNewOrderResult(const FieldReader &body)
{
    if (!showResult(body, "M145", "M146"))
        return;
    if (frmMain *main = frmMain::instance())
        main->menus->setEnabled(QStringLiteral("mnuAddNewOrder"), true);
}

void RequestResultMessages::AddNewTradeResult(const FieldReader &body)
{
    showResult(body, "M143", "M144");
}

void RequestResultMessages::CancelOrderTradeResult(const FieldReader &body)
{
    // Layout: a 4-byte reference, one byte of ticket type, one of status, then 100 bytes of
    // remark, 106 bytes in all as the route requires.
    const qint32 refCode = body.int32(0);
    const QString ticketType = body.fixedText(4, 1);
    const QString status = body.fixedText(5, 1);
    const QString remark = body.cleanText(6, kRemarkWidth);
    CAction::Act_DelectTradeOrderResponse_Server(QString::number(refCode), ticketType, status, remark);
}
