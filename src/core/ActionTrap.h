#pragma once

#include <functional>

#include <QString>

// Runs the body of a CAction procedure that traps its own errors: any error shows the
// standard box naming CAction and the procedure. False when the body failed.
bool trapAction(const QString &procedure, const std::function<void()> &body);
