/*
 * Shows a small window that asks the client to confirm cancelling one order, and sends the cancel
 * request when OK is clicked. l_RefNum must hold the order number before Form_Load, which closes
 * any open notice, records the logged-on client and builds the question from l_RefNum. On OK,
 * orderNumber parses l_RefNum, and the request goes out with type "O" and l_Reason only when it
 * parses and the client is unchanged. Both buttons unload the form in every case.
 */
#include "blotters/frmConfirmAddOrder.h"

#include <limits>

#include <QPushButton>

#include "connection/CMsgSender.h"
#include "connection/SmallWindowStyle.h"
#include "connection/frmMsgbox.h"
#include "core/Global.h"
#include "core/ProgramIcon.h"
#include "platform/EventGuard.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/PlainLabel.h"
#include "platform/Twips.h"

namespace {

// Serves both as the form's name and as the name passed with each guarded button connection.
const QString kFormName = QStringLiteral("frmConfirmAddOrder");
// The colour of an inactive window's border on the classic desktop.
const QColor InactiveBorder(212, 208, 200);

} // namespace

frmConfirmAddOrder::frmConfirmAddOrder()
    : Form(kFormName)
    , lblDisplay(new PlainLabel(this))
    , btnOk(new QPushButton(this))
    , btnCancal(new QPushButton(this))
{
    setCaption(QStringLiteral("Confirm Add Order"));
    setMinButton(false);
    setMaxButton(false);

    lblDisplay->setObjectName(QStringLiteral("lblDisplay"));
    lblDisplay->setGeometry(Twips::toPixels(240, 240, 3615, 1335));
    lblDisplay->setFont(SmallWindowStyle::arial(15.75, true));
    lblDisplay->setAlignment(Qt::AlignCenter);
    lblDisplay->setWordWrap(true);
    SmallWindowStyle::setBackColor(*lblDisplay, InactiveBorder);

    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setText(QStringLiteral("OK"));
    btnOk->setGeometry(Twips::toPixels(360, 1680, 1455, 375));
    btnOk->setFont(SmallWindowStyle::arial(8.25, false));

    btnCancal->setObjectName(QStringLiteral("btnCancal"));
    btnCancal->setText(QStringLiteral("Cancal"));
    btnCancal->setGeometry(Twips::toPixels(2280, 1680, 1455, 375));
    btnCancal->setFont(SmallWindowStyle::arial(8.25, false));

    connectGuarded(
        btnOk, &QPushButton::clicked, this, kFormName, QStringLiteral("btnOK_Click"), &frmConfirmAddOrder::btnOK_Click);
    connectGuarded(btnCancal, &QPushButton::clicked, this, kFormName, QStringLiteral("btnCancal_Click"),
        &frmConfirmAddOrder::btnCancal_Click);
}

void frmConfirmAddOrder::Form_Load()
{
    setWidth(4260);
    setHeight(2655);
    setTop(500);
    setLeft(500);
    ProgramIcon::setOn(*this);
    // A notice still on screen goes away with the question.
    Forms().unload<frmMsgbox>();
    // Recorded at load so that btnOK_Click can tell whether another client has logged on since the
    // question was asked.
    l_ClientCode = trimBlanks(g_ClientCode);
    showQuestion();
}

void frmConfirmAddOrder::showQuestion()
{
    lblDisplay->setCaption(G_ReturnWords(QStringLiteral("M137")) + QLatin1Char(' ') + l_RefNum + QStringLiteral("\r\n")
        + G_ReturnWords(QStringLiteral("M138")));
}

void frmConfirmAddOrder::btnOK_Click()
{
    // After a new logon as another client the question is no longer that client's to answer.
    const std::optional<qint32> number = orderNumber(l_RefNum);
    // A reference that orderNumber rejects, or a changed client code, sends nothing, but the form
    // still unloads.
    if (number && trimBlanks(g_ClientCode) == l_ClientCode)
        CMsgSender().SendCancelOrderTradeRequest(*number, QStringLiteral("O"), l_Reason);
    Unload();
}

void frmConfirmAddOrder::btnCancal_Click()
{
    Unload();
}

// Examples: "" and "-" give none, since no digit follows the optional sign; "+5" and " 5" fail at
// their first character; "2147483648" parses but is above the 32-bit maximum; "-2147483648" gives
// that minimum.
std::optional<qint32> frmConfirmAddOrder::orderNumber(const QString &text)
{
    const qsizetype first = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (text.size() <= first)
        return std::nullopt;
    for (qsizetype at = first; at < text.size(); ++at) {
        if (text.at(at) < QLatin1Char('0') || text.at(at) > QLatin1Char('9'))
            return std::nullopt;
    }
    // The digit scan runs first, so toLongLong only ever sees an optional minus followed by
    // digits; a digit string too long for 64 bits leaves ok false.
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok || value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(value);
}
