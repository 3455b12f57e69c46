/*
 * Puts the icon file from the program folder on a window, swallowing any exception from loading
 * it.
 */
#include "core/ProgramIcon.h"

#include "platform/Form.h"
#include "platform/ProgramFolder.h"

namespace ProgramIcon {

QString file()
{
    return ProgramFolder::file(QStringLiteral("IMG/kw.ico"));
}

void setOn(Form &window)
{
    try {
        window.setIconFromFile(file());
    } catch (...) { }
}

} // namespace ProgramIcon
