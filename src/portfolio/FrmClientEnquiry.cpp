#include "portfolio/FrmClientEnquiry.h"

#include "core/Global.h"

FrmClientEnquiry::FrmClientEnquiry()
    : Form(QStringLiteral("FrmClientEnquiry"))
{ }

void FrmClientEnquiry::Form_Unload()
{
    for (const auto &records :
        {g_CCYBalanceRS, g_DayTradeRS, g_DailyLiquidationRS, g_OutstandingPositionRS, g_DepositInOutRS})
        if (records)
            G_CleanRS(records);
}
