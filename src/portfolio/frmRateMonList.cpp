/*
 * Runs the rate-monitor list: a tree whose top-level nodes are a hidden page and twelve numbered
 * pages, with contracts as their children. Form_Load builds pages and contracts from g_RateDict
 * and g_RateMonPageDict, restores the saved page and calls cmdShow_Click, which shows that page's
 * windows and binds F1 to F12 to them. Keys, double-clicks and drops move contracts between pages,
 * keeping g_RateMonPageDict in step with the tree. QueryUnload saves pages and window places and
 * unloads every window before Form_Unload saves preferences.
 */
#include "portfolio/frmRateMonList.h"

#include <functional>

#include <QComboBox>
#include <QPushButton>
#include <QTreeWidgetItemIterator>

#include "connection/SmallWindowStyle.h"
#include "connection/frmMain.h"
#include "core/CFxRecord.h"
#include "core/Global.h"
#include "core/ProgramIcon.h"
#include "core/clsIniFile.h"
#include "inbound/CMsgHandler.h"
#include "platform/EventGuard.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/MenuRegistry.h"
#include "platform/Timer.h"
#include "platform/Twips.h"
#include "platform/TreeView.h"
#include "portfolio/frmRateMonNewVersion.h"

namespace {

const QString kFormName = QStringLiteral("frmRateMonList");
// Every page key starts with '.', which the drop handler uses to climb from any node to its page.
const QString HiddenPage = QStringLiteral(".H");
const QString FirstPage = QStringLiteral(".P1");
// Twelve pages, one for each key from F1 (112) to F12 (123).
constexpr int PageCount = 12;

// The system's key codes.
constexpr int KeyF1 = 112;
constexpr int KeyF12 = 123;
constexpr int KeyDelete = 46;
constexpr int KeyDivide = 111;
// Form_KeyDown compares Shift for equality, so Shift and Ctrl held together do nothing.
constexpr int ShiftMask = 1;
constexpr int CtrlMask = 2;

// Drag-over bands at the tree's edges, in twips.
constexpr int TopBand = 100;
// A drag in the top 100 or the bottom 200 twips of the tree scrolls it.
constexpr int BottomBand = 200;

// The window's outer size in twips.
constexpr int OuterWidth = 2850;
constexpr int OuterHeight = 8220;

QString pageKey(int number)
{
    return QStringLiteral(".P") + QString::number(number);
}

void enableMenuEntry()
{
    if (frmMain *main = frmMain::instance())
        main->menus->setEnabled(QStringLiteral("mnuRateMonitorMaster"), true);
}

bool isPageNode(const QTreeWidgetItem *node)
{
    // Top-level nodes are pages; contracts are their children.
    return node && !node->parent();
}

// The windows still loaded: an entry can outlive its window's unload by a moment.
frmRateMonNewVersion *loadedTile(const QPointer<frmRateMonNewVersion> &tile)
{
    // A QPointer that is still set with no registry means the window has been unloaded but not yet
    // deleted.
    if (!tile || !tile->registry())
        return nullptr;
    return tile;
}

} // namespace

frmRateMonList::frmRateMonList()
    : Form(kFormName)
    , cmdHide(new QPushButton(this))
    , tvwRateMon(new TreeView(this))
    , cboRateMonPage(new QComboBox(this))
    , CmdShow(new QPushButton(this))
    , Timer1(new Timer(this))
    , tmrRedrawTreeView(new Timer(this))
{
    cmdHide->setObjectName(QStringLiteral("cmdHide"));
    cmdHide->setGeometry(Twips::toPixels(30, 30, 2655, 360));
    tvwRateMon->setObjectName(QStringLiteral("tvwRateMon"));
    tvwRateMon->setGeometry(Twips::toPixels(30, 420, 2655, 6345));
    cboRateMonPage->setObjectName(QStringLiteral("cboRateMonPage"));
    cboRateMonPage->setEditable(true); // it may hold any page key, ".H" included
    // The combo only holds the current page key, and CmdShow is only clicked from code; neither is
    // shown.
    cboRateMonPage->hide();
    CmdShow->setObjectName(QStringLiteral("CmdShow"));
    CmdShow->hide();
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setOwner(OwnerKind::Form, kFormName, QStringLiteral("Timer1_Timer"));
    Timer1->onTick([this] { Timer1_Timer(); });
    tmrRedrawTreeView->setObjectName(QStringLiteral("tmrRedrawTreeView"));
    tmrRedrawTreeView->setOwner(OwnerKind::Form, kFormName, QStringLiteral("tmrRedrawTreeView_Timer"));
    tmrRedrawTreeView->onTick([this] { tmrRedrawTreeView_Timer(); });

    connectGuarded(cmdHide, &QPushButton::clicked, this, kFormName, QStringLiteral("cmdHide_Click"),
        &frmRateMonList::cmdHide_Click);
    connectGuarded(CmdShow, &QPushButton::clicked, this, kFormName, QStringLiteral("cmdShow_Click"),
        &frmRateMonList::cmdShow_Click);
    connectGuarded(tvwRateMon, &TreeView::MouseDown, this, kFormName, QStringLiteral("tvwRateMon_MouseDown"),
        [this](Qt::MouseButton, QPoint point) { tvwRateMon_MouseDown(point); });
    connectGuarded(tvwRateMon, &TreeView::NodeClick, this, kFormName, QStringLiteral("tvwRateMon_NodeClick"),
        &frmRateMonList::tvwRateMon_NodeClick);
    connectGuarded(tvwRateMon, &TreeView::DblClick, this, kFormName, QStringLiteral("tvwRateMon_DblClick"),
        &frmRateMonList::tvwRateMon_DblClick);
    connectGuarded(tvwRateMon, &TreeView::OLEDragOver, this, kFormName, QStringLiteral("tvwRateMon_OLEDragOver"),
        &frmRateMonList::tvwRateMon_OLEDragOver);
    connectGuarded(tvwRateMon, &TreeView::OLEDragDrop, this, kFormName, QStringLiteral("tvwRateMon_OLEDragDrop"),
        &frmRateMonList::tvwRateMon_OLEDragDrop);
    // The edge scrolling ends with the drag, wherever the pointer left the tree.
    connectGuarded(tvwRateMon, &TreeView::OLEDragLeave, this, kFormName, QStringLiteral("tvwRateMon_OLEDragOver"),
        &frmRateMonList::stopScrolling);
    connectGuarded(tvwRateMon, &TreeView::OLECompleteDrag, this, kFormName,
        QStringLiteral("tvwRateMon_OLECompleteDrag"), &frmRateMonList::stopScrolling);

    // Key preview lets Form_KeyDown see every key before the tree does.
    setKeyPreview(true);
}

bool frmRateMonList::isPageKey(const QString &key)
{
    // Only ".H" and ".P1" to ".P12" pass; ".P0", ".P13" or an empty key fail.
    if (key == HiddenPage)
        return true;
    for (int number = 1; number <= PageCount; ++number)
        if (key == pageKey(number))
            return true;
    return false;
}

QString frmRateMonList::currentPageKey() const
{
    // The edit text, not a list item, so ".H", which is never added as an item, can still be
    // current.
    return cboRateMonPage->currentText();
}

void frmRateMonList::setCurrentPageKey(const QString &key)
{
    cboRateMonPage->setCurrentText(key);
}

void frmRateMonList::Form_Load()
{
    // Set once the window sits in its frame, so the frame, not the form, takes the fixed size.
    setBorderStyle(FormBorderStyle::FixedSingle);
    setWidth(OuterWidth);
    setHeight(OuterHeight);
    setControlBox(false);
    setCaption(G_ReturnWords(QStringLiteral("G210")));
    cmdHide->setText(G_ReturnWords(QStringLiteral("C211")));
    ProgramIcon::setOn(*this);
    addPages();
    // The window dictionary is emptied before addContracts asks the message handler to build each
    // contract's window.
    g_RateMonFormDict.RemoveAll();
    addContracts();
    tvwRateMon->expandAll();
    for (int number = 1; number <= PageCount; ++number)
        cboRateMonPage->addItem(pageKey(number));
    Timer1->setEnabled(false);
    Timer1->setInterval(50);
    tmrRedrawTreeView->setInterval(1000);
    tmrRedrawTreeView->setEnabled(true);
    // A page key that names no page shows page 1.
    const QString shown = programIniSection(QStringLiteral("Preference.ini"), kFormName)
                              .GetString(QStringLiteral("ShowPage"), FirstPage);
    // A saved ShowPage of ".P13", or any other key that names no page, shows ".P1".
    setCurrentPageKey(isPageKey(shown) ? shown : FirstPage);
    cmdShow_Click();
}

void frmRateMonList::addPages()
{
    // The hidden page is added first, then the numbered pages, each captioned with the C213 words,
    // a space and its number.
    tvwRateMon->setSorted(tvwRateMon->addNode(QString(), HiddenPage, G_ReturnWords(QStringLiteral("C212"))));
    const QString page = G_ReturnWords(QStringLiteral("C213"));
    for (int number = 1; number <= PageCount; ++number)
        tvwRateMon->setSorted(
            tvwRateMon->addNode(QString(), pageKey(number), page + QLatin1Char(' ') + QString::number(number)));
}

// Bad settings never cost the rest of the list: a window that cannot be built is left out
// while its contract is still listed, and a page key that names no page files the contract
// on the hidden page.
void frmRateMonList::addContracts()
{
    const CMsgHandler handler;
    for (const QString &contract : g_RateDict.Keys()) {
        try {
            if (const std::shared_ptr<CFxRecord> *rate = g_RateDict.find(contract); rate && *rate)
                handler.CreateRateMonInstance(**rate);
        } catch (...) { }
        const QString *registered = g_RateMonPageDict.find(contract);
        // Written back, so every listed contract has a valid page in the dictionary, ".H" if its
        // own page was unknown.
        const QString page = registered && isPageKey(*registered) ? *registered : HiddenPage;
        g_RateMonPageDict.Set(contract, page);
        try {
            tvwRateMon->addNode(page, contract, contract);
        } catch (...) { } // a code that is a page's key cannot be listed
    }
}

void frmRateMonList::cmdShow_Click()
{
    // Every loaded window is hidden and every F-key unbound before the current page's windows are
    // shown.
    for (const QPointer<frmRateMonNewVersion> &tile : g_RateMonFormDict.Items())
        if (frmRateMonNewVersion *window = loadedTile(tile))
            window->Hide();
    for (int keyCode = KeyF1; keyCode <= KeyF12; ++keyCode)
        g_RateMonFKeyDict.Set(keyCode, nullptr);
    QTreeWidgetItem *page = tvwRateMon->node(currentPageKey());
    // With no node for the current key, every window stays hidden and no F-key is bound.
    if (!page)
        return;
    for (int index = 0; index < page->childCount(); ++index) {
        const QString contract = TreeView::keyOf(page->child(index));
        const QPointer<frmRateMonNewVersion> *tile = g_RateMonFormDict.find(contract);
        frmRateMonNewVersion *window = tile ? loadedTile(*tile) : nullptr;
        if (!window)
            continue; // its number stays taken, so the keys of the windows after it stay put
        // Without activating: the list keeps the keyboard, so the F-keys keep reaching it.
        window->Show(ShowMode::NoActivate);
        // Bound by position on the page: the first child gets F1 (112), the third F3 (114); a
        // thirteenth contract is shown but gets no key.
        const int number = index + 1;
        if (number <= PageCount)
            g_RateMonFKeyDict.Set(KeyF1 - 1 + number, window);
        window->setCaption(contract);
    }
}

void frmRateMonList::Form_KeyDown(int &KeyCode, int Shift)
{
    const int keyCode = KeyCode;
    // Every key is the list's own: none reaches the tree, so the arrows do not move its selection.
    KeyCode = 0;
    if (keyCode >= KeyF1 && keyCode <= KeyF12) {
        // F3 (114) gives 114 - 111 = 3, so Shift+F3 shows ".P3" and Ctrl+F3 moves the selected
        // contract there.
        const int number = keyCode - (KeyF1 - 1);
        if (Shift == 0) {
            focusBoundWindow(keyCode);
        } else if (Shift == ShiftMask) {
            setCurrentPageKey(pageKey(number));
            cmdShow_Click();
        } else if (Shift == CtrlMask) {
            moveSelectedContract(pageKey(number));
        }
    } else if (keyCode == KeyDelete) {
        // Delete files the selected contract on the hidden page.
        moveSelectedContract(HiddenPage);
    } else if (keyCode == KeyDivide) {
        SetFocus();
    }
}

void frmRateMonList::focusBoundWindow(int keyCode)
{
    const QPointer<frmRateMonNewVersion> *bound = g_RateMonFKeyDict.find(keyCode);
    if (frmRateMonNewVersion *window = bound ? loadedTile(*bound) : nullptr)
        window->SetFocus();
}

void frmRateMonList::moveSelectedContract(const QString &pageKey)
{
    QTreeWidgetItem *node = tvwRateMon->selectedNode();
    // Page nodes are never moved, and with nothing selected nothing happens.
    if (!node || isPageNode(node))
        return;
    QTreeWidgetItem *oldPage = node->parent();
    moveContract(node, tvwRateMon->node(pageKey));
    // The selection moves to the first contract left on the old page, or to the page itself once
    // it is empty.
    tvwRateMon->setSelectedNode(oldPage->childCount() > 0 ? oldPage->child(0) : oldPage);
}

void frmRateMonList::moveContract(QTreeWidgetItem *node, QTreeWidgetItem *page)
{
    // A key that names no node leaves both the tree and the dictionary unchanged.
    if (!page)
        return;
    tvwRateMon->moveNode(node, page);
    // The dictionary follows the tree, so the pages saved at unload match what the client sees.
    g_RateMonPageDict.Set(TreeView::keyOf(node), TreeView::keyOf(page));
}

void frmRateMonList::tvwRateMon_MouseDown(QPoint point)
{
    // Any mouse button selects the node under the pointer, or clears the selection on empty space.
    tvwRateMon->setSelectedNode(tvwRateMon->hitTest(point));
}

void frmRateMonList::tvwRateMon_NodeClick(QTreeWidgetItem *node)
{
    // A single click only changes the current page key; the windows change on a double-click or
    // Shift+F-key.
    if (isPageNode(node))
        setCurrentPageKey(TreeView::keyOf(node));
}

void frmRateMonList::tvwRateMon_DblClick()
{
    QTreeWidgetItem *node = tvwRateMon->selectedNode();
    // A double-click on the hidden page, or on a contract, leaves the shown windows alone.
    if (!isPageNode(node) || TreeView::keyOf(node).startsWith(HiddenPage))
        return;
    setCurrentPageKey(TreeView::keyOf(node));
    cmdShow_Click();
}

void frmRateMonList::tvwRateMon_OLEDragOver(QPoint point)
{
    const int y = Twips::fromPixels(point.y());
    const int height = Twips::fromPixels(tvwRateMon->height());
    // Twips with strict bounds: in a tree 6345 twips tall, y = 50 scrolls up and y = 6200 scrolls
    // down, while y = 0 or y = 3000 stops scrolling.
    if (y > 0 && y < TopBand) {
        m_ScrollDirection = -1;
        Timer1->setEnabled(true);
    } else if (y > height - BottomBand && y < height) {
        m_ScrollDirection = 1;
        Timer1->setEnabled(true);
    } else {
        Timer1->setEnabled(false);
    }
}

void frmRateMonList::tvwRateMon_OLEDragDrop(const QString &data, QPoint point)
{
    stopScrolling();
    QTreeWidgetItem *target = tvwRateMon->hitTest(point);
    // Climbs to the page: a drop on a contract files the dragged contract on that contract's page,
    // and a drop on empty space does nothing.
    while (target && !TreeView::keyOf(target).startsWith(QLatin1Char('.')))
        target = target->parent();
    QTreeWidgetItem *dragged = tvwRateMon->node(data);
    // The drag data is the dragged node's key; a dragged page is never moved.
    if (!target || !dragged || isPageNode(dragged))
        return;
    moveContract(dragged, target);
}

void frmRateMonList::stopScrolling()
{
    Timer1->setEnabled(false);
}

void frmRateMonList::Timer1_Timer()
{
    // Any direction other than -1 scrolls down one line per tick.
    tvwRateMon->scrollLine(m_ScrollDirection == -1 ? -1 : 1);
}

void frmRateMonList::tmrRedrawTreeView_Timer()
{
    // Every node, page or contract, is repainted white once a second.
    for (QTreeWidgetItemIterator it(tvwRateMon); *it; ++it)
        (*it)->setBackground(0, Qt::white);
}

void frmRateMonList::cmdHide_Click()
{
    // The window is only hidden, so its tree and windows stay; the rate-monitor menu entry is
    // enabled again.
    enableMenuEntry();
    Hide();
}

void frmRateMonList::QueryUnload(bool &cancel, UnloadMode mode)
{
    // The unload is never cancelled, so every unload writes pages and window places.
    Q_UNUSED(cancel);
    Q_UNUSED(mode);
    saveContractPages();
    saveWindowPlaces();
}

// Every contract's page as the client sees it in the tree, so that moves made before a lost
// link, which emptied the page dictionary, are kept too.
void frmRateMonList::saveContractPages() const
{
    const auto write = [](const QString &contract, const QString &page) {
        programIniSection(QStringLiteral("RateMonitor.ini"), contract).PutString(QStringLiteral("VirtualPage"), page);
    };
    // The first pass writes every dictionary entry; the second writes only contracts that the
    // dictionary lacks or files on another page.
    for (const QString &contract : g_RateMonPageDict.Keys())
        write(contract, *g_RateMonPageDict.find(contract));
    for (int pageIndex = 0; pageIndex < tvwRateMon->topLevelItemCount(); ++pageIndex) {
        const QTreeWidgetItem *page = tvwRateMon->topLevelItem(pageIndex);
        for (int index = 0; index < page->childCount(); ++index) {
            const QString contract = TreeView::keyOf(page->child(index));
            const QString *registered = g_RateMonPageDict.find(contract);
            if (!registered || *registered != TreeView::keyOf(page))
                write(contract, TreeView::keyOf(page));
        }
    }
}

void frmRateMonList::saveWindowPlaces()
{
    for (const QString &contract : g_RateMonFormDict.Keys()) {
        frmRateMonNewVersion *window = loadedTile(*g_RateMonFormDict.find(contract));
        if (!window)
            continue;
        const clsIniFile ini = programIniSection(QStringLiteral("RateMonitor.ini"), contract);
        ini.PutString(QStringLiteral("Top"), QString::number(window->Top()));
        ini.PutString(QStringLiteral("Left"), QString::number(window->Left()));
        // Each window's place is written before it is unloaded.
        window->Unload();
    }
    // Cleared after the loop, so the keys being walked do not change during it.
    g_RateMonFormDict.RemoveAll();
    // No key stays bound to a window that is gone.
    for (int keyCode = KeyF1; keyCode <= KeyF12; ++keyCode)
        g_RateMonFKeyDict.Set(keyCode, nullptr);
}

void frmRateMonList::Form_Unload()
{
    // The nodes are removed; the next load rebuilds them from the dictionaries.
    tvwRateMon->removeAllNodes();
    enableMenuEntry();
    // A minimized window is restored first, so the size and place saved are those of the normal
    // window.
    if (WindowState() == FormWindowState::Minimized)
        setWindowState(FormWindowState::Normal);
    savePreferences();
    tmrRedrawTreeView->setEnabled(false);
    Timer1->setEnabled(false);
}

void frmRateMonList::savePreferences() const
{
    const clsIniFile ini = programIniSection(QStringLiteral("Preference.ini"), kFormName);
    ini.PutString(QStringLiteral("Width"), QString::number(Width()));
    ini.PutString(QStringLiteral("Height"), QString::number(Height()));
    ini.PutString(QStringLiteral("Top"), QString::number(Top()));
    ini.PutString(QStringLiteral("Left"), QString::number(Left()));
    ini.PutString(QStringLiteral("OnScreen"), Visible() ? QStringLiteral("True") : QStringLiteral("False"));
    // The hidden page is never saved, so the earlier ShowPage stays and the next load opens a
    // numbered page.
    if (currentPageKey() != HiddenPage)
        ini.PutString(QStringLiteral("ShowPage"), currentPageKey());
}
