#pragma once

#include <functional>

#include <QHash>
#include <QObject>
#include <QStringList>

class QAction;
class QMenu;
class QMenuBar;

// The menu entries of a window, found by their control names ("mnuLogin"). Each entry is a
// QAction whose objectName is that name; a top-level entry with sub-entries is a QMenu in
// the bar, one without is an action of the bar itself.
//
// Checked is the application's state: choosing an entry never ticks or unticks it by itself.
// Unknown names raise RuntimeError(MissingKey).
class MenuRegistry : public QObject
{
    Q_OBJECT

public:
    // ownerName names the window in the error box of a failing click handler ("frmMain").
    MenuRegistry(QMenuBar *bar, const QString &ownerName, QObject *parent = nullptr);

    // Adds an entry at the end of parentName's menu, or of the bar when parentName is empty.
    // A top-level entry that will hold sub-entries is added with HasSubEntries.
    enum class EntryKind { Command, HasSubEntries };
    QAction *add(const QString &name, const QString &caption, const QString &parentName = QString(),
                 EntryKind kind = EntryKind::Command);

    bool exists(const QString &name) const { return m_entries.contains(name); }
    QAction *action(const QString &name) const;
    QMenu *menu(const QString &name) const; // nullptr for a command entry
    QStringList names() const { return m_order; }

    QString Caption(const QString &name) const;
    void setCaption(const QString &name, const QString &caption);
    bool Enabled(const QString &name) const;
    void setEnabled(const QString &name, bool enabled);
    bool Checked(const QString &name) const;
    void setChecked(const QString &name, bool checked);
    bool Visible(const QString &name) const;
    void setVisible(const QString &name, bool visible);

    // The entry's click procedure; it runs guarded, its box naming "<name>_Click".
    void onClick(const QString &name, std::function<void()> handler);
    // Chooses the entry as the user would (a disabled or hidden entry does nothing).
    void click(const QString &name);

private:
    struct Entry {
        QAction *action = nullptr;
        QMenu *menu = nullptr;
        bool checked = false;
        std::function<void()> handler;
    };

    const Entry &entry(const QString &name) const;
    Entry &entry(const QString &name);
    void triggered(const QString &name);

    QMenuBar *m_bar;
    QString m_ownerName;
    QHash<QString, Entry> m_entries;
    QStringList m_order;
};
