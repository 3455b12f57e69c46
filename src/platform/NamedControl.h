#pragma once

#include <QFont>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>

#include "platform/EventGuard.h"
#include "platform/PlainLabel.h"

// Windows find their controls by name (error boxes, tests), so a control is always made
// named and placed in one step.
template<class Control> Control *namedControl(QWidget *parent, const char *name, const QRect &place)
{
    auto *control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(place);
    return control;
}

// A label of a window: plain text unless another label class is asked for.
template<class Label = PlainLabel> Label *namedLabel(QWidget *parent, const char *name, const QRect &place)
{
    return namedControl<Label>(parent, name, place);
}

template<class Label = PlainLabel>
Label *namedLabel(QWidget *parent, const char *name, const QRect &place, const QFont &font)
{
    auto *label = namedControl<Label>(parent, name, place);
    label->setFont(font);
    return label;
}

// A button of a window whose click runs the window's procedure "<name>_Click" under the
// event guard.
template<class Owner, class Handler>
QPushButton *namedButton(
    Owner *form, const QString &formName, QWidget *parent, const char *name, const QRect &place, Handler click)
{
    auto *button = namedControl<QPushButton>(parent, name, place);
    connectGuarded(button, &QPushButton::clicked, form, formName, button->objectName() + QStringLiteral("_Click"),
        std::move(click));
    return button;
}

template<class Owner, class Handler>
QPushButton *namedButton(Owner *form, const QString &formName, QWidget *parent, const char *name, const QRect &place,
    Handler click, const QFont &font)
{
    QPushButton *button = namedButton(form, formName, parent, name, place, std::move(click));
    button->setFont(font);
    return button;
}
