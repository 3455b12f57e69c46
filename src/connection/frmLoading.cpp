#include "connection/frmLoading.h"

frmLoading::frmLoading()
    : Form(QStringLiteral("frmLoading"))
{ }
