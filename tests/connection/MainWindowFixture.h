#pragma once

#include <memory>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "platform/Forms.h"
#include "support/MsgBoxRecorder.h"

class FakeWinsock;
class frmLogin;
class frmMain;

// A copy of the shipped data folder as the program's folder, so tests may change and
// write settings and word files.
class ProgramFolderCopy
{
public:
    ProgramFolderCopy();
    ~ProgramFolderCopy();
    QString path(const QString &relative = QString()) const;
    QByteArray read(const QString &relative) const;
    void write(const QString &relative, const QByteArray &bytes) const;
    void remove(const QString &relative) const;

private:
    QString m_previous;
    QTemporaryDir m_dir;
};

// The text of one word code as a shipped word file holds it, decoded in the file's own code page.
QString shippedWord(const QString &fileName, const QString &code);

// A main window over a scripted socket, in a fresh window registry and store, with boxes
// recorded. The window is built but not loaded.
class MainWindowTest : public ::testing::Test
{
protected:
    MainWindowTest();
    ~MainWindowTest() override;

    // Start-up as the program runs it, then the recorded boxes are cleared.
    void startUp();
    frmLogin &login() const;
    // Types into the logon dialog and presses its OK button.
    void logOn(const QString &user, const QString &password, const char *languageOption = "optEng");

    ProgramFolderCopy folder;
    MsgBoxRecorder boxes;
    ScopedForms forms;
    FakeWinsock *socket;
    std::unique_ptr<frmMain> main;
};
