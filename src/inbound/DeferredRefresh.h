#pragma once

#include <functional>

#include <QElapsedTimer>
#include <QTimer>

// A refresh that inbound units ask for, coalesced to one run when the event loop next turns,
// and to one a frame: within a frame of its last run, it waits for the frame to end, since
// the screen shows no more. It never runs while the socket reader is busy, that is handling a unit or showing one of
// its boxes: the box's nested event loop would otherwise run it in the middle of a change to
// the store. A turn that finds the reader busy leaves it pending, and the reader's return to
// idle starts it again. flush() runs a pending refresh at once, for whatever reads or changes
// what it refreshes.
class DeferredRefresh
{
public:
    explicit DeferredRefresh(std::function<void()> work);
    ~DeferredRefresh();
    DeferredRefresh(const DeferredRefresh &) = delete;
    DeferredRefresh &operator=(const DeferredRefresh &) = delete;

    void request();
    // Runs the work now if a run is pending; the work may throw, the refresh is no longer
    // pending either way.
    void flush();
    bool isPending() const { return m_pending; }

    // Held by the socket reader for as long as it reads and hands over units, nested or not.
    class ReaderBusy
    {
    public:
        ReaderBusy();
        ~ReaderBusy();
        ReaderBusy(const ReaderBusy &) = delete;
        ReaderBusy &operator=(const ReaderBusy &) = delete;
    };
    static bool readerIsBusy();

private:
    void turn();
    void startTimer();
    static void readerBecameIdle();

    std::function<void()> m_work;
    QTimer m_timer;
    QElapsedTimer m_sinceRun; // since the timer last ran the work
    bool m_pending = false;
};
