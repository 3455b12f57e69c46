#pragma once

#include <functional>

#include <QAbstractButton>
#include <QRect>
#include <QString>
#include <QWidget>

#include "platform/EventGuard.h"

// Windows find their controls by name (error boxes, tests), so a control is always made
// named and placed in one step.
template<class Control> Control *namedControl(QWidget *parent, const char *name, const QRect &place)
{
    auto *control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(place);
    return control;
}

// A click runs the window's procedure "<button name>_Click" under the event guard, so an
// escaped error names the window and procedure instead of crossing the event loop.
inline void connectGuardedClick(
    QAbstractButton &button, QObject *form, const QString &formName, std::function<void()> procedure)
{
    const QString eventName = button.objectName() + QStringLiteral("_Click");
    QObject::connect(&button, &QAbstractButton::clicked, form, [formName, eventName, procedure = std::move(procedure)] {
        guardEvent(OwnerKind::Form, formName, eventName, procedure);
    });
}

template<class Owner>
void connectGuardedClick(QAbstractButton &button, Owner *form, const QString &formName, void (Owner::*click)())
{
    connectGuardedClick(button, static_cast<QObject *>(form), formName, [form, click] { (form->*click)(); });
}
