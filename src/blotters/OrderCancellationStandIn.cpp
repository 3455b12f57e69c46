// Stand-in until order cancellation is built: the double-click on an order does nothing yet.
#include "blotters/BlotterActions.h"

void BlotterActions::Act_CancelOrder_frmViewOrders(FlexGrid &passGrid)
{
    Q_UNUSED(passGrid);
}
