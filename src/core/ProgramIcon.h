#pragma once

#include <QString>

// The icon that the main window and the other windows wear: IMG/kw.ico beside the program.
namespace ProgramIcon {

// The icon file's full path; the file may be missing.
QString file();

} // namespace ProgramIcon
