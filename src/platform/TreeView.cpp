/*
 * Wraps a one-column tree whose items are also indexed by key in a hash, with each key stored in
 * its item under a user role. Sorting is switched on per parent through a second role and is
 * applied again whenever a child is added or moved under that parent. Drags carry only the key as
 * text. Drops are always accepted as copies and passed to the owner as signals, with positions
 * converted from viewport to widget coordinates.
 */
#include "TreeView.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>

#include "platform/RuntimeError.h"

namespace {
// Roles from Qt::UserRole up, so they never collide with the item's text or the standard roles.
constexpr int KeyRole = Qt::UserRole;
constexpr int SortedRole = Qt::UserRole + 1;
} // namespace

TreeView::TreeView(QWidget *parent)
    : QTreeWidget(parent)
{
    setColumnCount(1);
    header()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    setAutoScroll(false);
    setRootIsDecorated(true);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { emit NodeClick(item); });
}

QTreeWidgetItem *TreeView::addNode(const QString &parentKey, const QString &key, const QString &text)
{
    // Both checks come before anything is created, so a failing call leaves the tree and the hash
    // unchanged.
    if (m_nodes.contains(key))
        throw RuntimeError(RuntimeError::Kind::InvalidArgument, QStringLiteral("node key already used: ") + key);
    QTreeWidgetItem *parent = nullptr;
    if (!parentKey.isEmpty()) {
        parent = node(parentKey);
        if (!parent)
            throw RuntimeError(RuntimeError::Kind::MissingKey, QStringLiteral("no node ") + parentKey);
    }
    // Once added, the item is owned by the tree; the hash holds only a pointer to it.
    auto *item = new QTreeWidgetItem(QStringList(text));
    item->setData(0, KeyRole, key);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
    if (parent) {
        parent->addChild(item);
        sortUnder(parent);
    } else {
        addTopLevelItem(item);
    }
    m_nodes.insert(key, item);
    return item;
}

QTreeWidgetItem *TreeView::node(const QString &key) const
{
    return m_nodes.value(key, nullptr);
}

QString TreeView::keyOf(const QTreeWidgetItem *node)
{
    return node ? node->data(0, KeyRole).toString() : QString();
}

void TreeView::setSorted(QTreeWidgetItem *node)
{
    node->setData(0, SortedRole, true);
    sortUnder(node);
}

void TreeView::sortUnder(QTreeWidgetItem *parent)
{
    // Only parents marked through setSorted are sorted; a top-level add passes no parent and is
    // never sorted.
    if (parent && parent->data(0, SortedRole).toBool())
        parent->sortChildren(0, Qt::AscendingOrder);
}

void TreeView::moveNode(QTreeWidgetItem *node, QTreeWidgetItem *newParent)
{
    // A null node or parent, or a node moved under itself, does nothing.
    if (!node || !newParent || node == newParent)
        return;
    QTreeWidgetItem *oldParent = node->parent();
    const bool wasSelected = node->isSelected();
    const bool wasCurrent = currentItem() == node;
    if (oldParent)
        oldParent->removeChild(node);
    else
        takeTopLevelItem(indexOfTopLevelItem(node));
    newParent->addChild(node);
    sortUnder(newParent);
    // Taking a node out of the tree drops its selection; the caller decides where it goes.
    if (wasCurrent)
        setCurrentItem(node, 0, QItemSelectionModel::NoUpdate);
    node->setSelected(wasSelected);
}

void TreeView::removeAllNodes()
{
    // clear() deletes every item, so the hash is emptied too, or its pointers would dangle.
    clear();
    m_nodes.clear();
}

QTreeWidgetItem *TreeView::selectedNode() const
{
    const QList<QTreeWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void TreeView::setSelectedNode(QTreeWidgetItem *node)
{
    // With nullptr, only the selection is cleared and the current item stays.
    if (node)
        setCurrentItem(node);
    else
        clearSelection();
}

QTreeWidgetItem *TreeView::hitTest(QPoint point) const
{
    // The point is given in widget coordinates and is mapped into the viewport, where itemAt
    // works.
    return itemAt(viewport()->mapFrom(this, point));
}

void TreeView::scrollLine(int direction)
{
    verticalScrollBar()->triggerAction(
        direction < 0 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
}

QPoint TreeView::fromViewport(QPointF point) const
{
    // Rounds the event's position to whole pixels, then adds the frame's offset to give widget
    // coordinates.
    return viewport()->mapTo(this, point.toPoint());
}

void TreeView::mousePressEvent(QMouseEvent *event)
{
    // Emitted before the base handler runs, so the owner sees the press before any selection
    // change or drag start.
    emit MouseDown(event->button(), fromViewport(event->position()));
    QTreeWidget::mousePressEvent(event);
}

void TreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    emit DblClick();
}

QStringList TreeView::mimeTypes() const
{
    return {QStringLiteral("text/plain")};
}

QMimeData *TreeView::mimeData(const QList<QTreeWidgetItem *> &items) const
{
    // Only the first item counts; with no items, the data carries an empty key.
    return dragData(items.isEmpty() ? nullptr : items.first());
}

QMimeData *TreeView::dragData(const QTreeWidgetItem *node) const
{
    auto *data = new QMimeData;
    data->setText(keyOf(node));
    return data;
}

void TreeView::startDrag(Qt::DropActions)
{
    QTreeWidgetItem *dragged = selectedNode();
    if (!dragged)
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(dragData(dragged));
    // A copy, so that the view never removes the dragged node after the drop.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
    emit OLECompleteDrag();
}

void TreeView::dragEnterEvent(QDragEnterEvent *event)
{
    // Only drags carrying text may enter; any other drag is refused.
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TreeView::dragMoveEvent(QDragMoveEvent *event)
{
    event->acceptProposedAction();
    emit OLEDragOver(fromViewport(event->position()));
}

void TreeView::dragLeaveEvent(QDragLeaveEvent *event)
{
    event->accept();
    emit OLEDragLeave();
}

void TreeView::dropEvent(QDropEvent *event)
{
    // Forcing the copy action keeps the drag's source from removing anything after the drop.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    emit OLEDragDrop(event->mimeData()->text(), fromViewport(event->position()));
}
