/*
 * Runs each refresh's work from a single-shot timer paced to one frame interval, and holds runs
 * back while the file-wide reader busy depth is above zero. When the outermost ReaderBusy ends,
 * each live refresh that is pending with no timer running is restarted; the constructor and
 * destructor keep that list, so the walk never reaches a destroyed refresh.
 */
#include "inbound/DeferredRefresh.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/EventGuard.h"
#include "platform/FlexGridModel.h"

namespace {

// One user-interface thread, one socket reader: its busy depth and the refreshes there are.
int readerBusyDepth = 0;
std::vector<DeferredRefresh *> &liveRefreshes()
{
    static std::vector<DeferredRefresh *> refreshes;
    return refreshes;
}

} // namespace

DeferredRefresh::DeferredRefresh(std::function<void()> work)
    : m_work(std::move(work))
{
    m_timer.setSingleShot(true);
    connectGuarded(&m_timer, &QTimer::timeout, &m_timer, OwnerKind::Class, QStringLiteral("DeferredRefresh"),
        QStringLiteral("Timer"), [this] { turn(); });
    liveRefreshes().push_back(this);
}

DeferredRefresh::~DeferredRefresh()
{
    auto &refreshes = liveRefreshes();
    refreshes.erase(std::remove(refreshes.begin(), refreshes.end(), this), refreshes.end());
}

void DeferredRefresh::request()
{
    m_pending = true;
    if (!m_timer.isActive() && !readerIsBusy())
        startTimer();
}

void DeferredRefresh::flush()
{
    if (!m_pending)
        return;
    m_pending = false;
    // Cleared and stopped before the work, so a throwing work leaves nothing pending and a request
    // made inside the work starts a fresh timer.
    m_timer.stop();
    m_work();
}

void DeferredRefresh::startTimer()
{
    // Waits out the rest of the frame since the last run: 5 ms after a run the wait is
    // FrameIntervalMs − 5, past a whole frame it clamps to 0, and before any run it is 0.
    const qint64 wait = m_sinceRun.isValid() ? FlexGridModel::FrameIntervalMs - m_sinceRun.elapsed() : 0;
    m_timer.start(int(std::clamp<qint64>(wait, 0, FlexGridModel::FrameIntervalMs)));
}

void DeferredRefresh::turn()
{
    // Busy: the reader starts the timer again when it returns to idle.
    if (readerIsBusy())
        return;
    m_sinceRun.start();
    flush();
}

bool DeferredRefresh::readerIsBusy()
{
    return readerBusyDepth > 0;
}

void DeferredRefresh::readerBecameIdle()
{
    for (DeferredRefresh *refresh : liveRefreshes()) {
        if (refresh->m_pending && !refresh->m_timer.isActive())
            refresh->startTimer();
    }
}

DeferredRefresh::ReaderBusy::ReaderBusy()
{
    ++readerBusyDepth;
}

DeferredRefresh::ReaderBusy::~ReaderBusy()
{
    if (--readerBusyDepth == 0)
        readerBecameIdle();
}
