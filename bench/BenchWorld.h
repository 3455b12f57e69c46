#pragma once

#include <memory>
#include <optional>

#include <QByteArray>
#include <QStringList>

#include "BenchUnits.h"
#include "support/TestWorld.h"

class FakeWinsock;
class FlexGrid;
class frmMain;

// The program as a dealer runs it: the main window over a scripted socket that stays
// connected, in the tests' world (an empty temporary program folder, a window registry and
// store of its own, message boxes recorded instead of shown).
class BenchWorld : private TestWorld
{
public:
    // The one world of the run, made on first use; release() ends it while the application lives.
    static BenchWorld &shared();
    static void release();

    BenchWorld();
    ~BenchWorld();
    BenchWorld(const BenchWorld &) = delete;
    BenchWorld &operator=(const BenchWorld &) = delete;

    // The state after that download (with rate-monitor windows open), downloading afresh
    // only when the last download was another.
    void loadDownload(const BenchUnits::Download &sizes);

    // The bytes arrive as one read of the socket, after the answers to the heartbeats sent
    // since the last read; the reader handles every unit in them.
    void receive(const QByteArray &bytes);
    // Back to before the download: windows unloaded, store empty, a new link on which the
    // logon has been sent.
    void reset();

    // What went wrong on the way, if anything: the texts of the boxes shown.
    const QStringList &boxes() const { return m_boxes.texts(); }
    FlexGrid &priceBoard() const;
    FlexGrid &openPositionGrid() const;
    FlexGrid &tradeGrid() const;
    FlexGrid &orderGrid() const;

private:
    void showProfitAndLoss();
    QByteArray heartBeatReplies();

    FakeWinsock *m_socket; // owned by the main window
    std::unique_ptr<frmMain> m_main;
    std::optional<BenchUnits::Download> m_loaded;
};
