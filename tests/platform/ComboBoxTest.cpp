#include <gtest/gtest.h>

#include <QStringList>

#include "platform/ComboBox.h"
#include "platform/RuntimeError.h"

namespace {

TEST(ComboBoxTest, AChoiceRaisesClickOnceBeforeTheSetterReturns)
{
    ComboBox list;
    QStringList seen;
    QObject::connect(&list, &ComboBox::Click, [&] { seen << list.Text(); });

    list.AddItem(QStringLiteral("Limit"));
    list.AddItem(QStringLiteral("Stop"));
    EXPECT_EQ(list.ListIndex(), -1); // adding chooses nothing, and raises nothing
    EXPECT_TRUE(list.Text().isEmpty());
    EXPECT_TRUE(seen.isEmpty());

    list.setListIndex(0);
    EXPECT_EQ(seen, QStringList {QStringLiteral("Limit")}); // once, and already run
    list.setListIndex(0); // chosen again from code: raised again
    EXPECT_EQ(seen.size(), 2);

    // The user's pick raises it once too.
    list.setCurrentIndex(1);
    EXPECT_EQ(seen.size(), 2);
    emit list.activated(1);
    EXPECT_EQ(seen.last(), QStringLiteral("Stop"));
    EXPECT_EQ(seen.size(), 3);

    list.setListIndex(-1);
    EXPECT_EQ(seen.size(), 3);
    EXPECT_THROW(list.setListIndex(2), RuntimeError);

    list.Clear();
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(seen.size(), 3);
    EXPECT_THROW(list.setListIndex(0), RuntimeError);
}

} // namespace
