#pragma once

#include <functional>

#include <QString>

// Every entry from the event loop (slot, timer tick, socket event, key or mouse handler)
// runs through guardEvent, so that no exception ever crosses the Qt event loop.
// An escaped error shows the standard box naming the window (or class) and procedure.
enum class OwnerKind { Form, Class, Module };

void guardEvent(OwnerKind kind, const QString &ownerName, const QString &procedure, const std::function<void()> &body);

// Runs body and, on any error, shows the standard box; returns false when it failed.
bool trapErrors(OwnerKind kind, const QString &ownerName, const QString &procedure, const std::function<void()> &body);
