#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QByteArrayView>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QStringList>

#include "RecordSetSnapshot.h"
#include "platform/OrderedDict.h"
#include "support/TestWorld.h"

class CContractInfo;
class DealerSocket;
class Form;
class frmMain;

// The client as a dealer has it once the day has begun: the main window logged on as the
// demo user, through the logon dialog, to the test server's dealing desk (in process, over a
// scripted socket), with the whole start-up download of the demo scenario handled. Made once;
// each input then arrives on the live link. Afterwards windows the input opened are unloaded,
// lists it changed are put back as the download left them (or, after a lost link, reloaded
// as the client reloads them), and only what that cannot mend makes a new client, so that
// inputs run at thousands a second.
class FuzzClient : private TestWorld
{
public:
    // The one client of the process, made on first use; the application must exist.
    static FuzzClient &shared();
    static void release(); // while the application still lives

    FuzzClient();
    ~FuzzClient();
    FuzzClient(const FuzzClient &) = delete;
    FuzzClient &operator=(const FuzzClient &) = delete;

    // Bytes arriving in one read on a link whose reader awaits a unit's header; then the
    // event loop turns once. Afterwards the client is as the download left it again.
    void receive(QByteArrayView bytes);

    // As receive, but the way a checked input arrives: a unit the input leaves unfinished is
    // finished, as the rest of the stream would finish it, by zeros; and a reconnection the
    // client then begins (through its timer) runs to its end with the desk answering. On the
    // live link the desk answers nothing, as in receive.
    void deliver(QByteArrayView bytes);
    // The link lost and the client's own reconnection begun; the bytes arrive after `turns`
    // turns of the event loop, while the re-logon or the reload runs, which then ends as it
    // will with the desk answering.
    void deliverDuringReconnection(QByteArrayView bytes, int turns);
    // Whether the client went through a reconnection (re-logon and reload) in the last delivery.
    bool reconnected() const { return m_reconnected; }
    // A well-framed unit (a heartbeat reply) arriving now is read as one unit and handled:
    // the reader is in step with the stream. True as well on a link that is closed for good.
    bool readsAWellFramedUnitInStep();

    // Back to just after the download when an input changed its lists or state; whether it had.
    bool restoreIfChanged();
    bool isLive() const;
    frmMain &mainWindow() const { return *m_main; }
    DealerSocket &socket() const { return *m_socket; }
    const QStringList &boxes() const { return m_boxes.texts(); }
    void clearBoxes() { m_boxes.clear(); }
    int reloads() const { return m_reloads; }
    int restarts() const { return m_restarts; }
    int listPutBacks() const { return m_listPutBacks; }

private:
    struct ActiveList
    {
        RecordSetSnapshot rows;
        std::function<void()> relist; // its blotter, if loaded, lists the set again
    };
    static std::vector<ActiveList> activeLists();

    void start();
    void stop();
    void awaitUnitHeader();
    void finishTheLastUnit(QByteArrayView input);
    void runToItsEnd();
    void unloadWindowsOpenedSince();
    bool reloadAsAfterALostLink();
    void putBackTheLink();
    bool putBackActiveLists();
    bool isAsAfterTheDownload() const;
    QList<qint64> linkState() const;
    QList<qint64> fingerprint() const;

    QJsonObject m_scenario;
    DealerSocket *m_socket = nullptr; // owned by the main window
    std::unique_ptr<frmMain> m_main;
    QList<qint64> m_live;
    QList<qint64> m_liveLink;
    std::vector<ActiveList> m_activeLists;
    QList<QPointer<Form>> m_liveWindows;
    int m_priceRows = 0;
    int m_nextPosNum = 0;
    OrderedDict<QString, QString> m_systemInfo;
    OrderedDict<QString, std::shared_ptr<CContractInfo>> m_contracts;
    QStringList m_rateKeys;
    int m_reloads = 0;
    int m_restarts = 0;
    int m_listPutBacks = 0;
    bool m_reconnected = false;
};
