/*
 * Tests the rate monitor's page list window through the fixture's settings files and global
 * dictionaries. Each test writes RateMonitor.ini and Preference.ini, feeds definitions and prices
 * through download, then shows the list. It then drives the tree by keys, clicks and drag signals.
 * The checks cover page assignments, visible tiles, function-key bindings and what unload writes
 * back. The helpers read state only through the tree and the form, page and key dictionaries, and
 * the settings are written before download and show so they are in place when the tiles and list
 * are built.
 */
#include "RateMonFixture.h"

#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "core/CFxRecord.h"
#include "platform/Timer.h"
#include "platform/TreeView.h"
#include "portfolio/frmRateMonList.h"
#include "support/SettingsFileReads.h"
#include "support/StoreReset.h"

namespace {

class RateMonListTest : public RateMonFixture
{
protected:
    // Contracts defined and priced in this order, their pages registered from RateMonitor.ini.
    void download(const QStringList &codes, const QStringList &undefined = {})
    {
        // Every code gets a price, but a code listed in undefined gets no contract definition, so
        // no tile can be built for it; the missing-contract case below relies on this.
        for (const QString &code : codes) {
            if (!undefined.contains(code))
                addContract(code);
            // Every code gets the same 1.1/1.2 quote; these tests care only about pages, places
            // and bindings, not prices.
            addRate(price(code, 1.1, 1.2));
        }
    }

    static frmRateMonList &list() { return Forms().get<frmRateMonList>(); }
    static TreeView &tree() { return *list().tvwRateMon; }

    static QString pageOf(const QString &code)
    {
        const QTreeWidgetItem *node = tree().node(code);
        // A contract node's parent is its page node; a missing node or a node without a parent
        // gives the text (none), so a failed lookup shows up as a readable mismatch.
        return node && node->parent() ? TreeView::keyOf(node->parent()) : QStringLiteral("(none)");
    }

    static QStringList visibleTiles()
    {
        QStringList codes;
        // Order follows the form dictionary's keys, so expected lists are written in that order;
        // every filed tile is checked, whatever page it is on.
        for (const QString &code : g_RateMonFormDict.Keys())
            if (tile(code)->Visible())
                codes.append(code);
        return codes;
    }

    static QStringList boundTiles()
    {
        QStringList codes;
        // Twelve key slots, one per function key, the first for F1, as the F2-reaches-C02 check in
        // the function-key test bears out.
        for (int key = 112; key <= 123; ++key) {
            const QPointer<frmRateMonNewVersion> *bound = g_RateMonFKeyDict.find(key);
            // An unbound slot, or one whose window is gone so the QPointer reads null, adds an
            // empty string so that positions stay aligned with the keys.
            codes.append(bound && *bound ? (*bound)->key() : QString());
        }
        // Trailing empty slots are dropped, so a partly filled page compares to a short list and
        // an empty page to an empty one; gaps in the middle are kept.
        while (!codes.isEmpty() && codes.last().isEmpty())
            codes.removeLast();
        return codes;
    }

    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&tree(), key, modifiers);
    }

    static QPoint pointOf(const QString &key)
    {
        const QRect rect = tree().visualItemRect(tree().node(key));
        // visualItemRect is in viewport coordinates, while the drop signals take tree coordinates,
        // so the centre is mapped through the viewport's offset inside the tree.
        return tree().viewport()->mapTo(&tree(), rect.center());
    }
};

TEST_F(RateMonListTest, ThePageListLoadsFromItsSettingsAndNeverFailsOnBadOnes)
{
    // The cases pin which page keys are taken: .P1 and .P12 are, while an empty value, P2 without
    // its dot and lower-case .p1 all leave the contract on the hidden page .H, ShowPage=.P13 falls
    // back to .P1, and a contract the file does not name is filed on .H.
    const struct
    {
        const char *name;
        QByteArray rateMonitor;
        QByteArray preference;
        QStringList undefined;
        QStringList pages; // EURUSD, GBPUSD, USDJPY
        const char *shownPage;
        QStringList visible;
    } cases[] = {
        {"good", "[EURUSD]\r\nVirtualPage=.P1\r\n[GBPUSD]\r\nVirtualPage=.P12\r\n",
            "[frmRateMonList]\r\nShowPage=.P12\r\n", {}, {".P1", ".P12", ".H"}, ".P12", {"GBPUSD"}},
        {"empty", "", "", {}, {".H", ".H", ".H"}, ".P1", {}},
        {"unknown keys", "[EURUSD]\r\nVirtualPage=\r\n[GBPUSD]\r\nVirtualPage=P2\r\n[USDJPY]\r\nVirtualPage=.p1\r\n",
            "[frmRateMonList]\r\nShowPage=.P13\r\n", {}, {".H", ".H", ".H"}, ".P1", {}},
        {"hidden page shown", "[EURUSD]\r\nVirtualPage=.P3\r\nTop=x\r\nLeft=1e3\r\n",
            "[frmRateMonList]\r\nShowPage=.H\r\n", {}, {".P3", ".H", ".H"}, ".H", {"GBPUSD", "USDJPY"}},
        {"a missing contract", "[GBPUSD]\r\nVirtualPage=.P1\r\n[USDJPY]\r\nVirtualPage=.P1\r\n", "", {"GBPUSD"},
            {".H", ".P1", ".P1"}, ".P1", {"USDJPY"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty store, so dictionaries and forms from the previous case
        // cannot leak into its counts.
        resetStoreForTests();
        writeFile(QStringLiteral("RateMonitor.ini"), c.rateMonitor);
        writeFile(QStringLiteral("Preference.ini"), c.preference);
        download({QStringLiteral("EURUSD"), QStringLiteral("GBPUSD"), QStringLiteral("USDJPY")}, c.undefined);

        // Showing then hiding builds the list and files each tile on its page; every check below
        // holds with the list hidden.
        Forms().show<frmRateMonList>();
        Forms().hide<frmRateMonList>();

        EXPECT_EQ(QStringList({pageOf("EURUSD"), pageOf("GBPUSD"), pageOf("USDJPY")}), c.pages);
        for (int i = 0; i < 3; ++i) // the page dictionary says what the tree shows
            EXPECT_EQ(g_RateMonPageDict.Item(g_RateDict.Keys()[i]), c.pages[i]);
        EXPECT_EQ(list().currentPageKey(), QString::fromLatin1(c.shownPage));
        // The tiles on the shown page are the visible ones: with .H shown, GBPUSD and USDJPY are
        // visible and EURUSD on .P3 is not.
        EXPECT_EQ(visibleTiles(), c.visible);
        // An undefined contract gets no tile, so the count drops by one for each undefined code.
        EXPECT_EQ(g_RateMonFormDict.Count(), 3 - c.undefined.size());
        // Bad settings must leave m_boxes empty.
        EXPECT_EQ(m_boxes.count(), 0);
        Forms().unload<frmRateMonList>();
    }
    // A bad place stands at 200; a number in any form is taken.
    writeFile(QStringLiteral("RateMonitor.ini"), "[EURUSD]\r\nTop=x\r\nLeft=1e3\r\n");
    // Building one tile directly through the message handler, without the list, shows the
    // placement rule belongs to the tile itself.
    CMsgHandler().CreateRateMonInstance(price(QStringLiteral("EURUSD"), 1, 2));
    EXPECT_EQ(tile(QStringLiteral("EURUSD"))->Top(), 200);
    EXPECT_EQ(tile(QStringLiteral("EURUSD"))->Left(), 1000);
}

// A large RateMonitor.ini costs one read however many contracts the download brings and the
// page list builds windows for, and Preference.ini one read for the list's window.
TEST_F(RateMonListTest, TheDownloadAndThePageListReadEachSettingsFileOnce)
{
    QStringList codes;
    QByteArray rateMonitor = "; kept by the client\r\n";
    // Forty codes C00000 to C00039, zero-padded to five digits; each gets Top = i * 10, so the
    // last one, i = 39, expects 390.
    for (int i = 0; i < 40; ++i) {
        codes << QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0'));
        rateMonitor += "[" + codes.last().toLatin1() + "]\r\nVirtualPage=.P2\r\nTop=" + QByteArray::number(i * 10)
            + "\r\nLeft=5\r\n";
    }
    writeFile(QStringLiteral("RateMonitor.ini"), rateMonitor);
    writeFile(QStringLiteral("Preference.ini"), "[frmRateMonList]\r\nShowPage=.P2\r\nTop=0\r\nLeft=0\r\n");
    SettingsFileReads::settle(m_dir.filePath(QStringLiteral("RateMonitor.ini")));
    SettingsFileReads::settle(m_dir.filePath(QStringLiteral("Preference.ini")));
    // reads is built after both files are written and settled, so only the reads made by download
    // and show below are counted.
    const SettingsFileReads reads;

    download(codes);
    Forms().show<frmRateMonList>();

    EXPECT_EQ(reads.of(QStringLiteral("RateMonitor.ini")), 1);
    EXPECT_EQ(reads.of(QStringLiteral("Preference.ini")), 1);
    EXPECT_EQ(pageOf(codes.last()), QStringLiteral(".P2"));
    // 390 is 39 * 10 from the last section, so the positions came out of that single read.
    EXPECT_EQ(tile(codes.last())->Top(), 390);
    EXPECT_EQ(visibleTiles().size(), 40);
    EXPECT_EQ(m_boxes.count(), 0);
}

TEST_F(RateMonListTest, FunctionKeysShowPagesAndReachTheWindowsOfTheShownPage)
{
    QByteArray settings;
    QStringList codes;
    // Codes arrive from C14 down to C01, yet the binding check expects C01 to C12, so keys follow
    // the page's sorted order and not arrival.
    for (int i = 14; i >= 1; --i) { // arrival order is not the page's order
        const QString code = QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
        codes.append(code);
        settings += "[" + code.toLatin1() + "]\r\nVirtualPage=.P3\r\n";
    }
    writeFile(QStringLiteral("RateMonitor.ini"), settings);
    writeFile(QStringLiteral("Preference.ini"), "[frmRateMonList]\r\nShowPage=.P3\r\n");
    download(codes);
    Forms().show<frmRateMonList>();

    QStringList firstTwelve;
    for (int i = 1; i <= 12; ++i)
        firstTwelve.append(QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(boundTiles(), firstTwelve);
    EXPECT_EQ(visibleTiles().size(), 14); // the last two are shown without a key

    // Shift+F7 shows page .P7, which holds nothing, so no tile is visible and every key slot is
    // cleared.
    press(Qt::Key_F7, Qt::ShiftModifier); // an empty page
    EXPECT_EQ(list().currentPageKey(), QStringLiteral(".P7"));
    EXPECT_TRUE(visibleTiles().isEmpty());
    EXPECT_TRUE(boundTiles().isEmpty());
    press(Qt::Key_F2); // unbound: nothing
    press(Qt::Key_F3, Qt::AltModifier | Qt::ShiftModifier); // another combination: nothing
    EXPECT_EQ(list().currentPageKey(), QStringLiteral(".P7"));

    // Shift+F3 returns to .P3 and all fourteen tiles show again.
    press(Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(visibleTiles().size(), 14);
    // Showing a page leaves the keyboard with the list.
    EXPECT_EQ(m_mdi.activeSubWindow(), list().subWindow());

    // Plain F2 activates the tile bound to the second slot, C02, taking the keyboard from the list
    // to that tile.
    press(Qt::Key_F2);
    EXPECT_EQ(m_mdi.activeSubWindow(), tile(QStringLiteral("C02"))->subWindow());
}

TEST_F(RateMonListTest, MovesByKeyAndByDragAreWrittenBackAtUnload)
{
    writeFile(QStringLiteral("RateMonitor.ini"),
        "[EURUSD]\r\nVirtualPage=.P1\r\n[GBPUSD]\r\nVirtualPage=.P1\r\n[USDJPY]\r\nVirtualPage=.P2\r\n");
    download({QStringLiteral("EURUSD"), QStringLiteral("GBPUSD"), QStringLiteral("USDJPY")});
    Forms().show<frmRateMonList>();
    // USDJPY's tile is moved by hand, so unload must write these coordinates back.
    tile(QStringLiteral("USDJPY"))->setTop(3000);
    tile(QStringLiteral("USDJPY"))->setLeft(4500);

    tree().setSelectedNode(tree().node(QStringLiteral("EURUSD")));
    press(Qt::Key_Down); // no key reaches the tree
    EXPECT_EQ(tree().selectedNode(), tree().node(QStringLiteral("EURUSD")));
    // Ctrl+F2 files the selected contract on .P2: the tree, the page dictionary and the selection
    // all change, while the tile keeps its visibility and key slot.
    press(Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(pageOf("EURUSD"), QStringLiteral(".P2"));
    EXPECT_EQ(g_RateMonPageDict.Item(QStringLiteral("EURUSD")), QStringLiteral(".P2"));
    EXPECT_EQ(tree().selectedNode(), tree().node(QStringLiteral("GBPUSD"))); // first left on the old page
    EXPECT_TRUE(tile(QStringLiteral("EURUSD"))->Visible()); // until the next page show
    EXPECT_EQ(boundTiles().first(), QStringLiteral("EURUSD"));

    // Delete sends the selected GBPUSD to the hidden page .H; .P1 is then empty, so the selection
    // falls to the page node.
    press(Qt::Key_Delete);
    EXPECT_EQ(pageOf("GBPUSD"), QStringLiteral(".H"));
    EXPECT_EQ(tree().selectedNode(), tree().node(QStringLiteral(".P1"))); // the page is empty now
    press(Qt::Key_Delete); // a page node selected: nothing moves
    // Ctrl+F4 on the page node must also move nothing; the settings checked after unload would
    // show any move.
    press(Qt::Key_F4, Qt::ControlModifier);

    // A drop onto a contract files the dragged one on that contract's page.
    emit tree().OLEDragDrop(QStringLiteral("GBPUSD"), pointOf(QStringLiteral("USDJPY")));
    // GBPUSD dropped on USDJPY joins USDJPY's page .P2.
    EXPECT_EQ(pageOf("GBPUSD"), QStringLiteral(".P2"));
    EXPECT_EQ(tree().node(QStringLiteral(".P2"))->child(0), tree().node(QStringLiteral("EURUSD"))); // sorted again
    emit tree().OLEDragDrop(QStringLiteral(".P1"), pointOf(QStringLiteral(".P3"))); // a page: nothing
    emit tree().OLEDragDrop(QStringLiteral("USDJPY"), QPoint(5, tree().height() - 3)); // empty space: nothing
    // An unknown dragged key moves nothing.
    emit tree().OLEDragDrop(QStringLiteral("NOSUCH"), pointOf(QStringLiteral(".P3")));
    // A contract dropped on a page node is filed on that page.
    emit tree().OLEDragDrop(QStringLiteral("USDJPY"), pointOf(QStringLiteral(".P5")));
    EXPECT_EQ(pageOf("USDJPY"), QStringLiteral(".P5"));

    // A lost link emptied the page dictionary: the tree still says where each contract is.
    g_RateMonPageDict.RemoveAll();
    // Unload writes each contract's page as the tree holds it, each tile's place, and the list's
    // own window state to Preference.ini.
    Forms().unload<frmRateMonList>();

    const QString ini = QStringLiteral("RateMonitor.ini");
    EXPECT_EQ(setting(ini, "EURUSD", "VirtualPage"), QStringLiteral(".P2"));
    EXPECT_EQ(setting(ini, "GBPUSD", "VirtualPage"), QStringLiteral(".P2"));
    EXPECT_EQ(setting(ini, "USDJPY", "VirtualPage"), QStringLiteral(".P5"));
    EXPECT_EQ(setting(ini, "USDJPY", "Top"), QStringLiteral("3000"));
    EXPECT_EQ(setting(ini, "USDJPY", "Left"), QStringLiteral("4500"));
    // EURUSD was never moved, so its default place of 200 is what gets written.
    EXPECT_EQ(setting(ini, "EURUSD", "Top"), QStringLiteral("200"));
    // No Preference.ini was written in this test, so the shown page is the default .P1.
    EXPECT_EQ(setting("Preference.ini", "frmRateMonList", "ShowPage"), QStringLiteral(".P1"));
    EXPECT_EQ(setting("Preference.ini", "frmRateMonList", "OnScreen"), QStringLiteral("True"));
    // Width and Height are the list's defaults, since no settings gave them.
    EXPECT_EQ(setting("Preference.ini", "frmRateMonList", "Width"), QStringLiteral("2850"));
    EXPECT_EQ(setting("Preference.ini", "frmRateMonList", "Height"), QStringLiteral("8220"));
    for (const char *key : {"Top", "Left"})
        EXPECT_NE(setting("Preference.ini", "frmRateMonList", key), QStringLiteral("(missing)")) << key;
    EXPECT_EQ(g_RateMonFormDict.Count(), 0);
    EXPECT_TRUE(boundTiles().isEmpty()); // no key holds a window that is gone
    EXPECT_TRUE(Forms().keys<frmRateMonNewVersion>().isEmpty());
    EXPECT_EQ(m_boxes.count(), 0);
}

TEST_F(RateMonListTest, TheEdgeScrollRunsOnlyWhileADragHoldsThePointerInABand)
{
    download({QStringLiteral("EURUSD")});
    frmRateMonList &window = Forms().show<frmRateMonList>();
    Timer &scroll = *window.Timer1;
    const int height = tree().height();
    // The scroll timer ticks every 50 ms and stays off until a drag enters an edge band.
    EXPECT_EQ(scroll.interval(), 50);
    EXPECT_FALSE(scroll.isEnabled());

    // At 15 twips to a pixel, as the comments here reckon, 3 pixels is 45 twips and 10 pixels is
    // 150, so the top band ends below 150 twips.
    emit tree().OLEDragOver(QPoint(5, 3)); // 45 twips below the top edge
    EXPECT_TRUE(scroll.isEnabled());
    // -1 scrolls up near the top edge; 1, below, scrolls down near the bottom edge.
    EXPECT_EQ(window.m_ScrollDirection, -1);
    emit tree().OLEDragOver(QPoint(5, 10)); // 150 twips: outside
    EXPECT_FALSE(scroll.isEnabled());
    emit tree().OLEDragOver(QPoint(5, height - 5)); // within the last 200 twips
    EXPECT_TRUE(scroll.isEnabled());
    EXPECT_EQ(window.m_ScrollDirection, 1);
    EXPECT_TRUE(scroll.fire());

    // It stops when the pointer leaves, at a drop and when the drag ends.
    emit tree().OLEDragLeave();
    EXPECT_FALSE(scroll.isEnabled());
    emit tree().OLEDragOver(QPoint(5, 3));
    // A drop stops the timer even though the pointer is still in the top band.
    emit tree().OLEDragDrop(QStringLiteral("EURUSD"), QPoint(5, 3));
    EXPECT_FALSE(scroll.isEnabled());
    emit tree().OLEDragOver(QPoint(5, 3));
    emit tree().OLECompleteDrag();
    EXPECT_FALSE(scroll.isEnabled());
}

TEST_F(RateMonListTest, ClicksOnPagesChooseThePageAndTheHiddenPageIsNeverSaved)
{
    writeFile(QStringLiteral("RateMonitor.ini"), "[EURUSD]\r\nVirtualPage=.P2\r\n");
    writeFile(QStringLiteral("Preference.ini"), "[frmRateMonList]\r\nShowPage=.P4\r\n");
    download({QStringLiteral("EURUSD"), QStringLiteral("GBPUSD")});
    Forms().show<frmRateMonList>();

    tree().setSelectedNode(tree().node(QStringLiteral(".P2")));
    // Double-click shows the selected page, so only .P2's EURUSD is visible; GBPUSD, named in no
    // settings, sits on .H.
    emit tree().DblClick();
    EXPECT_EQ(list().currentPageKey(), QStringLiteral(".P2"));
    EXPECT_EQ(visibleTiles(), QStringList({"EURUSD"}));

    tree().setSelectedNode(tree().node(QStringLiteral(".H")));
    emit tree().DblClick(); // never shows the hidden page
    EXPECT_EQ(visibleTiles(), QStringList({"EURUSD"}));
    // A single click makes .H the current page but leaves the visible tiles as they were.
    emit tree().NodeClick(tree().node(QStringLiteral(".H"))); // chosen, not shown
    EXPECT_EQ(list().currentPageKey(), QStringLiteral(".H"));
    EXPECT_EQ(visibleTiles(), QStringList({"EURUSD"}));

    // cmdHide hides only the list; the tiles stay on screen.
    QTest::mouseClick(list().cmdHide, Qt::LeftButton);
    EXPECT_FALSE(list().Visible());
    EXPECT_TRUE(tile(QStringLiteral("EURUSD"))->Visible());
    Forms().unload<frmRateMonList>();
    // .H was current at unload, yet ShowPage keeps .P4, the value it was loaded with; OnScreen
    // records the list as hidden.
    EXPECT_EQ(setting("Preference.ini", "frmRateMonList", "ShowPage"), QStringLiteral(".P4"));
    EXPECT_EQ(setting("Preference.ini", "frmRateMonList", "OnScreen"), QStringLiteral("False"));
}

} // namespace
