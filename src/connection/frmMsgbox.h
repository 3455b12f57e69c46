#pragma once

#include "platform/Form.h"

class PlainLabel;

// The shared message window. For now only its message label.
class frmMsgbox : public Form
{
public:
    frmMsgbox();

    PlainLabel &txtMsg() const { return *m_txtMsg; }

private:
    PlainLabel *m_txtMsg;
};
