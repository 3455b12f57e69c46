/*
 * Keeps a window's Width, Height, Top and Left in twips, through a clsIniFile section of
 * Preference.ini named after the window. restore passes each current value both as the default
 * text for the read and as the fallback for text that does not parse. A missing or bad key
 * therefore leaves that side as it is. save reads the normal-state geometry instead of the live
 * one when the window is not in the normal state.
 */
#include "core/WindowPlacement.h"

#include <QRect>

#include "core/clsIniFile.h"
#include "platform/Form.h"
#include "platform/Twips.h"

namespace {

clsIniFile preferenceSection(const Form &window)
{
    return programIniSection(QStringLiteral("Preference.ini"), window.name());
}

int twipsOr(const QString &text, int fallback)
{
    bool ok = false;
    // Surrounding blanks are ignored, so " 4800 " reads as 4800, while "48x" fails and yields the
    // fallback.
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

namespace WindowPlacement {

void restore(Form &window)
{
    const clsIniFile ini = preferenceSection(window);
    window.setWidth(twipsOr(ini.GetString(QStringLiteral("Width"), QString::number(window.Width())), window.Width()));
    window.setHeight(
        twipsOr(ini.GetString(QStringLiteral("Height"), QString::number(window.Height())), window.Height()));
    window.setTop(twipsOr(ini.GetString(QStringLiteral("Top"), QString::number(window.Top())), window.Top()));
    window.setLeft(twipsOr(ini.GetString(QStringLiteral("Left"), QString::number(window.Left())), window.Left()));
}

void save(const Form &window)
{
    int width = window.Width();
    int height = window.Height();
    int top = window.Top();
    int left = window.Left();
    // normalGeometry is in pixels, but Width, Height, Top and Left are kept in twips, hence the
    // four conversions.
    if (window.WindowState() != Form::FormWindowState::Normal) {
        const QRect normal = window.normalGeometry();
        width = Twips::fromPixels(normal.width());
        height = Twips::fromPixels(normal.height());
        top = Twips::fromPixels(normal.y());
        left = Twips::fromPixels(normal.x());
    }
    const clsIniFile ini = preferenceSection(window);
    ini.PutString(QStringLiteral("Width"), QString::number(width));
    ini.PutString(QStringLiteral("Height"), QString::number(height));
    ini.PutString(QStringLiteral("Top"), QString::number(top));
    ini.PutString(QStringLiteral("Left"), QString::number(left));
}

} // namespace WindowPlacement
