#pragma once

class FormRegistry;

// The application's windows, as the window system's collection of forms: one registry for
// the run, created on first use. Handlers reach windows through it each time they need one.
FormRegistry &Forms();

// Test seam: while alive, Forms() is a fresh registry of the test's own, destroyed with it.
class ScopedForms
{
public:
    ScopedForms();
    ~ScopedForms();
    ScopedForms(const ScopedForms &) = delete;
    ScopedForms &operator=(const ScopedForms &) = delete;
    FormRegistry &registry();

private:
    FormRegistry *m_previous;
    FormRegistry *m_own;
};
