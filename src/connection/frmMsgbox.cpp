#include "connection/frmMsgbox.h"

frmMsgbox::frmMsgbox()
    : Form(QStringLiteral("frmMsgbox"))
    , txtMsg(new PlainLabel(this))
{
    txtMsg->setObjectName(QStringLiteral("txtMsg"));
}
