#pragma once

#include <QString>

class Form;

// The icon that the main window and the other windows wear: IMG/kw.ico beside the program.
namespace ProgramIcon {

// The icon file's full path; the file may be missing.
QString file();

// Puts the icon on the window; a missing or unreadable picture file costs only the icon.
void setOn(Form &window);

} // namespace ProgramIcon
