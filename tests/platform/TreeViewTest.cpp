/*
 * Tests a tree control that files every node under a unique key. Children of a parent marked
 * sorted stay in text order, while other parents keep insertion order. Duplicate keys and unknown
 * parents throw. A moved node keeps its key, a dragged node carries its key as text, and removing
 * all nodes also empties the key lookup.
 */
#include <gtest/gtest.h>

#include <QMimeData>

#include "platform/RuntimeError.h"
#include "platform/TreeView.h"

namespace {

// Lists the keys of a node's children in their current display order.
QStringList childKeys(const QTreeWidgetItem *node)
{
    QStringList keys;
    for (int i = 0; i < node->childCount(); ++i)
        keys.append(TreeView::keyOf(node->child(i)));
    return keys;
}

TEST(TreeViewTest, NodesAreFoundByUniqueKeysAndSortedParentsKeepTextOrder)
{
    TreeView tree;
    QTreeWidgetItem *sorted = tree.addNode(QString(), QStringLiteral(".B"), QStringLiteral("Page B"));
    tree.setSorted(sorted);
    QTreeWidgetItem *plain = tree.addNode(QString(), QStringLiteral(".A"), QStringLiteral("Page A"));
    // The codes are added out of order: USDJPY, AUDUSD, EURUSD. Under the sorted .B they must come
    // out alphabetical, and under .A they stay as added.
    for (const char *code : {"USDJPY", "AUDUSD", "EURUSD"}) {
        tree.addNode(QStringLiteral(".B"), QString::fromLatin1(code), QString::fromLatin1(code));
        tree.addNode(QStringLiteral(".A"), QString::fromLatin1(code) + QLatin1Char('x'), QString::fromLatin1(code));
    }
    EXPECT_EQ(childKeys(sorted), QStringList({"AUDUSD", "EURUSD", "USDJPY"}));
    EXPECT_EQ(childKeys(plain), QStringList({"USDJPYx", "AUDUSDx", "EURUSDx"}));
    EXPECT_EQ(tree.topLevelItem(0), sorted); // the roots stay in the order they were added

    // EURUSD already exists under .B, so reusing the key throws. .C was never added, so the
    // unknown parent throws and no GBPUSD node is left behind.
    EXPECT_THROW(tree.addNode(QString(), QStringLiteral("EURUSD"), QString()), RuntimeError);
    EXPECT_THROW(tree.addNode(QStringLiteral(".C"), QStringLiteral("GBPUSD"), QString()), RuntimeError);
    EXPECT_EQ(tree.node(QStringLiteral("GBPUSD")), nullptr);

    // A moved node keeps its key and takes its place in its new sorted parent.
    QTreeWidgetItem *moved = tree.node(QStringLiteral("AUDUSDx"));
    tree.moveNode(moved, sorted);
    EXPECT_EQ(tree.node(QStringLiteral("AUDUSDx")), moved);
    EXPECT_EQ(childKeys(sorted), QStringList({"AUDUSD", "AUDUSDx", "EURUSD", "USDJPY"}));

    // The caller owns the QMimeData returned by dragData here through the unique_ptr.
    std::unique_ptr<QMimeData> data(tree.dragData(moved));
    EXPECT_EQ(data->text(), QStringLiteral("AUDUSDx"));

    tree.removeAllNodes();
    EXPECT_EQ(tree.node(QStringLiteral(".B")), nullptr);
    EXPECT_EQ(tree.topLevelItemCount(), 0);
}

} // namespace
