#include "portfolio/frmNews.h"

frmNews::frmNews()
    : Form(QStringLiteral("frmNews"))
{
}
