#include "blotters/frmViewOrderApproval.h"

frmViewOrderApproval::frmViewOrderApproval()
    : Form(QStringLiteral("frmViewOrderApproval"))
{
}
