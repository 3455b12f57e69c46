#pragma once

#include <QMdiArea>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include "platform/Forms.h"
#include "support/MsgBoxRecorder.h"

// A fresh world for a test, a benchmark or the fuzzing client: a temporary program folder, so
// that closing windows writes nothing beside the program; a window registry of its own;
// message boxes recorded instead of shown; the store at its start values with the record
// sets made. finish() (or the destructor) unloads every window, resets the store and puts the
// program folder back.
class TestWorld
{
public:
    enum class Folder {
        Empty,
        WindowIcon, // IMG/kw.ico from the shipped data, which the windows load as their icon
    };

    // An empty mdiArea leaves the area hidden and unused: a main window brings its own.
    explicit TestWorld(Folder folder = Folder::Empty, QSize mdiArea = QSize());
    ~TestWorld();
    TestWorld(const TestWorld &) = delete;
    TestWorld &operator=(const TestWorld &) = delete;

    void finish();

    // The store back at its start values and the record sets made, as the program starts.
    static void freshStore();

protected:
    MsgBoxRecorder m_boxes;
    QTemporaryDir m_dir;
    QString m_previousFolder;
    QMdiArea m_mdi;
    ScopedForms m_forms;
};
