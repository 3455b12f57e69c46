#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QString>

#include "platform/EventGuard.h"

class QTimer;

// A timer control: Interval in milliseconds and Enabled, with a tick handler. Interval 0
// means no ticks. Enabling an enabled timer does not restart it; setting the interval of a
// running timer restarts its count. While the handler runs (a modal box inside it runs a
// nested event loop), further ticks of the same timer do nothing, so boxes never stack.
class Timer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Interval READ interval WRITE setInterval)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)

public:
    explicit Timer(QObject *parent = nullptr);

    int interval() const;
    // A negative interval throws RuntimeError(InvalidArgument).
    void setInterval(int milliseconds);
    bool isEnabled() const;
    void setEnabled(bool enabled);

    void onTick(std::function<void()> handler);
    // Runs the handler through guardEvent, so an escaped error shows the standard box
    // naming this owner and procedure (e.g. "frmMain", "tmrHeartBeat_Timer").
    void setOwner(OwnerKind kind, const QString &ownerName, const QString &procedure);

    // Test seam: one tick now, exactly as the event loop would deliver it. Does nothing
    // (returns false) when no tick could come: disabled, Interval 0, or inside a tick.
    bool fire();
    bool isTicking() const;
    // Whether the count is running (Enabled with a non-zero Interval).
    bool isActive() const;
    // How many times the count started from zero; lets tests see a restart without waiting.
    int countStarts() const;

private:
    struct Owner
    {
        OwnerKind kind;
        QString name;
        QString procedure;
    };

    void apply();
    void tick();
    void runHandler(const std::function<void()> &handler) const;

    QTimer *m_timer; // a child, so the ticks it delivers can be sent to it in tests
    int m_starts = 0;
    int m_interval = 0;
    bool m_enabled = false;
    bool m_ticking = false;
    std::function<void()> m_handler;
    std::optional<Owner> m_owner;
};
