#include "portfolio/FrmClientEnquiry.h"

FrmClientEnquiry::FrmClientEnquiry()
    : Form(QStringLiteral("FrmClientEnquiry"))
{
}
