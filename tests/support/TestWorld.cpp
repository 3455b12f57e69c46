/*
 * Builds a test's surroundings in order: a temporary program folder replaces the override, then
 * the window icon is copied in and a shown MDI area is registered when asked for, then the store
 * is made fresh. finish undoes these steps.
 */
#include "support/TestWorld.h"

#include <QDir>
#include <QFile>

#include "app/CAction.h"
#include "platform/FormRegistry.h"
#include "platform/ProgramFolder.h"
#include "support/ShippedData.h"
#include "support/StoreReset.h"

TestWorld::TestWorld(Folder folder, QSize mdiArea)
    : m_previousFolder(ProgramFolder::override())
{
    ProgramFolder::setOverride(m_dir.path());
    if (folder == Folder::WindowIcon) {
        QDir(m_dir.path()).mkdir(QStringLiteral("IMG"));
        QFile::copy(shippedDataFolder() + QStringLiteral("/IMG/kw.ico"), m_dir.filePath(QStringLiteral("IMG/kw.ico")));
    }
    if (!mdiArea.isEmpty()) {
        m_mdi.resize(mdiArea);
        m_mdi.show();
        m_forms.registry().setMdiArea(&m_mdi);
    }
    freshStore();
}

TestWorld::~TestWorld()
{
    finish();
}

void TestWorld::finish()
{
    // Windows are unloaded while the temporary folder is still the override, so what they write as
    // they close goes there.
    m_forms.registry().unloadAll();
    resetStoreForTests();
    ProgramFolder::setOverride(m_previousFolder);
}

void TestWorld::freshStore()
{
    resetStoreForTests();
    CAction::Act_Init_AllRecordSet();
}
