/*
 * Holds one process-wide registry pointer. Forms() fills it on first use, and ScopedForms puts its
 * own registry there until it is destroyed.
 */
#include "Forms.h"

#include <QCoreApplication>

#include "platform/FormRegistry.h"

namespace {
FormRegistry *&current()
{
    static FormRegistry *instance = nullptr;
    return instance;
}
} // namespace

FormRegistry &Forms()
{
    if (!current())
        current() = new FormRegistry(QCoreApplication::instance()); // dies with the application
    return *current();
}

ScopedForms::ScopedForms()
    : m_previous(current())
    , m_own(new FormRegistry())
{
    current() = m_own;
}

ScopedForms::~ScopedForms()
{
    // Restored before the delete, so Forms() never hands out the registry being deleted.
    current() = m_previous;
    delete m_own;
}

FormRegistry &ScopedForms::registry()
{
    return *m_own;
}
