#include "support/StoreReset.h"

#include "blotters/OrderApprovalObj.h"
#include "core/Global.h"

void resetStoreForTests()
{
    resetStore();
    g_OrderApproval = OrderApprovalObj();
}
