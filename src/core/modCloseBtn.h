#pragma once

class Form;

// Greys (enable false) or restores the close box of a window. Returns -1 when there is no
// window, otherwise 0; a call that asks for the state the window already has changes nothing.
int SetCloseButtonEnabled(Form *window, bool enable);
