/*
 * Changes a window's close box only when its current state differs from the one asked for.
 */
#include "core/modCloseBtn.h"

#include "platform/Form.h"

int SetCloseButtonEnabled(Form *window, bool enable)
{
    if (!window)
        return -1;
    if (window->isCloseButtonEnabled() != enable)
        window->setCloseButtonEnabled(enable);
    return 0;
}
