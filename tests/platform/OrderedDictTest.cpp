/*
 * Exercises OrderedDict<QString, int>, a dictionary that keeps its keys in insertion order. Add
 * refuses a key that already exists, Item and Remove refuse a missing key, and Set either replaces
 * a value in place or appends a new key. Lookups compare keys exactly. References to values must
 * stay valid while other keys come and go, and copies must not share entries. Every change of
 * entries, copy or move must give a generation number not seen before, while reads leave it
 * unchanged.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/OrderedDict.h"
#include "platform/RuntimeError.h"

namespace {

using Dict = OrderedDict<QString, int>;

// Keys go in as EURUSD, USDJPY, GBPUSD with values 1, 2, 3; the order checks below are traced from
// this start.
Dict threeKeys()
{
    Dict dict;
    dict.Add(QStringLiteral("EURUSD"), 1);
    dict.Add(QStringLiteral("USDJPY"), 2);
    dict.Add(QStringLiteral("GBPUSD"), 3);
    return dict;
}

// Runs f and returns the kind of the RuntimeError it throws; if nothing is thrown, the failure is
// recorded and Io comes back, so a comparison against any other kind fails as well.
template<typename F> RuntimeError::Kind kindThrownBy(F &&f)
{
    try {
        f();
    } catch (const RuntimeError &e) {
        return e.kind();
    }
    ADD_FAILURE() << "no error";
    return RuntimeError::Kind::Io;
}

} // namespace

TEST(OrderedDict, AddingAnExistingKeyFailsAndChangesNothing)
{
    Dict dict = threeKeys();
    EXPECT_EQ(kindThrownBy([&] { dict.Add(QStringLiteral("USDJPY"), 9); }), RuntimeError::Kind::InvalidArgument);
    EXPECT_EQ(dict.Count(), 3);
    EXPECT_EQ(dict.Item(QStringLiteral("USDJPY")), 2);
}

TEST(OrderedDict, ReadingAMissingKeyFailsAndInsertsNothing)
{
    Dict dict = threeKeys();
    // A const reference reaches the const overload of Item, which must throw just as the other
    // overload does rather than insert the key.
    const Dict &constDict = dict;
    EXPECT_EQ(kindThrownBy([&] { dict.Item(QStringLiteral("AUDUSD")); }), RuntimeError::Kind::MissingKey);
    EXPECT_EQ(kindThrownBy([&] { constDict.Item(QStringLiteral("AUDUSD")); }), RuntimeError::Kind::MissingKey);
    EXPECT_EQ(kindThrownBy([&] { dict.Remove(QStringLiteral("AUDUSD")); }), RuntimeError::Kind::MissingKey);
    EXPECT_EQ(dict.find(QStringLiteral("AUDUSD")), nullptr);
    EXPECT_FALSE(dict.Exists(QStringLiteral("AUDUSD")));
    EXPECT_EQ(dict.Count(), 3);
}

TEST(OrderedDict, KeysAreExactAndCaseSensitive)
{
    Dict dict = threeKeys();
    EXPECT_FALSE(dict.Exists(QStringLiteral("eurusd")));
    EXPECT_FALSE(dict.Exists(QStringLiteral("EURUSD ")));
    dict.Add(QStringLiteral("eurusd"), 4);
    EXPECT_EQ(dict.Item(QStringLiteral("EURUSD")), 1);
    EXPECT_EQ(dict.Item(QStringLiteral("eurusd")), 4);
}

TEST(OrderedDict, InsertionOrderSurvivesRemoveAndSet)
{
    Dict dict = threeKeys();
    dict.Remove(QStringLiteral("USDJPY"));
    dict.Set(QStringLiteral("EURUSD"), 10); // replaces in place
    dict.Add(QStringLiteral("USDJPY"), 20); // back at the end
    dict.Set(QStringLiteral("AUDUSD"), 30); // missing: added at the end
    const QStringList keys {
        QStringLiteral("EURUSD"), QStringLiteral("GBPUSD"), QStringLiteral("USDJPY"), QStringLiteral("AUDUSD")};
    // Removing USDJPY leaves EURUSD, GBPUSD; Set keeps EURUSD where it is; the re-added USDJPY and
    // the new AUDUSD both go to the end.
    EXPECT_EQ(dict.Keys(), keys);
    EXPECT_EQ(dict.Items(), QList<int>({10, 3, 20, 30}));
    EXPECT_EQ(dict.Count(), 4);

    dict.RemoveAll();
    EXPECT_EQ(dict.Count(), 0);
    EXPECT_TRUE(dict.Keys().isEmpty());
    dict.Add(QStringLiteral("GBPUSD"), 5);
    EXPECT_EQ(dict.Keys(), QStringList {QStringLiteral("GBPUSD")});
}

TEST(OrderedDict, ValuesStayInPlaceWhileOtherKeysComeAndGo)
{
    Dict dict = threeKeys();
    // The reference taken here must survive a thousand inserts and a removal, so values may not
    // move when the dictionary grows or shrinks.
    int &eurusd = dict.Item(QStringLiteral("EURUSD"));
    for (int i = 0; i < 1000; ++i)
        dict.Add(QString::number(i), i);
    dict.Remove(QStringLiteral("USDJPY"));
    eurusd = 42;
    EXPECT_EQ(*dict.find(QStringLiteral("EURUSD")), 42);
    EXPECT_EQ(dict.find(QStringLiteral("500")), &dict.Item(QStringLiteral("500")));
}

TEST(OrderedDict, CopiesAreIndependent)
{
    const Dict original = threeKeys();
    Dict copy = original;
    copy.Item(QStringLiteral("EURUSD")) = 7;
    copy.Remove(QStringLiteral("GBPUSD"));
    EXPECT_EQ(original.Item(QStringLiteral("EURUSD")), 1);
    EXPECT_EQ(original.Count(), 3);
    EXPECT_EQ(copy.Item(QStringLiteral("EURUSD")), 7);
    EXPECT_EQ(copy.Keys(), QStringList({QStringLiteral("EURUSD"), QStringLiteral("USDJPY")}));

    Dict assigned;
    assigned = original;
    assigned.Remove(QStringLiteral("EURUSD"));
    EXPECT_TRUE(original.Exists(QStringLiteral("EURUSD")));
    EXPECT_EQ(assigned.Count(), 2);
}

TEST(OrderedDict, EveryChangeOfEntriesGivesANewGeneration)
{
    Dict dict;
    dict.Add(QStringLiteral("a"), 1);
    Dict other;
    // Starts with the generations of both dictionaries; each case's new generation must differ
    // from every one seen so far, including other's generation after it has been moved from.
    QList<quint64> seen {dict.generation(), other.generation()};
    const struct
    {
        const char *name;
        std::function<void()> change;
        const Dict *changed;
    } cases[] = {
        {"add", [&] { dict.Add(QStringLiteral("b"), 2); }, &dict},
        {"set_existing", [&] { dict.Set(QStringLiteral("a"), 3); }, &dict},
        {"set_new", [&] { dict.Set(QStringLiteral("c"), 4); }, &dict},
        {"remove", [&] { dict.Remove(QStringLiteral("b")); }, &dict},
        {"copy", [&] { other = dict; }, &other},
        {"remove_all", [&] { dict.RemoveAll(); }, &dict},
        {"move_into", [&] { dict = std::move(other); }, &dict},
        {"moved_from", [] {}, &other},
    };
    for (const auto &c : cases) {
        c.change();
        EXPECT_FALSE(seen.contains(c.changed->generation())) << c.name;
        seen.append(c.changed->generation());
    }

    // Reading changes nothing; a dictionary moved from is another one.
    const quint64 before = dict.generation();
    dict.Exists(QStringLiteral("a"));
    dict.find(QStringLiteral("a"));
    EXPECT_EQ(dict.generation(), before);
    // Moving out counts as a change for the source: afterwards its generation must no longer be
    // the one read before.
    Dict moved(std::move(dict));
    EXPECT_NE(dict.generation(), before); // NOLINT(bugprone-use-after-move): the state after the move is the point
    EXPECT_EQ(moved.Item(QStringLiteral("a")), 3);
}
