// Cancelling a working order from the order blotter.
#include <optional>

#include "blotters/BlotterActions.h"
#include "blotters/RecordSetNarrowing.h"
#include "blotters/frmConfirmAddOrder.h"
#include "connection/frmMsgbox.h"
#include "core/ActionTrap.h"
#include "core/Global.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/RecordFilter.h"
#include "platform/RecordSet.h"
#include "platform/RuntimeError.h"

namespace {

// Only a click in the first grid column, the order number, leads anywhere.
constexpr int OrderNumberColumn = 0;

// Exact, case-sensitive matches on the cleaned server status.
bool isCancellable(const QString &status)
{
    return status == QLatin1String("Pending") || status == QLatin1String("Placed")
        || status == QLatin1String("Waiting");
}

void askToCancel(const QString &number)
{
    frmConfirmAddOrder &confirmation = Forms().get<frmConfirmAddOrder>();
    confirmation.l_RefNum = number;
    confirmation.l_Reason = QStringLiteral("Client Cancal");
    confirmation.showQuestion();
    confirmation.Show();
}

// Three lines: word M120; word M121 and the number; word M122 and the raw status code, not
// translated.
void refuse(const QString &number, const QString &status)
{
    const QString crLf = QStringLiteral("\r\n");
    frmMsgbox::showMessage(G_ReturnWords(QStringLiteral("M120")) + crLf + G_ReturnWords(QStringLiteral("M121"))
        + QLatin1Char(' ') + number + crLf + G_ReturnWords(QStringLiteral("M122")) + QLatin1Char(' ') + status);
}

} // namespace

void BlotterActions::Act_CancelOrder_frmViewOrders(FlexGrid &passGrid)
{
    trapAction(QStringLiteral("Act_CancelOrder_frmViewOrders"), [&] {
        const int col = passGrid.MouseCol();
        const int row = passGrid.MouseRow();
        // Whatever follows, an earlier question is gone.
        Forms().unload<frmConfirmAddOrder>();
        if (col != OrderNumberColumn)
            return;
        // The heading and the blank row hold no number.
        const std::optional<qint32> number
            = frmConfirmAddOrder::orderNumber(cleanKey(passGrid.TextMatrix(row, OrderNumberColumn)));
        if (!number)
            return;
        // The click is only honoured once the active-order record set exists; otherwise it raises
        // an invalid-state error.
        if (!g_ActiveOrdersRS)
            throw RuntimeError(RuntimeError::Kind::InvalidState, QStringLiteral("active orders not built"));
        // While order lives, to the end of this lambda, the cursor stands on the matching order;
        // its destructor restores the earlier filter and place, also when the question or message
        // throws.
        const RecordSetNarrowing order(
            *g_ActiveOrdersRS, RecordFilter::equals(QStringLiteral("OrderNum"), qint64(*number)));
        if (!order.found())
            return;
        // The status the server last sent, not the word the grid shows.
        const QString status = cleanKey(g_ActiveOrdersRS->Value(QStringLiteral("OrderStatus")).toString());
        const QString numberText = QString::number(*number);
        // Worked: "Placed" asks the question; "Accepted" is refused with the status in the
        // message.
        if (isCancellable(status))
            askToCancel(numberText);
        else
            refuse(numberText, status);
    });
}
