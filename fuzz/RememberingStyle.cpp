#include "RememberingStyle.h"

QIcon RememberingStyle::standardIcon(
    StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const
{
    // An option can ask for another look: only the plain request is remembered.
    if (option)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    const auto remembered = m_icons.find(standardIcon);
    if (remembered != m_icons.end())
        return remembered->second;
    const QIcon icon = QProxyStyle::standardIcon(standardIcon, option, widget);
    m_icons.emplace(standardIcon, icon);
    return icon;
}
