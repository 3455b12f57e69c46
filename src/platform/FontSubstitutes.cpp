#include "platform/FontSubstitutes.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace {
// Same advance widths as Arial, in order of preference.
const QStringList arialCompatible {
    QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")};
} // namespace

namespace FontSubstitutes {

QString arialStandIn()
{
    const QStringList installed = QFontDatabase::families();
    for (const QString &family : arialCompatible) {
        if (installed.contains(family, Qt::CaseInsensitive))
            return family;
    }
    return QString();
}

void install()
{
    const QString standIn = arialStandIn();
    if (!standIn.isEmpty() && standIn.compare(QStringLiteral("Arial"), Qt::CaseInsensitive) != 0)
        QFont::insertSubstitution(QStringLiteral("Arial"), standIn);
}

} // namespace FontSubstitutes
