#pragma once

#include <QPointer>

#include "platform/Form.h"
#include "platform/PlainLabel.h"

// The shared message window. For now only its message label.
class frmMsgbox : public Form
{
public:
    frmMsgbox();

    QPointer<PlainLabel> txtMsg;
};
