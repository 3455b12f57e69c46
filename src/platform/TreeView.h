#pragma once

#include <QHash>
#include <QTreeWidget>

// A tree of nodes with unique text keys (the rate-monitor page list): children of a node
// can be kept in ascending text order, a drag starts by itself and carries the dragged
// node's key as plain text, and every drop is left to the owner. The tree never moves or
// removes a node by itself; it does not scroll by itself during a drag either, so that the
// owner decides when to scroll (scrollLine).
//
// Positions given to the owner are in pixels of the tree widget (its frame included).
class TreeView : public QTreeWidget
{
    Q_OBJECT

public:
    explicit TreeView(QWidget *parent = nullptr);

    // Adds a node under the node parentKey, or at the root when parentKey is empty; under a
    // sorted parent it takes its place in text order. An existing key or an unknown parent
    // raises RuntimeError.
    QTreeWidgetItem *addNode(const QString &parentKey, const QString &key, const QString &text);
    // The node with this key, or nullptr.
    QTreeWidgetItem *node(const QString &key) const;
    static QString keyOf(const QTreeWidgetItem *node);
    // Keeps the node's children in ascending text order from now on.
    void setSorted(QTreeWidgetItem *node);
    // Makes the node a child of newParent; a sorted parent is sorted again. Its key stays.
    void moveNode(QTreeWidgetItem *node, QTreeWidgetItem *newParent);
    void removeAllNodes();

    // The one selected node, or nullptr.
    QTreeWidgetItem *selectedNode() const;
    void setSelectedNode(QTreeWidgetItem *node);
    // The node under a point of the tree widget, or nullptr.
    QTreeWidgetItem *hitTest(QPoint point) const;
    // One line up (direction < 0) or down.
    void scrollLine(int direction);

    // What a drag of the node carries: its key as plain text.
    QMimeData *dragData(const QTreeWidgetItem *node) const;

signals:
    void MouseDown(Qt::MouseButton button, QPoint point);
    void NodeClick(QTreeWidgetItem *node);
    void DblClick();
    void OLEDragOver(QPoint point);
    void OLEDragLeave();
    void OLEDragDrop(const QString &text, QPoint point);
    // The drag that this tree started has ended, dropped or not.
    void OLECompleteDrag();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override;
    QStringList mimeTypes() const override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QPoint fromViewport(QPointF point) const;
    void sortUnder(QTreeWidgetItem *parent);

    QHash<QString, QTreeWidgetItem *> m_nodes;
};
