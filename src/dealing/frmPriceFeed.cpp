#include "dealing/frmPriceFeed.h"

frmPriceFeed::frmPriceFeed()
    : Form(QStringLiteral("frmPriceFeed"))
{
}
