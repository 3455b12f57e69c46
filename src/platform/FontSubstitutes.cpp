#include "platform/FontSubstitutes.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace {
// Same advance widths as Arial, in order of preference.
const QStringList arialCompatible {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")};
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

QFont windowsDefault()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    return font;
}

void install()
{
    const QString standIn = arialStandIn();
    if (!standIn.isEmpty()) {
        // The dialog font's widths are close to Arial's; the fallback font is far wider.
        for (const QString &family :
            {QStringLiteral("Arial"), QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif")}) {
            if (family.compare(standIn, Qt::CaseInsensitive) != 0)
                QFont::insertSubstitution(family, standIn);
        }
    }
    // Controls that name no font (the blotters' grids, most buttons) were sized for the
    // dialog font; the desktop's default would cut their texts (a time loses its seconds).
    QGuiApplication::setFont(windowsDefault());
}

} // namespace FontSubstitutes
