#pragma once

#include <QPoint>
#include <QString>

#include "platform/Form.h"

class QComboBox;
class QPushButton;
class QTreeWidgetItem;
class Timer;
class TreeView;

// The rate-monitor page list: a tree of twelve pages and a hidden page with the contracts
// under them. Its load builds one rate-monitor window per contract of the rate dictionary;
// a page show makes exactly the windows of one page visible and binds F1 to F12 to them.
// The client moves contracts between pages with Ctrl+F1 to Ctrl+F12, Delete, or by drag and
// drop; each contract's page and window place go to RateMonitor.ini, and the shown page to
// Preference.ini, when the list unloads.
class frmRateMonList : public Form
{
    Q_OBJECT

public:
    frmRateMonList();

    // ".H", ".P1" ... ".P12".
    static bool isPageKey(const QString &key);
    // The page that the last page show used or that a click on a page node chose.
    QString currentPageKey() const;
    // Shows the page named by the current page key.
    void cmdShow_Click();

    // Controls, owned by the window.
    QPushButton *cmdHide;
    TreeView *tvwRateMon;
    QComboBox *cboRateMonPage;
    QPushButton *CmdShow;
    Timer *Timer1;
    Timer *tmrRedrawTreeView;

    // -1 scroll up, 1 scroll down, while a drag is near an edge of the tree.
    qint16 m_ScrollDirection = 0;

protected:
    void Form_Load() override;
    void QueryUnload(bool &cancel, UnloadMode mode) override;
    void Form_Unload() override;
    void Form_KeyDown(int &KeyCode, int Shift) override;

private:
    void addPages();
    void addContracts();
    void cmdHide_Click();
    void tvwRateMon_MouseDown(QPoint point);
    void tvwRateMon_NodeClick(QTreeWidgetItem *node);
    void tvwRateMon_DblClick();
    void tvwRateMon_OLEDragOver(QPoint point);
    void tvwRateMon_OLEDragDrop(const QString &data, QPoint point);
    void Timer1_Timer();
    void tmrRedrawTreeView_Timer();
    void stopScrolling();
    void focusBoundWindow(int keyCode);
    void moveSelectedContract(const QString &pageKey);
    void moveContract(QTreeWidgetItem *node, QTreeWidgetItem *page);
    void setCurrentPageKey(const QString &key);
    void saveContractPages() const;
    void saveWindowPlaces();
    void savePreferences() const;
};
