#include "connection/frmMsgbox.h"

#include "platform/PlainLabel.h"

frmMsgbox::frmMsgbox()
    : Form(QStringLiteral("frmMsgbox"))
    , m_txtMsg(new PlainLabel(this))
{
    m_txtMsg->setObjectName(QStringLiteral("txtMsg"));
}
