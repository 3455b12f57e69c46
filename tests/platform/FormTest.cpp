/*
 * Exercises the form layer through a registry that loads each window on first access, hosts it in
 * an MDI area or as a top-level window, and unloads it through QueryUnload and Form_Unload. Small
 * Form subclasses each isolate one behaviour: counting events into a state object that outlives
 * unloads, per-key instances, unloading from its own button, key preview, top-level hosting and
 * sizing at load. The fixture shows a main window with an MDI area and hands that area to the
 * registry before any test touches a form. Unloaded frames go through deferred deletion, so tests
 * flush posted DeferredDelete events before checking that a frame is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/Form.h"
#include "platform/FormFrame.h"
#include "platform/FormRegistry.h"
#include "platform/RuntimeError.h"
#include "support/FixedClock.h"
#include "support/MsgBoxRecorder.h"

namespace {

// Kept by the registry across unloads, as the window-level variables of the original are.
struct Counts
{
    // Incremented by frmCounting's event handlers and read through registry.state<Counts>(), so a
    // test can still check them after the window itself has been unloaded.
    int loads = 0;
    int unloads = 0;
    int resizes = 0;
    // Each QueryUnload appends its mode, so a test can tell an unload from code (FormCode) from a
    // close through the subwindow (FormControlMenu) or an unload of every window
    // (MdiFormUnloading).
    QList<Form::UnloadMode> unloadModes;
};

// The three flags let a test make QueryUnload cancel, or make Form_Unload or Form_Resize throw a
// RuntimeError.
class frmCounting : public Form
{
public:
    frmCounting()
        : Form(QStringLiteral("frmCounting"))
    { }
    bool cancelUnload = false;
    bool failUnload = false;
    bool failResize = false;

protected:
    void Form_Load() override { ++counts().loads; }
    void Form_Unload() override
    {
        ++counts().unloads;
        // Counted before throwing, so a failing unload still shows in the unloads total.
        if (failUnload)
            throw RuntimeError(RuntimeError::Kind::InvalidState, QStringLiteral("unload failed"));
    }
    void Form_Resize() override
    {
        ++counts().resizes;
        if (failResize)
            throw RuntimeError(RuntimeError::Kind::Overflow, QStringLiteral("resize failed"));
    }
    void QueryUnload(bool &cancel, UnloadMode mode) override
    {
        counts().unloadModes.append(mode);
        // True keeps the window loaded and Form_Unload is then not run, as the cancel test checks
        // through an unloads count of 0.
        cancel = cancelUnload;
    }

private:
    // Goes through the registry rather than a member, so a reloaded window keeps adding to the
    // same totals: the second get in the first test sees loads at 2.
    Counts &counts() { return registry()->state<Counts>(); }
};

// A window of which several instances live at once, one per key.
class frmTile : public Form
{
public:
    frmTile()
        : Form(QStringLiteral("frmTile"))
    { }

protected:
    // Shows the instance's key as its caption, which SeveralInstancesByKey checks.
    void Form_Load() override { setCaption(key()); }
};

// Unloads itself from its own button, as an OK button does.
class frmSelfClosing : public Form
{
public:
    frmSelfClosing()
        : Form(QStringLiteral("frmSelfClosing"))
        , cmdOK(new QPushButton(this))
    {
        cmdOK->setObjectName(QStringLiteral("cmdOK"));
        // Unload runs from inside the button's own clicked signal; the frame is hidden at once and
        // only freed later, as AWindowMayUnloadItselfFromItsOwnEvent checks.
        connect(cmdOK, &QPushButton::clicked, this, [this] { Unload(); });
    }
    QPushButton *cmdOK;
};

// Sees every key of its controls first; consumes F-keys and Delete, keeps the rest.
class frmPreviewing : public Form
{
public:
    frmPreviewing()
        : Form(QStringLiteral("frmPreviewing"))
        , txtEntry(new QLineEdit(this))
    {
        // With key preview on, Form_KeyDown sees keys typed into txtEntry before the line edit
        // does.
        setKeyPreview(true);
    }
    QLineEdit *txtEntry;
    QList<QPair<int, int>> keys;

protected:
    // Shift arrives as bits, 1 for Shift, 2 for Ctrl and 4 for Alt by the expected list in the key
    // test; setting KeyCode to 0 stops the key reaching the control.
    void Form_KeyDown(int &KeyCode, int Shift) override
    {
        // Skipping 16 to 18 keeps only the chosen keys, so Shift+F3 records the single entry {114,
        // 1} and no separate entry for Shift.
        if (KeyCode < 16 || KeyCode > 18) // the modifier keys themselves
            keys.append({KeyCode, Shift});
        // Clearing Delete and the F-keys consumes them, which is why Delete leaves the text "ab"
        // intact.
        if (KeyCode == 46 || (KeyCode >= 112 && KeyCode <= 123))
            KeyCode = 0;
    }
};

class frmDialog : public Form
{
public:
    // Hosting::TopLevel gives the form no MDI subwindow and parents it to the main window, which
    // the modal test relies on.
    frmDialog()
        : Form(QStringLiteral("frmDialog"), Hosting::TopLevel)
    { }
};

// Takes its size (and, where told, its place) at load, as most windows do.
class frmSized : public Form
{
public:
    frmSized()
        : Form(QStringLiteral("frmSized"))
    { }
    // Static, so it is shared by every instance and read at load; tests set it before show and
    // reset it afterwards so later tests get a window that picks no place.
    static inline std::optional<int> left;

protected:
    void Form_Load() override
    {
        // 500 by 300 pixels given in twips, so the size lands on whole pixels.
        setWidth(500 * TwipsPerPixel);
        setHeight(300 * TwipsPerPixel);
        if (left)
            setLeft(*left);
    }
};

void processDeferredDeletes()
{
    // Unloaded frames are deleted later; sending the posted DeferredDelete events frees them
    // without running an event loop, so a QPointer to a frame becomes null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class FormTest : public ::testing::Test
{
protected:
    FormTest()
    {
        // The area must be handed to the registry before any form loads, since child forms are
        // placed in it as subwindows, as the first test checks.
        main.setCentralWidget(area);
        main.resize(1200, 900);
        main.show();
        registry.setMdiArea(area);
    }

    QMainWindow main;
    QMdiArea *area = new QMdiArea(&main);
    // Declared after main, so it is destroyed before the main window and its area.
    FormRegistry registry;
};

} // namespace

TEST_F(FormTest, FirstTouchLoadsHiddenOnceAndUnloadRunsUnload)
{
    EXPECT_FALSE(registry.isLoaded<frmCounting>());
    EXPECT_FALSE(registry.isLoaded<frmCounting>()); // asking never loads

    // The first get runs Form_Load once and leaves the form hidden; a second get returns the same
    // instance.
    frmCounting &first = registry.get<frmCounting>();
    EXPECT_EQ(&registry.get<frmCounting>(), &first);
    EXPECT_EQ(registry.state<Counts>().loads, 1);
    EXPECT_TRUE(registry.isLoaded<frmCounting>());
    EXPECT_FALSE(first.Visible());
    EXPECT_EQ(first.objectName(), QStringLiteral("frmCounting"));
    EXPECT_EQ(first.subWindow()->mdiArea(), area);

    registry.show<frmCounting>();
    EXPECT_TRUE(first.Visible());
    registry.hide<frmCounting>();
    EXPECT_FALSE(first.Visible());
    EXPECT_TRUE(registry.isLoaded<frmCounting>());
    EXPECT_EQ(registry.state<Counts>().loads, 1);

    // Kept as a QPointer because the frame is freed after unload and the pointer turns null then.
    QPointer<QWidget> frame = first.host();
    EXPECT_TRUE(registry.unload<frmCounting>());
    EXPECT_EQ(registry.state<Counts>().unloads, 1);
    // An unload called from code reaches QueryUnload with FormCode.
    EXPECT_EQ(registry.state<Counts>().unloadModes, QList<Form::UnloadMode> {Form::UnloadMode::FormCode});
    EXPECT_FALSE(registry.isLoaded<frmCounting>());
    EXPECT_FALSE(registry.unload<frmCounting>()); // not loaded: nothing to do
    // Unload only schedules the frame for deletion; it disappears once deferred deletes run.
    processDeferredDeletes();
    EXPECT_TRUE(frame.isNull());

    // Touching it again loads a fresh window; the state object lived on.
    frmCounting &second = registry.get<frmCounting>();
    EXPECT_EQ(registry.state<Counts>().loads, 2);
    EXPECT_FALSE(second.Visible());
}

TEST_F(FormTest, QueryUnloadMayCancelAndAFailingUnloadStillRemovesTheWindow)
{
    frmCounting &window = registry.get<frmCounting>();
    window.cancelUnload = true;
    // A cancel from QueryUnload makes unload return false, leaves the window loaded and skips
    // Form_Unload.
    EXPECT_FALSE(registry.unload<frmCounting>());
    EXPECT_TRUE(registry.isLoaded<frmCounting>());
    EXPECT_EQ(registry.state<Counts>().unloads, 0);

    window.cancelUnload = false;
    window.failUnload = true;
    try {
        // The error thrown by Form_Unload propagates out of unload, yet afterwards the window is
        // no longer loaded.
        registry.unload<frmCounting>();
        FAIL() << "the error of Form_Unload reaches the caller";
    } catch (const RuntimeError &error) {
        EXPECT_EQ(error.kind(), RuntimeError::Kind::InvalidState);
    }
    EXPECT_FALSE(registry.isLoaded<frmCounting>());
}

TEST_F(FormTest, SeveralInstancesByKey)
{
    frmTile &eur = registry.get<frmTile>(QStringLiteral("EURUSD"));
    frmTile &jpy = registry.get<frmTile>(QStringLiteral("USDJPY"));
    EXPECT_NE(&eur, &jpy);
    EXPECT_EQ(eur.Caption(), QStringLiteral("EURUSD"));
    EXPECT_EQ(jpy.key(), QStringLiteral("USDJPY"));
    // Lists the keyed instances, here in the order they were loaded.
    EXPECT_EQ(registry.keys<frmTile>(), (QStringList {QStringLiteral("EURUSD"), QStringLiteral("USDJPY")}));
    EXPECT_FALSE(registry.isLoaded<frmTile>()); // the keyless instance is another one

    EXPECT_TRUE(registry.unload<frmTile>(QStringLiteral("EURUSD")));
    EXPECT_EQ(registry.keys<frmTile>(), QStringList {QStringLiteral("USDJPY")});
    EXPECT_TRUE(registry.isLoaded<frmTile>(QStringLiteral("USDJPY")));
}

TEST_F(FormTest, ShowBringsToFrontWithOrWithoutActivating)
{
    frmTile &a = registry.show<frmTile>(QStringLiteral("A"));
    EXPECT_EQ(area->activeSubWindow(), a.subWindow());

    // NoActivate shows B without taking activation from A; showing B again in the default mode
    // then activates it.
    frmTile &b = registry.show<frmTile>(QStringLiteral("B"), Form::ShowMode::NoActivate);
    EXPECT_TRUE(b.Visible());
    EXPECT_EQ(area->activeSubWindow(), a.subWindow());

    registry.show<frmTile>(QStringLiteral("B"));
    EXPECT_EQ(area->activeSubWindow(), b.subWindow());
}

TEST_F(FormTest, AWindowMayUnloadItselfFromItsOwnEvent)
{
    frmSelfClosing &window = registry.show<frmSelfClosing>();
    QPointer<QWidget> frame = window.host();
    window.cmdOK->click();
    EXPECT_FALSE(registry.isLoaded<frmSelfClosing>());
    // Right after the click the frame still exists but is hidden.
    EXPECT_FALSE(frame->isVisible());
    processDeferredDeletes();
    EXPECT_TRUE(frame.isNull());
}

TEST_F(FormTest, TwipsReadBackExactlyUntilTheWindowMoves)
{
    frmCounting &window = registry.show<frmCounting>();
    struct Case
    {
        int twips;
        int pixels;
    };
    // At 15 twips per pixel: 4500 gives 300 pixels, and 7 and 4507 land on the same pixel as 0 and
    // 4500, yet Left and Top read back the twips that were set rather than pixels times 15.
    const Case places[] = {{0, 0}, {7, 0}, {4500, 300}, {4507, 300}, {7350, 490}};
    for (const Case &c : places) {
        window.setLeft(c.twips);
        window.setTop(c.twips);
        EXPECT_EQ(window.host()->pos(), QPoint(c.pixels, c.pixels)) << c.twips;
        EXPECT_EQ(window.Left(), c.twips);
        EXPECT_EQ(window.Top(), c.twips);
    }
    // 2295 is exactly 153 pixels, while 7970 gives 531 pixels, which times 15 would be 7965, so
    // reading 7970 shows the set twips are kept.
    const Case sizes[] = {{4500, 300}, {4507, 300}, {5625, 375}, {2295, 153}, {7970, 531}};
    for (const Case &c : sizes) {
        window.setWidth(c.twips);
        window.setHeight(c.twips);
        EXPECT_EQ(window.host()->size(), QSize(c.pixels, c.pixels)) << c.twips;
        EXPECT_EQ(window.Width(), c.twips);
        EXPECT_EQ(window.Height(), c.twips);
    }

    // Moved or resized by the user: the new place in whole pixels.
    window.host()->move(window.host()->x() + 1, window.host()->y());
    // The move took x from 490 to 491, so Left is recomputed from pixels as 7365, while Top, whose
    // pixel did not change, still reads the 7350 that was set.
    EXPECT_EQ(window.Left(), 491 * Form::TwipsPerPixel);
    EXPECT_EQ(window.Top(), 7350);
    // The width becomes 400 pixels, 6000 twips, while the untouched height keeps 7970 rather than
    // 531 times 15.
    window.host()->resize(400, window.host()->height());
    EXPECT_EQ(window.Width(), 6000);
    EXPECT_EQ(window.Height(), 7970);
}

TEST_F(FormTest, GreyedCloseBoxIgnoresCloseRequests)
{
    frmCounting &window = registry.show<frmCounting>();
    window.setCloseButtonEnabled(false);
    // The refused close never reaches QueryUnload: at the end of the test unloadModes holds only
    // the later close's entry.
    EXPECT_FALSE(window.subWindow()->close());
    EXPECT_TRUE(registry.isLoaded<frmCounting>());
    EXPECT_TRUE(window.Visible());
    EXPECT_EQ(registry.state<Counts>().unloads, 0);
    bool closeEntryFound = false;
    // The system menu entry with the standard Close shortcut must be greyed as well as the box.
    for (QAction *action : window.subWindow()->systemMenu()->actions()) {
        if (action->shortcut() == QKeySequence(QKeySequence::Close)) {
            closeEntryFound = true;
            EXPECT_FALSE(action->isEnabled());
        }
    }
    EXPECT_TRUE(closeEntryFound);

    // The box is still drawn, washed out: less contrast than the box in use.
    const auto contrastOfCloseBox = [&window] {
        // The cast relies on the subwindow being a FormFrame, which exposes the close box's
        // rectangle.
        const auto *frame = static_cast<const FormFrame *>(window.subWindow());
        const QRect box = frame->closeBoxRect();
        EXPECT_FALSE(box.isEmpty());
        const QImage image = window.subWindow()->grab().toImage().copy(box);
        int lightest = 0;
        int darkest = 255;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                lightest = std::max(lightest, qGray(image.pixel(x, y)));
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
            }
        }
        return lightest - darkest;
    };
    const int greyed = contrastOfCloseBox();
    window.setCloseButtonEnabled(true);
    EXPECT_LT(greyed, contrastOfCloseBox());

    // With the close box back, closing unloads the window as its close box does.
    window.subWindow()->close();
    EXPECT_FALSE(registry.isLoaded<frmCounting>());
    // A close through the subwindow is reported to QueryUnload as FormControlMenu.
    EXPECT_EQ(registry.state<Counts>().unloadModes, QList<Form::UnloadMode> {Form::UnloadMode::FormControlMenu});
}

TEST_F(FormTest, WindowStateKeepsTheNormalGeometryAndResizeRunsGuarded)
{
    // Pins the time printed at the end of the error box text.
    FixedClock clock(QDateTime(QDate(2026, 1, 2), QTime(10, 11, 12)));
    MsgBoxRecorder boxes;
    frmCounting &window = registry.show<frmCounting>();
    window.setLeft(1500);
    window.setTop(3000);
    window.setWidth(6000);
    window.setHeight(4500);
    // The pixel geometry after setting the twips, which minimizing and maximizing must keep as the
    // normal geometry.
    const QRect normal = window.host()->geometry();
    const int resizesBefore = registry.state<Counts>().resizes;

    window.setWindowState(Form::FormWindowState::Minimized);
    EXPECT_EQ(window.WindowState(), Form::FormWindowState::Minimized);
    EXPECT_EQ(window.normalGeometry(), normal);
    // Changing the window state runs Form_Resize at least once.
    EXPECT_GT(registry.state<Counts>().resizes, resizesBefore);

    window.setWindowState(Form::FormWindowState::Maximized);
    EXPECT_EQ(window.WindowState(), Form::FormWindowState::Maximized);
    EXPECT_EQ(window.normalGeometry(), normal);

    window.setWindowState(Form::FormWindowState::Normal);
    EXPECT_EQ(window.WindowState(), Form::FormWindowState::Normal);
    EXPECT_EQ(window.host()->geometry(), normal);
    // Restoring brings back the stored twips, so Width reads 6000 exactly.
    EXPECT_EQ(window.Width(), 6000); // back where it was: the twips read back exactly

    // An error in Form_Resize never crosses the event loop; it shows the window's box.
    window.failResize = true;
    // setWidth runs Form_Resize, which throws; the error is shown as the standard box naming the
    // form and Form_Resize instead of leaving setWidth.
    window.setWidth(7500);
    ASSERT_GE(boxes.count(), 1);
    EXPECT_EQ(boxes.last(), QStringLiteral("Error Detected: Form = frmCounting, Sub = Form_Resize()  10:11:12"));
}

TEST_F(FormTest, IconFromAFileAndAMissingOrBrokenFileReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString good = dir.filePath(QStringLiteral("kw.png"));
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(good));
    const QString broken = dir.filePath(QStringLiteral("broken.ico"));
    // A file with a picture extension but text content, for the unreadable case.
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();

    frmCounting &window = registry.get<frmCounting>();
    window.setIconFromFile(good);
    EXPECT_FALSE(window.windowIcon().isNull());
    // Both a path that does not exist and a file that is not a picture must raise an Io error.
    for (const QString &path : {dir.filePath(QStringLiteral("missing.ico")), broken}) {
        try {
            window.setIconFromFile(path);
            ADD_FAILURE() << "no error for " << path.toStdString();
        } catch (const RuntimeError &error) {
            EXPECT_EQ(error.kind(), RuntimeError::Kind::Io);
        }
    }
    EXPECT_FALSE(window.windowIcon().isNull()); // the last good icon stays
}

TEST_F(FormTest, ModalDialogRunsUntilHiddenAndMdiChildrenRefuse)
{
    frmDialog &dialog = registry.get<frmDialog>();
    // A top-level form has no subwindow and is parented to the main window.
    EXPECT_EQ(dialog.subWindow(), nullptr);
    EXPECT_EQ(dialog.parentWidget(), &main);
    bool wasModal = false;
    // showModal blocks until the form is hidden, so the check and the Hide are queued to run
    // inside its event loop.
    QTimer::singleShot(0, &dialog, [&] {
        wasModal = dialog.isModal() && dialog.isVisible();
        dialog.Hide();
    });
    dialog.showModal();
    EXPECT_TRUE(wasModal);
    // Hiding ends the modal run without unloading; the form stays loaded but is no longer modal.
    EXPECT_FALSE(dialog.Visible());
    EXPECT_FALSE(dialog.isModal());
    EXPECT_TRUE(registry.isLoaded<frmDialog>());

    frmCounting &child = registry.get<frmCounting>();
    // A form hosted in the MDI area cannot run modal.
    EXPECT_THROW(child.showModal(), RuntimeError);
}

TEST_F(FormTest, DestroyingTheAreaWithWindowsOpenSendsNothingToAHalfDestroyedWindow)
{
    frmCounting &window = registry.show<frmCounting>();
    window.setKeyPreview(true);
    registry.show<frmTile>(QStringLiteral("EURUSD"));
    QPointer<Form> watched(&window);
    const int resizes = registry.state<Counts>().resizes;
    // Deleting the area destroys its subwindows and the forms in them while key preview is on; the
    // unchanged resizes count shows Form_Resize was not run on a half-destroyed window, and the
    // registry drops both forms.
    delete area;
    area = nullptr;
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(registry.state<Counts>().resizes, resizes);
    EXPECT_TRUE(registry.loadedForms().isEmpty());
}

TEST_F(FormTest, UnloadAllUnloadsEveryWindow)
{
    registry.get<frmCounting>();
    registry.get<frmTile>(QStringLiteral("EURUSD"));
    registry.get<frmTile>(QStringLiteral("USDJPY"));
    registry.unloadAll();
    EXPECT_TRUE(registry.loadedForms().isEmpty());
    // Unloading everything reports MdiFormUnloading; only frmCounting records modes, so the list
    // has one entry.
    EXPECT_EQ(registry.state<Counts>().unloadModes, QList<Form::UnloadMode> {Form::UnloadMode::MdiFormUnloading});
}

TEST_F(FormTest, KeyPreviewSeesTheControlsKeysFirstWithTheSystemsCodes)
{
    frmPreviewing &window = registry.show<frmPreviewing>();
    window.txtEntry->setFocus();
    window.txtEntry->setText(QStringLiteral("ab"));
    // Cursor at the start so typed characters go before "ab", giving "/xab".
    window.txtEntry->setCursorPosition(0);

    QTest::keyClick(window.txtEntry, Qt::Key_Delete); // consumed: the text stays
    QTest::keyClick(window.txtEntry, Qt::Key_F3, Qt::ShiftModifier);
    QTest::keyClick(window.txtEntry, Qt::Key_F12, Qt::ControlModifier | Qt::AltModifier);
    // The keypad slash arrives as code 111 with no Shift bits despite KeypadModifier; it is not
    // consumed, so "/" is typed.
    QTest::keyClick(window.txtEntry, Qt::Key_Slash, Qt::KeypadModifier);
    QTest::keyClick(window.txtEntry, Qt::Key_X); // passed on to the control

    // Delete 46; Shift+F3 114 and 1; Ctrl+Alt+F12 123 and 6; keypad slash 111; X 88.
    const QList<QPair<int, int>> expected = {{46, 0}, {114, 1}, {123, 6}, {111, 0}, {88, 0}};
    EXPECT_EQ(window.keys, expected);
    EXPECT_EQ(window.txtEntry->text(), QStringLiteral("/xab")); // Delete consumed, the rest typed
}

// The area places a window as it is added, before its load sizes it; a window that chose no
// place must not open hanging over the area's edge.
TEST_F(FormTest, AWindowWithoutAPlaceOfItsOwnOpensInsideTheArea)
{
    // A 1000-by-200-pixel window at the top-left already occupies the area when frmSized opens.
    frmTile &wide = registry.show<frmTile>(QStringLiteral("wide"));
    wide.setLeft(0);
    wide.setTop(0);
    wide.setWidth(1000 * Form::TwipsPerPixel);
    wide.setHeight(200 * Form::TwipsPerPixel);
    // The viewport's rectangle in its own coordinates, the ones a subwindow's geometry uses.
    const QRect room = area->viewport()->rect();

    // With no left set, frmSized sets only its size and the placement is left to the area.
    frmSized::left.reset();
    frmSized &placed = registry.show<frmSized>();
    EXPECT_TRUE(room.contains(placed.host()->geometry())) << placed.host()->x() << "," << placed.host()->y();
    // Unloaded and flushed so the next show loads a fresh frmSized and runs Form_Load again with
    // the new left.
    registry.unload<frmSized>();
    processDeferredDeletes();

    // A place the window sets itself is kept, even over the edge.
    frmSized::left = 1100 * Form::TwipsPerPixel;
    frmSized &told = registry.show<frmSized>();
    // The place set at load is kept even though a 500-pixel window at x 1100 reaches past the
    // 1200-pixel main window.
    EXPECT_EQ(told.host()->x(), 1100);
    // Reset so the static value does not carry into other tests.
    frmSized::left.reset();
}
