#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include <QObject>
#include <QString>

// Every entry from the event loop (slot, timer tick, socket event, key or mouse handler)
// runs through guardEvent, so that no exception ever crosses the Qt event loop.
// An escaped error shows the standard box naming the window (or class) and procedure.
enum class OwnerKind { Form, Class, Module };

void guardEvent(OwnerKind kind, const QString &ownerName, const QString &procedure, const std::function<void()> &body);

// Runs body and, on any error, shows the standard box; returns false when it failed.
bool trapErrors(OwnerKind kind, const QString &ownerName, const QString &procedure, const std::function<void()> &body);

// A member function runs on the receiver; any other callable never sees the receiver, so a
// parameter that a pointer converts to (bool) gets the signal's argument.
template<class Handler, class Receiver, class... Args>
constexpr bool runsMemberOnSignal = std::conjunction_v<std::is_member_function_pointer<Handler>,
    std::is_invocable<const Handler &, Receiver *, Args...>>;
template<class Handler, class Receiver>
constexpr bool runsMemberAlone
    = std::conjunction_v<std::is_member_function_pointer<Handler>, std::is_invocable<const Handler &, Receiver *>>;
template<class Handler, class... Args>
constexpr bool runsCallableOnSignal = std::conjunction_v<std::negation<std::is_member_function_pointer<Handler>>,
    std::is_invocable<const Handler &, Args...>>;
template<class Handler>
constexpr bool runsCallableAlone
    = std::conjunction_v<std::negation<std::is_member_function_pointer<Handler>>, std::is_invocable<const Handler &>>;

// Whether connectGuarded's handler can run on a signal with these arguments.
template<class Handler, class Receiver, class... Args> constexpr bool takesSignalArguments()
{
    const bool member = runsMemberOnSignal<Handler, Receiver, Args...> || runsMemberAlone<Handler, Receiver>;
    const bool callable = runsCallableOnSignal<Handler, Args...> || runsCallableAlone<Handler>;
    return member || callable;
}

// The one way a window connects an event: the signal runs handler through guardEvent, so
// an escaped error shows the standard box naming the owner and procedure. handler is a
// member function of receiver or a callable; it takes the signal's arguments or none.
template<class Sender, class Signal, class Receiver, class Handler>
QMetaObject::Connection connectGuarded(Sender *sender, Signal signal, Receiver *receiver, OwnerKind kind,
    const QString &ownerName, const QString &procedure, Handler handler, Qt::ConnectionType type = Qt::AutoConnection)
{
    // Callable only with arguments the handler takes, so that one of the branches below runs.
    auto guarded
        = [receiver, kind, ownerName, procedure, handler = std::move(handler)](
              const auto &...args) -> std::enable_if_t<takesSignalArguments<Handler, Receiver, decltype(args)...>()> {
        guardEvent(kind, ownerName, procedure, [&] {
            // Each branch states its whole condition: clang 14 compiles a plain else even when
            // it is discarded.
            if constexpr (runsMemberOnSignal<Handler, Receiver, decltype(args)...>)
                std::invoke(handler, receiver, args...);
            else if constexpr (runsCallableOnSignal<Handler, decltype(args)...>)
                std::invoke(handler, args...);
            else if constexpr (runsMemberAlone<Handler, Receiver>)
                std::invoke(handler, receiver);
            else if constexpr (runsCallableAlone<Handler>)
                std::invoke(handler);
        });
    };
    return QObject::connect(sender, signal, receiver, std::move(guarded), type);
}

// An event of a window's control: the box names the window.
template<class Sender, class Signal, class Receiver, class Handler>
QMetaObject::Connection connectGuarded(Sender *sender, Signal signal, Receiver *receiver, const QString &formName,
    const QString &procedure, Handler handler, Qt::ConnectionType type = Qt::AutoConnection)
{
    return connectGuarded(sender, signal, receiver, OwnerKind::Form, formName, procedure, std::move(handler), type);
}
