#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

// Windows find their controls by name (error boxes, tests), so a control is always made
// named and placed in one step.
template<class Control> Control *namedControl(QWidget *parent, const char *name, const QRect &place)
{
    auto *control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(place);
    return control;
}
