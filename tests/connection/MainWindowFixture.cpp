/*
 * Gives the main-window tests a writable copy of the shipped data folder, a reader for shipped
 * word files, and a fixture that builds the main window over a FakeWinsock. The fixture's members
 * are built before its constructor body runs, so the folder override is already in place when the
 * store is reset and frmMain is created. The destructor undoes this in reverse order: it drops the
 * window first, then restores the store, the codec and the folder.
 */
#include "MainWindowFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringDecoder>
#include <QTest>

#include "connection/frmLogin.h"
#include "connection/frmMain.h"
#include "core/Global.h"
#include "platform/AnsiCodec.h"
#include "platform/FormRegistry.h"
#include "platform/ProgramFolder.h"
#include "support/FakeWinsock.h"
#include "support/ShippedData.h"
#include "support/StoreReset.h"

namespace { } // namespace

ProgramFolderCopy::ProgramFolderCopy()
    : m_previous(ProgramFolder::override())
{
    // m_previous is captured before the override changes, and m_dir already exists because members
    // are built before the body. The override is set only after the copy, so the program's folder
    // already holds the data.
    copyFolder(shippedDataFolder(), m_dir.path());
    ProgramFolder::setOverride(m_dir.path());
}

ProgramFolderCopy::~ProgramFolderCopy()
{
    // The captured value is restored rather than cleared, so copies that live one inside another
    // unwind in order.
    ProgramFolder::setOverride(m_previous);
}

QString ProgramFolderCopy::path(const QString &relative) const
{
    return relative.isEmpty() ? m_dir.path() : QDir(m_dir.path()).filePath(relative);
}

QByteArray ProgramFolderCopy::read(const QString &relative) const
{
    QFile file(path(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ProgramFolderCopy::write(const QString &relative, const QByteArray &bytes) const
{
    // Parent folders are made first, so writing "lang/new.dat" works even when "lang" is missing.
    // A failed open writes nothing and reports nothing.
    QDir().mkpath(QFileInfo(path(relative)).path());
    QFile file(path(relative));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

void ProgramFolderCopy::remove(const QString &relative) const
{
    QFileInfo(path(relative)).isDir() ? QDir(path(relative)).removeRecursively() : QFile::remove(path(relative));
}

QString shippedWord(const QString &fileName, const QString &code)
{
    const char *codePage = fileName == QLatin1String("DefinChi.dat") ? "GBK"
        : fileName == QLatin1String("DefinTB.dat")                   ? "Big5"
                                                                     : "windows-1252";
    // This reads the shipped folder, not the copy, so a test that rewrites a word file in the copy
    // still compares against the shipped words.
    QFile file(QDir(shippedDataFolder()).filePath(QStringLiteral("lang/") + fileName));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder decoder(codePage);
    const QString text = decoder.decode(file.readAll());
    // The first line that begins with the code followed by a tab wins, and its second
    // tab-separated field is returned trimmed. A file that cannot be opened, or a code that is
    // absent, gives an empty string.
    for (const QString &line : text.split(QStringLiteral("\r\n"))) {
        if (line.startsWith(code + QLatin1Char('\t')))
            return line.section(QLatin1Char('\t'), 1, 1).trimmed();
    }
    return {};
}

MainWindowTest::MainWindowTest()
    : socket(new FakeWinsock)
{
    resetStoreForTests();
    main = std::make_unique<frmMain>(socket);
}

MainWindowTest::~MainWindowTest()
{
    // The window goes before the store reset and before the member destructors run, so it does not
    // outlive the forms registry, the box recorder or the folder copy.
    main.reset();
    resetStoreForTests();
    // Resetting the codec keeps a language chosen at logon in one test from leaking into the next.
    AnsiCodec::setOverride(QByteArray());
    AnsiCodec::setLanguage(QStringLiteral("E"));
}

void MainWindowTest::startUp()
{
    main->MDIForm_Load();
    main->show();
    boxes.clear();
}

frmLogin &MainWindowTest::login() const
{
    return Forms().get<frmLogin>();
}

void MainWindowTest::logOn(const QString &user, const QString &password, const char *languageOption)
{
    frmLogin &dialog = login();
    dialog.txtUserName->setText(user);
    dialog.txtPassword->setText(password);
    dialog.findChild<QRadioButton *>(QLatin1String(languageOption))->setChecked(true);
    dialog.Show();
    QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
}
