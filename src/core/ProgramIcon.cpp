#include "core/ProgramIcon.h"

#include "platform/ProgramFolder.h"

namespace ProgramIcon {

QString file()
{
    return ProgramFolder::file(QStringLiteral("IMG/kw.ico"));
}

} // namespace ProgramIcon
