#pragma once

#include <map>
#include <memory>
#include <typeindex>
#include <utility>

#include <QMdiArea>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include "platform/Form.h"

// The application's windows by class (and instance key): touching a window that is not
// loaded creates it, hosts it hidden in the MDI area and runs its Form_Load once.
// Window-level variables that must outlive an unload live in state<S>(), which the
// registry keeps for the whole run.
//
// Handlers reach windows through the registry each time, never through a pointer kept
// across a message box or an unload.
class FormRegistry : public QObject
{
    Q_OBJECT

public:
    explicit FormRegistry(QObject *parent = nullptr);
    // Destroys the windows still loaded, without running their Form_Unload.
    ~FormRegistry() override;

    // The main window's MDI area; forms created from now on are hosted there.
    void setMdiArea(QMdiArea *area);
    QMdiArea *mdiArea() const { return m_mdiArea; }

    // The loaded window, loading it (hidden) first when needed. An error of its Form_Load
    // reaches the caller; the window stays loaded with what its load did.
    template<typename T> T &get(const QString &key = QString());
    template<typename T> bool isLoaded(const QString &key = QString()) const { return find<T>(key) != nullptr; }
    // The loaded window or nullptr; never loads.
    template<typename T> T *find(const QString &key = QString()) const;
    template<typename T> T &show(const QString &key = QString(), Form::ShowMode mode = Form::ShowMode::Activate);
    template<typename T> T &hide(const QString &key = QString());
    // Unloads a loaded window; false when it was not loaded or QueryUnload cancelled.
    template<typename T> bool unload(const QString &key = QString());
    // The keys of the loaded instances of T, in key order.
    template<typename T> QStringList keys() const;

    // Kept across unloads; one object per state type and key, created on first use.
    template<typename S> S &state(const QString &key = QString());

    QList<Form *> loadedForms() const;
    // Unloads every loaded window (the main window closing); errors of one window's
    // Form_Unload do not keep the others loaded and are rethrown at the end.
    void unloadAll(Form::UnloadMode mode = Form::UnloadMode::MdiFormUnloading);

private:
    friend class Form;
    using Key = std::pair<std::type_index, QString>;

    Form *lookup(std::type_index type, const QString &key) const;
    Form &adopt(std::type_index type, const QString &key, std::unique_ptr<Form> form);
    void forget(const Form *form);

    QPointer<QMdiArea> m_mdiArea;
    std::map<Key, QPointer<Form>> m_forms;
    std::map<Key, std::shared_ptr<void>> m_states;
};

template<typename T> T &FormRegistry::get(const QString &key)
{
    static_assert(std::is_base_of_v<Form, T>, "windows derive from Form");
    if (Form *loaded = lookup(typeid(T), key))
        return static_cast<T &>(*loaded);
    return static_cast<T &>(adopt(typeid(T), key, std::make_unique<T>()));
}

template<typename T> T *FormRegistry::find(const QString &key) const
{
    return static_cast<T *>(lookup(typeid(T), key));
}

template<typename T> T &FormRegistry::show(const QString &key, Form::ShowMode mode)
{
    T &window = get<T>(key);
    window.Show(mode);
    return window;
}

template<typename T> T &FormRegistry::hide(const QString &key)
{
    T &window = get<T>(key);
    window.Hide();
    return window;
}

template<typename T> bool FormRegistry::unload(const QString &key)
{
    T *window = find<T>(key);
    return window && window->Unload(Form::UnloadMode::FormCode);
}

template<typename T> QStringList FormRegistry::keys() const
{
    QStringList result;
    for (const auto &[formKey, form] : m_forms)
        if (formKey.first == std::type_index(typeid(T)) && form)
            result.append(formKey.second);
    return result;
}

template<typename S> S &FormRegistry::state(const QString &key)
{
    std::shared_ptr<void> &slot = m_states[Key(typeid(S), key)];
    if (!slot)
        slot = std::make_shared<S>();
    return *static_cast<S *>(slot.get());
}
