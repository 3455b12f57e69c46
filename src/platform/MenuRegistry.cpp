/*
 * Builds a window's menu entries by name and keeps each entry's action, optional submenu, tick
 * state and click handler in one hash, with the insertion order in a separate list. Each action's
 * triggered signal comes back by name to triggered, which restores the stored tick and runs the
 * handler through guardEvent under the owner's name and "<name>_Click". Lookups by name throw
 * MissingKey for unknown names. add throws InvalidArgument for a duplicate name or for a parent
 * without a submenu.
 */
#include "MenuRegistry.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/EventGuard.h"
#include "platform/RuntimeError.h"

MenuRegistry::MenuRegistry(QMenuBar *bar, const QString &ownerName, QObject *parent)
    : QObject(parent)
    , m_bar(bar)
    , m_ownerName(ownerName)
{
}

QAction *MenuRegistry::add(const QString &name, const QString &caption, const QString &parentName, EntryKind kind)
{
    // Names are unique: a second add with the same name throws before any widget is created, so
    // the bar stays unchanged.
    if (m_entries.contains(name))
        throw RuntimeError(RuntimeError::Kind::InvalidArgument, QStringLiteral("Menu entry %1 exists").arg(name));
    Entry created;
    if (parentName.isEmpty()) {
        // Only a top-level entry can hold sub-entries. A nested entry is always a plain action
        // whatever its kind, so its menu stays null and adding under it throws.
        if (kind == EntryKind::HasSubEntries) {
            created.menu = m_bar->addMenu(caption);
            created.menu->setObjectName(name);
            // The menu's own action stands for the entry, so captions, enabling and visibility set
            // by name act on the title in the bar.
            created.action = created.menu->menuAction();
        } else {
            created.action = m_bar->addAction(caption);
        }
    } else {
        // An unknown parentName makes entry() throw MissingKey. A known command entry gives a null
        // menu, and the next check throws.
        QMenu *parentMenu = entry(parentName).menu;
        if (!parentMenu)
            throw RuntimeError(RuntimeError::Kind::InvalidArgument,
                               QStringLiteral("Menu entry %1 holds no sub-entries").arg(parentName));
        created.action = parentMenu->addAction(caption);
    }
    created.action->setObjectName(name);
    // The lambda captures the name by value and finds the entry when it fires. It keeps no
    // reference into the hash, whose elements can move as entries are added.
    connect(created.action, &QAction::triggered, this, [this, name] { triggered(name); });
    m_entries.insert(name, created);
    m_order.append(name);
    return created.action;
}

const MenuRegistry::Entry &MenuRegistry::entry(const QString &name) const
{
    const auto it = m_entries.constFind(name);
    if (it == m_entries.constEnd())
        throw RuntimeError(RuntimeError::Kind::MissingKey, QStringLiteral("No menu entry %1").arg(name));
    return *it;
}

MenuRegistry::Entry &MenuRegistry::entry(const QString &name)
{
    const auto it = m_entries.find(name);
    if (it == m_entries.end())
        throw RuntimeError(RuntimeError::Kind::MissingKey, QStringLiteral("No menu entry %1").arg(name));
    return *it;
}

QAction *MenuRegistry::action(const QString &name) const
{
    return entry(name).action;
}

QMenu *MenuRegistry::menu(const QString &name) const
{
    return entry(name).menu;
}

QString MenuRegistry::Caption(const QString &name) const
{
    return entry(name).action->text();
}

void MenuRegistry::setCaption(const QString &name, const QString &caption)
{
    entry(name).action->setText(caption);
}

bool MenuRegistry::Enabled(const QString &name) const
{
    return entry(name).action->isEnabled();
}

void MenuRegistry::setEnabled(const QString &name, bool enabled)
{
    entry(name).action->setEnabled(enabled);
}

bool MenuRegistry::Checked(const QString &name) const
{
    return entry(name).checked;
}

void MenuRegistry::setChecked(const QString &name, bool checked)
{
    Entry &target = entry(name);
    target.checked = checked;
    // Only a ticked entry is checkable, so that choosing an unticked one never ticks it.
    target.action->setCheckable(checked);
    target.action->setChecked(checked);
}

bool MenuRegistry::Visible(const QString &name) const
{
    return entry(name).action->isVisible();
}

void MenuRegistry::setVisible(const QString &name, bool visible)
{
    entry(name).action->setVisible(visible);
}

void MenuRegistry::onClick(const QString &name, std::function<void()> handler)
{
    entry(name).handler = std::move(handler);
}

void MenuRegistry::click(const QString &name)
{
    QAction *target = entry(name).action;
    if (target->isEnabled() && target->isVisible())
        target->trigger();
}

void MenuRegistry::triggered(const QString &name)
{
    const auto it = m_entries.constFind(name);
    if (it == m_entries.constEnd())
        return;
    // Choosing a ticked entry toggled it; the tick is the application's to change.
    it->action->setChecked(it->checked);
    // The handler is copied before it runs, so a handler that calls onClick for its own entry
    // replaces the stored one without destroying the function still running.
    const std::function<void()> handler = it->handler;
    if (handler)
        guardEvent(OwnerKind::Form, m_ownerName, name + QStringLiteral("_Click"), handler);
}
