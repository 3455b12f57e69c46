#include "FormRegistry.h"

#include <exception>

#include <QMdiArea>

FormRegistry::FormRegistry(QObject *parent)
    : QObject(parent)
{
}

FormRegistry::~FormRegistry()
{
    // Take the map first: deleting a form calls forget(), which must not touch it mid-walk.
    const auto forms = std::exchange(m_forms, {});
    for (const auto &[key, form] : forms) {
        if (!form)
            continue;
        form->m_registry = nullptr;
        delete form->host();
    }
}

void FormRegistry::setMdiArea(QMdiArea *area)
{
    m_mdiArea = area;
}

Form *FormRegistry::lookup(std::type_index type, const QString &key) const
{
    const auto it = m_forms.find(Key(type, key));
    return it == m_forms.end() ? nullptr : it->second.data();
}

Form &FormRegistry::adopt(std::type_index type, const QString &key, std::unique_ptr<Form> created)
{
    // From here on the window belongs to the MDI area (or, as a top-level window, to this registry).
    Form *form = created.release();
    form->attach(this, key, m_mdiArea);
    m_forms[Key(type, key)] = form;
    // Registered before its load, so that the load may reach its own window through the registry.
    form->load();
    return *form;
}

void FormRegistry::forget(const Form *form)
{
    for (auto it = m_forms.begin(); it != m_forms.end(); ++it) {
        if (it->second == form) {
            m_forms.erase(it);
            return;
        }
    }
}

QList<Form *> FormRegistry::loadedForms() const
{
    QList<Form *> result;
    for (const auto &[key, form] : m_forms)
        if (form)
            result.append(form.data());
    return result;
}

void FormRegistry::unloadAll(Form::UnloadMode mode)
{
    std::exception_ptr firstError;
    for (const QPointer<Form> form : loadedForms()) {
        if (!form)
            continue;
        try {
            form->Unload(mode);
        } catch (...) {
            if (!firstError)
                firstError = std::current_exception();
        }
    }
    if (firstError)
        std::rethrow_exception(firstError);
}
