#include <gtest/gtest.h>

#include <functional>

#include <QDateTime>

#include "platform/RecordSet.h"
#include "platform/RuntimeError.h"

namespace {

using Kind = RuntimeError::Kind;

// A small position table shaped like the application's: padded references, a field
// whose spelling differs from how writers name it, and a nullable date.
class RecordSetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rs.AppendField(QStringLiteral("TradeNum"), FieldType::Int64);
        rs.AppendField(QStringLiteral("RefNum"), FieldType::Text, 10);
        rs.AppendField(QStringLiteral("ContractFx"), FieldType::Text, 10);
        rs.AppendField(QStringLiteral("Lots"), FieldType::Double);
        rs.AppendField(QStringLiteral("CCY1Amt"), FieldType::Double);
        rs.AppendField(QStringLiteral("TradeDate"), FieldType::Date);
        rs.AppendField(QStringLiteral("ExpiryDate"), FieldType::Date, 0, Nullable);
        rs.Open();
    }

    void add(qint64 tradeNum, const QString &ref, const QString &contract = QStringLiteral("EURUSD"))
    {
        add(rs, tradeNum, ref, contract);
    }

    static void add(RecordSet &target, qint64 tradeNum, const QString &ref, const QString &contract)
    {
        target.AddNew();
        target.SetValue(QStringLiteral("TradeNum"), tradeNum);
        target.SetValue(QStringLiteral("RefNum"), ref);
        target.SetValue(QStringLiteral("ContractFx"), contract);
        target.Update();
    }

    // Trade numbers in the order that iteration visits them.
    static QList<qint64> visit(RecordSet &target)
    {
        QList<qint64> seen;
        for (target.MoveFirst(); !target.EOF(); target.MoveNext())
            seen.append(target.Value(QStringLiteral("TradeNum")).toLongLong());
        return seen;
    }

    // The application's emptying loop: everything the current filter lets through goes.
    static void emptyRows(RecordSet &target)
    {
        if (target.RecordCount() == 0)
            return;
        target.MoveFirst();
        while (!target.EOF() && !target.BOF()) {
            target.Delete();
            target.Update();
            target.MoveNext();
        }
    }

    static Kind errorKind(const std::function<void()> &action)
    {
        try {
            action();
        } catch (const RuntimeError &error) {
            return error.kind();
        }
        ADD_FAILURE() << "no RuntimeError";
        return Kind::Io;
    }

    RecordSet rs;
};

// As the server sends it: trailing blanks, then NULs.
QString padded(const QString &text, int blanks, int nuls)
{
    return text + QString(blanks, u' ') + QString(nuls, QChar(0));
}

const QString kPadded = padded(QStringLiteral("EURUSD"), 2, 2);

TEST_F(RecordSetTest, EmptyingUnderAFilterRemovesExactlyTheFilteredRows)
{
    // Enough rows that deleted rows are swept out of the views while the loop runs.
    for (int i = 0; i < 300; ++i)
        add(i, QString::number(i), i % 3 == 0 ? QStringLiteral("USDJPY") : kPadded);
    rs.SetFilter(RecordFilter::equals(QStringLiteral("ContractFx"), QStringLiteral("EURUSD")));
    ASSERT_EQ(rs.RecordCount(), 200);

    emptyRows(rs);

    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_TRUE(rs.BOF() && rs.EOF());
    rs.ClearFilter();
    QList<qint64> expected;
    for (int i = 0; i < 300; i += 3)
        expected.append(i);
    EXPECT_EQ(visit(rs), expected);

    rs.SetFilter(RecordFilter::equals(QStringLiteral("ContractFx"), QStringLiteral("GBPUSD")));
    emptyRows(rs); // nothing let through: nothing deleted
    rs.ClearFilter();
    EXPECT_EQ(rs.RecordCount(), 100);
    emptyRows(rs);
    EXPECT_EQ(rs.RecordCount(), 0);
}

TEST_F(RecordSetTest, FilterGroupsAndPaddingRules)
{
    add(1, QStringLiteral("A1"), kPadded);
    add(2, QStringLiteral("A2"), QStringLiteral("USDJPY"));
    add(3, QStringLiteral("A3"), QStringLiteral(" EURUSD"));
    add(4, QStringLiteral("A2"), QStringLiteral("eurusd"));
    const auto contract = [](const QString &c) { return RecordFilter::equals(QStringLiteral("ContractFx"), c); };
    const auto ref = [](const QString &r) { return RecordFilter::equals(QStringLiteral("RefNum"), r); };

    const struct
    {
        const char *name;
        RecordFilter filter;
        QList<qint64> rows;
    } cases[] = {
        {"padding ignored on both sides", contract(padded(QStringLiteral("EURUSD"), 1, 1)), {1}},
        {"leading blank and case matter", contract(QStringLiteral("EURUSD")), {1}},
        {"and", ref(QStringLiteral("A2")) && contract(QStringLiteral("USDJPY")), {2}},
        {"or of and-groups",
            (ref(QStringLiteral("A2")) && contract(QStringLiteral("eurusd"))) || ref(QStringLiteral("A1")), {1, 4}},
        {"and over an or",
            (ref(QStringLiteral("A1")) || ref(QStringLiteral("A2"))) && contract(QStringLiteral("USDJPY")), {2}},
        {"number compared as number", RecordFilter::equals(QStringLiteral("TradeNum"), QStringLiteral("3")), {3}},
        {"empty filter lets all through", RecordFilter(), {1, 2, 3, 4}},
    };
    for (const auto &c : cases) {
        rs.SetFilter(c.filter);
        EXPECT_EQ(visit(rs), c.rows) << c.name;
        EXPECT_EQ(rs.RecordCount(), c.rows.size()) << c.name;
    }

    EXPECT_EQ(errorKind([&] { rs.SetFilter(RecordFilter::equals(QStringLiteral("Nope"), 1)); }), Kind::MissingKey);
    EXPECT_EQ(errorKind([&] { rs.SetFilter(RecordFilter::equals(QStringLiteral("Lots"), QStringLiteral("x"))); }),
        Kind::NotNumeric);
}

TEST_F(RecordSetTest, RowAddedUnderAFilterIsCurrentButNotCounted)
{
    add(1, QStringLiteral("A1"));
    for (const bool sorted : {false, true}) {
        if (sorted)
            rs.SetSort(QStringLiteral("RefNum"), SortOrder::Descending);
        rs.SetFilter(RecordFilter::equals(QStringLiteral("ContractFx"), QStringLiteral("EURUSD")));
        add(sorted ? 4 : 2, QStringLiteral("B1"), QStringLiteral("USDJPY"));
        EXPECT_EQ(rs.Value(QStringLiteral("TradeNum")).toLongLong(), sorted ? 4 : 2);
        EXPECT_EQ(rs.RecordCount(), sorted ? 2 : 1);
        add(sorted ? 5 : 3, QStringLiteral("C1")); // let through: joins the view
    }
    EXPECT_EQ(visit(rs), (QList<qint64> {3, 5, 1})); // equal keys keep insertion order
}

// The current row stays current when it leaves the view, also while the view sweeps out
// rows deleted elsewhere; it is neither counted nor visited again.
TEST_F(RecordSetTest, ACurrentRowThatLeftTheViewIsNeitherCountedNorVisited)
{
    for (int i = 0; i < 300; ++i)
        add(i, QString::number(i));
    for (const bool sorted : {false, true}) {
        SCOPED_TRACE(sorted ? "sorted" : "unsorted");
        const std::shared_ptr<RecordSet> view = rs.Clone();
        if (sorted)
            view->SetSort(QStringLiteral("TradeNum"), SortOrder::Descending);
        view->SetFilter(RecordFilter::equals(QStringLiteral("ContractFx"), QStringLiteral("EURUSD")));
        const int before = view->RecordCount();
        view->MoveFirst();
        const qint64 left = view->Value(QStringLiteral("TradeNum")).toLongLong();
        view->SetValue(QStringLiteral("ContractFx"), QStringLiteral("USDJPY"));
        EXPECT_EQ(view->RecordCount(), before - 1);

        // Deletions through another view until dead rows are half of this view's, at which
        // the last one makes it sweep them out.
        const int deletions = (before + 1) / 2 - 1;
        rs.MoveFirst();
        for (int deleted = 0; deleted < deletions; rs.MoveNext()) {
            if (rs.Value(QStringLiteral("TradeNum")).toLongLong() != left) {
                rs.Delete();
                ++deleted;
            }
        }
        EXPECT_EQ(view->RecordCount(), before - 1 - deletions);
        EXPECT_FALSE(visit(*view).contains(left));
        rs.MoveFirst();
        ASSERT_TRUE(rs.Find(QStringLiteral("TradeNum"), left));
        rs.SetValue(QStringLiteral("ContractFx"), QStringLiteral("EURUSD"));
    }
}

TEST_F(RecordSetTest, SortOrdersIterationStablyAndStaysInForce)
{
    add(1, QStringLiteral("30"));
    add(2, QStringLiteral("10"));
    add(3, padded(QStringLiteral("20"), 1, 1));
    add(4, QStringLiteral("10"));
    rs.SetSort(QStringLiteral("refnum"));
    EXPECT_EQ(visit(rs), (QList<qint64> {2, 4, 3, 1}));

    add(5, QStringLiteral("15"));
    add(6, QStringLiteral("10")); // after the equal keys already there
    EXPECT_EQ(visit(rs), (QList<qint64> {2, 4, 6, 5, 3, 1}));

    // A changed key moves its row, and the cursor goes with it.
    rs.MoveFirst();
    rs.SetValue(QStringLiteral("RefNum"), QStringLiteral("99"));
    EXPECT_EQ(rs.Value(QStringLiteral("TradeNum")).toLongLong(), 2);
    rs.MoveNext();
    EXPECT_TRUE(rs.EOF());
    EXPECT_EQ(visit(rs), (QList<qint64> {4, 6, 5, 3, 1, 2}));

    // A row added through a clone joins the order; the cursor stays on its row.
    rs.MoveFirst();
    add(*rs.Clone(), 7, QStringLiteral("12"), QStringLiteral("EURUSD"));
    EXPECT_EQ(rs.Value(QStringLiteral("TradeNum")).toLongLong(), 4);
    rs.MoveNext();
    rs.MoveNext();
    EXPECT_EQ(rs.Value(QStringLiteral("TradeNum")).toLongLong(), 7);

    rs.SetSort(QStringLiteral("RefNum"), SortOrder::Descending);
    EXPECT_EQ(visit(rs), (QList<qint64> {2, 1, 3, 5, 7, 4, 6}));
    rs.ClearSort();
    EXPECT_EQ(visit(rs), (QList<qint64> {1, 2, 3, 4, 5, 6, 7}));
}

// Deleting many rows drops them from the table in batches, which moves where the others keep
// their numbers: every survivor must keep its own, a sorted clone that still holds dropped
// rows among its candidates must keep its order, and Null must stay Null.
TEST_F(RecordSetTest, NumbersSurviveTheDroppingOfDeletedRows)
{
    RecordSet table;
    table.AppendField(QStringLiteral("TradeNum"), FieldType::Int64);
    table.AppendField(QStringLiteral("Rate"), FieldType::Double);
    table.AppendField(QStringLiteral("Amount"), FieldType::Double, 0, Nullable);
    table.Open();
    const std::shared_ptr<RecordSet> byRate = table.Clone();
    byRate->SetSort(QStringLiteral("Rate"), SortOrder::Descending);
    constexpr int Rows = 300;
    for (int n = 0; n < Rows; ++n) {
        table.AddNew();
        table.SetValue(QStringLiteral("TradeNum"), n);
        table.SetDouble(1, 1.0 + n / 1000.0);
        if (n % 3 == 0)
            table.SetValue(QStringLiteral("Amount"), n * 10.0);
    }
    ASSERT_EQ(visit(*byRate).size(), Rows); // the sorted clone has put every row in order
    for (table.MoveFirst(); !table.EOF(); table.MoveNext()) {
        if (table.Value(QStringLiteral("TradeNum")).toLongLong() % 4 != 0)
            table.Delete();
    }
    // Rows added after the drop take the places the dropped ones left.
    for (int n = Rows; n < Rows + 5; ++n) {
        table.AddNew();
        table.SetValue(QStringLiteral("TradeNum"), n);
        table.SetDouble(1, 2.0 - n / 1000.0);
    }

    QList<qint64> expected;
    for (int n = Rows; n < Rows + 5; ++n)
        expected.append(n); // rates 1.7 down to 1.696, above every rate left from before
    for (int n = Rows - 4; n >= 0; n -= 4)
        expected.append(n);
    EXPECT_EQ(visit(*byRate), expected);
    for (table.MoveFirst(); !table.EOF(); table.MoveNext()) {
        const qint64 n = table.Value(QStringLiteral("TradeNum")).toLongLong();
        SCOPED_TRACE(n);
        EXPECT_DOUBLE_EQ(table.DoubleValue(1), n < Rows ? 1.0 + n / 1000.0 : 2.0 - n / 1000.0);
        const QVariant amount = table.Value(QStringLiteral("Amount"));
        if (n < Rows && n % 3 == 0)
            EXPECT_DOUBLE_EQ(amount.toDouble(), n * 10.0);
        else
            EXPECT_FALSE(amount.isValid());
    }
}

TEST_F(RecordSetTest, CloneSharesRowsButNotCursorFilterOrSort)
{
    add(1, QStringLiteral("A1"));
    add(2, QStringLiteral("A2"), QStringLiteral("USDJPY"));
    add(3, QStringLiteral("A3"));
    rs.SetFilter(RecordFilter::equals(QStringLiteral("ContractFx"), QStringLiteral("EURUSD")));
    rs.MoveLast();

    const std::shared_ptr<RecordSet> clone = rs.Clone();
    EXPECT_FALSE(clone->HasFilter());
    EXPECT_EQ(clone->Value(QStringLiteral("TradeNum")).toLongLong(), 1);
    clone->SetSort(QStringLiteral("TradeNum"), SortOrder::Descending);
    EXPECT_EQ(visit(*clone), (QList<qint64> {3, 2, 1}));
    EXPECT_EQ(rs.Value(QStringLiteral("TradeNum")).toLongLong(), 3);
    EXPECT_EQ(rs.RecordCount(), 2);

    add(*clone, 4, QStringLiteral("A4"), QStringLiteral("EURUSD"));
    EXPECT_EQ(visit(rs), (QList<qint64> {1, 3, 4}));

    // A row deleted through one is gone for the other, even as its current row.
    clone->MoveFirst();
    ASSERT_EQ(clone->Value(QStringLiteral("TradeNum")).toLongLong(), 4);
    rs.MoveLast();
    rs.Delete();
    EXPECT_EQ(errorKind([&] { clone->Value(QStringLiteral("TradeNum")); }), Kind::InvalidState);
    clone->MoveNext();
    EXPECT_EQ(clone->Value(QStringLiteral("TradeNum")).toLongLong(), 3);
    EXPECT_EQ(clone->RecordCount(), 3);

    // Writes are shared too.
    clone->SetValue(QStringLiteral("Lots"), 2.5);
    rs.MoveFirst();
    ASSERT_TRUE(rs.Find(QStringLiteral("TradeNum"), 3));
    EXPECT_EQ(rs.Value(QStringLiteral("Lots")).toDouble(), 2.5);
}

TEST_F(RecordSetTest, FindMatchesPaddedReferenceHoldingAQuote)
{
    const QString stored = padded(QStringLiteral("AB'12"), 3, 2);
    add(1, QStringLiteral("X"));
    add(2, stored);
    add(3, QStringLiteral("AB'12"));
    add(4, QStringLiteral("ab'12"));

    rs.MoveFirst();
    ASSERT_TRUE(rs.Find(QStringLiteral("RefNum"), padded(QStringLiteral("AB'12"), 1, 1)));
    EXPECT_EQ(rs.Value(QStringLiteral("TradeNum")).toLongLong(), 2);
    EXPECT_EQ(rs.Value(QStringLiteral("RefNum")).toString(), stored); // stored as received

    // From the current row forward: the current row itself matches again.
    EXPECT_TRUE(rs.Find(QStringLiteral("RefNum"), QStringLiteral("AB'12")));
    EXPECT_EQ(rs.Value(QStringLiteral("TradeNum")).toLongLong(), 2);
    rs.MoveNext();
    ASSERT_TRUE(rs.Find(QStringLiteral("RefNum"), QStringLiteral("AB'12")));
    EXPECT_EQ(rs.Value(QStringLiteral("TradeNum")).toLongLong(), 3);

    rs.MoveNext();
    EXPECT_FALSE(rs.Find(QStringLiteral("RefNum"), QStringLiteral("AB'12")));
    EXPECT_TRUE(rs.EOF());

    rs.SetFilter(RecordFilter::equals(QStringLiteral("RefNum"), QStringLiteral("AB'12' OR '1'='1")));
    EXPECT_EQ(rs.RecordCount(), 0);
}

TEST_F(RecordSetTest, FieldNamesMatchWithoutRegardToCase)
{
    add(1, QStringLiteral("A1"));
    rs.SetValue(QStringLiteral("CCY1AMT"), 1250.5);
    EXPECT_EQ(rs.Value(QStringLiteral("ccy1amt")).toDouble(), 1250.5);
    EXPECT_EQ(rs.FieldNames().at(4), QStringLiteral("CCY1Amt"));
    EXPECT_EQ(rs.FieldCount(), 7);
    EXPECT_EQ(errorKind([&] { rs.Value(QStringLiteral("CCY3Amt")); }), Kind::MissingKey);

    RecordSet other;
    other.AppendField(QStringLiteral("Name"), FieldType::Text, 5);
    EXPECT_EQ(errorKind([&] { other.AppendField(QStringLiteral("NAME"), FieldType::Double); }), Kind::InvalidArgument);
}

TEST_F(RecordSetTest, IndexAccessMatchesAccessByName)
{
    add(1, QStringLiteral("A1"));
    const int lots = rs.FieldIndex(QStringLiteral("Lots"));
    EXPECT_EQ(rs.FieldIndex(QStringLiteral("LOTS")), lots);
    EXPECT_EQ(rs.FieldNames().at(lots), QStringLiteral("Lots"));
    EXPECT_EQ(errorKind([&] { rs.FieldIndex(QStringLiteral("Lot")); }), Kind::MissingKey);

    rs.SetDouble(lots, 2.5);
    EXPECT_EQ(rs.Value(QStringLiteral("Lots")), QVariant(2.5));
    EXPECT_EQ(rs.DoubleValue(lots), 2.5);
    rs.SetValue(lots, QStringLiteral(" 7 "));
    EXPECT_EQ(rs.Value(lots), QVariant(7.0));

    // Fields of other types convert as a write by name does.
    const int tradeNum = rs.FieldIndex(QStringLiteral("TradeNum"));
    rs.SetDouble(tradeNum, 3.5);
    EXPECT_EQ(rs.Value(tradeNum), QVariant(qint64(4)));
    EXPECT_EQ(rs.DoubleValue(tradeNum), 4.0);
    const int ref = rs.FieldIndex(QStringLiteral("RefNum"));
    EXPECT_EQ(errorKind([&] { rs.SetValue(ref, QStringLiteral("12345678901")); }), Kind::Overflow);
    EXPECT_EQ(rs.TextValue(ref), QStringLiteral("A1"));
    EXPECT_EQ(rs.TextValue(tradeNum), QStringLiteral("4"));

    // A number field read as a text.
    const int ccy1Amt = rs.FieldIndex(QStringLiteral("CCY1Amt"));
    rs.SetDouble(ccy1Amt, -0.5);
    EXPECT_EQ(rs.TextValue(ccy1Amt), QStringLiteral("-0.5"));

    // Every write counts, through any clone; reads and refused writes do not.
    const quint64 lotsWrites = rs.WriteCount(lots);
    const quint64 refWrites = rs.WriteCount(ref);
    rs.Clone()->SetDouble(lots, 1.0);
    rs.SetValue(QStringLiteral("Lots"), 2.0);
    rs.DoubleValue(lots);
    EXPECT_EQ(errorKind([&] { rs.SetValue(lots, QStringLiteral("x")); }), Kind::NotNumeric);
    EXPECT_EQ(rs.WriteCount(lots), lotsWrites + 2);
    EXPECT_EQ(rs.WriteCount(ref), refWrites);

    for (const int bad : {-1, rs.FieldCount()}) {
        EXPECT_EQ(errorKind([&] { rs.Value(bad); }), Kind::InvalidArgument);
        EXPECT_EQ(errorKind([&] { rs.WriteCount(bad); }), Kind::InvalidArgument);
        EXPECT_EQ(errorKind([&] { rs.SetDouble(bad, 1.0); }), Kind::InvalidArgument);
    }
    rs.MoveNext();
    EXPECT_EQ(errorKind([&] { rs.DoubleValue(lots); }), Kind::InvalidState);
    EXPECT_EQ(errorKind([&] { rs.SetDouble(lots, 1.0); }), Kind::InvalidState);
}

// Only the views whose filter or sort reads a field hear of its writes; the others must
// still see the new value and keep their rows.
TEST_F(RecordSetTest, WritesReachEveryViewThatDependsOnTheField)
{
    for (int i = 1; i <= 4; ++i)
        add(i, QStringLiteral("R%1").arg(i), i % 2 ? QStringLiteral("EURUSD") : QStringLiteral("USDJPY"));
    const std::shared_ptr<RecordSet> byContract = rs.Clone();
    byContract->SetFilter(RecordFilter::equals(QStringLiteral("ContractFx"), QStringLiteral("EURUSD")));
    const std::shared_ptr<RecordSet> byLots = rs.Clone();
    byLots->SetSort(QStringLiteral("Lots"), SortOrder::Descending);
    {
        // A view that goes away stops listening.
        const std::shared_ptr<RecordSet> gone = rs.Clone();
        gone->SetFilter(RecordFilter::equals(QStringLiteral("Lots"), 0.0));
    }

    // A field that no filter reads: no row moves in or out of the filtered clone.
    const int lots = rs.FieldIndex(QStringLiteral("Lots"));
    for (rs.MoveFirst(); !rs.EOF(); rs.MoveNext())
        rs.SetDouble(lots, double(rs.Value(QStringLiteral("TradeNum")).toLongLong()));
    EXPECT_EQ(visit(*byContract), (QList<qint64> {1, 3}));
    byContract->MoveFirst();
    EXPECT_EQ(byContract->DoubleValue(lots), 1.0);
    EXPECT_EQ(visit(*byLots), (QList<qint64> {4, 3, 2, 1}));

    // The filtered field, written by index through another view: rows move in and out.
    const int contract = rs.FieldIndex(QStringLiteral("ContractFx"));
    rs.MoveFirst();
    rs.SetValue(contract, QStringLiteral("USDJPY"));
    rs.MoveNext();
    rs.SetValue(contract, QStringLiteral("EURUSD"));
    EXPECT_EQ(visit(*byContract), (QList<qint64> {2, 3}));
    EXPECT_EQ(byContract->RecordCount(), 2);

    // After the filter changes, the clone follows its new field and no longer its old one.
    byContract->SetFilter(RecordFilter::equals(QStringLiteral("RefNum"), QStringLiteral("R4")));
    rs.MoveLast();
    rs.SetValue(contract, QStringLiteral("EURUSD"));
    EXPECT_EQ(visit(*byContract), (QList<qint64> {4}));
    rs.SetValue(QStringLiteral("refnum"), QStringLiteral("X4"));
    rs.MoveFirst();
    rs.SetValue(QStringLiteral("RefNum"), QStringLiteral("R4"));
    EXPECT_EQ(visit(*byContract), (QList<qint64> {1}));

    // The sort of the other clone follows its field, written through the filtered clone.
    byContract->MoveFirst();
    byContract->SetDouble(lots, 9.0);
    EXPECT_EQ(visit(*byLots), (QList<qint64> {1, 4, 3, 2}));
}

TEST_F(RecordSetTest, ValuesConvertToTheFieldTypeOrFail)
{
    add(1, QStringLiteral("A1"));
    const QDateTime midnight(QDate(2026, 3, 4), QTime(0, 0));
    const struct
    {
        const char *field;
        QVariant input;
        QVariant stored; // invalid: the write fails with `error`
        Kind error;
    } cases[] = {
        {"RefNum", QStringLiteral("1234567890"), QStringLiteral("1234567890"), {}},
        {"RefNum", QStringLiteral("12345678901"), {}, Kind::Overflow},
        {"RefNum", QString(10, QChar(0)), QString(10, QChar(0)), {}},
        {"Lots", QStringLiteral(" 12.5 "), 12.5, {}},
        {"Lots", 3, 3.0, {}},
        {"Lots", QStringLiteral("1,5"), {}, Kind::NotNumeric},
        {"Lots", QString(), {}, Kind::NotNumeric},
        {"TradeNum", 2.5, qint64(2), {}},
        {"TradeNum", 3.5, qint64(4), {}},
        {"TradeNum", QStringLiteral("42"), qint64(42), {}},
        {"TradeNum", 1e19, {}, Kind::Overflow},
        {"TradeNum", QStringLiteral("x"), {}, Kind::NotNumeric},
        {"TradeDate", QDate(2026, 3, 4), midnight, {}},
        {"TradeDate", QStringLiteral("2026-03-04"), {}, Kind::BadDate},
        {"TradeDate", QDateTime(), {}, Kind::BadDate},
    };
    for (const auto &c : cases) {
        const QString field = QString::fromLatin1(c.field);
        const QVariant before = rs.Value(field);
        if (c.stored.isValid()) {
            rs.SetValue(field, c.input);
            EXPECT_EQ(rs.Value(field), c.stored) << c.field << " " << c.input.toString().toStdString();
        } else {
            EXPECT_EQ(errorKind([&] { rs.SetValue(field, c.input); }), c.error) << c.field;
            EXPECT_EQ(rs.Value(field), before) << "a failed write changes nothing";
        }
    }
}

TEST_F(RecordSetTest, NullableFieldsAloneHoldNull)
{
    rs.AddNew();
    EXPECT_FALSE(rs.Value(QStringLiteral("ExpiryDate")).isValid());
    EXPECT_EQ(rs.Value(QStringLiteral("Lots")), QVariant(0.0));
    EXPECT_EQ(rs.Value(QStringLiteral("TradeNum")), QVariant(qint64(0)));
    EXPECT_EQ(rs.Value(QStringLiteral("RefNum")).toString(), QString());
    EXPECT_EQ(rs.Value(QStringLiteral("TradeDate")).toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));

    const QDateTime expiry(QDate(2026, 5, 1), QTime(17, 0));
    rs.SetValue(QStringLiteral("ExpiryDate"), expiry);
    EXPECT_EQ(rs.Value(QStringLiteral("ExpiryDate")).toDateTime(), expiry);
    rs.SetValue(QStringLiteral("ExpiryDate"), QVariant());
    EXPECT_FALSE(rs.Value(QStringLiteral("ExpiryDate")).isValid());
    EXPECT_EQ(errorKind([&] { rs.SetValue(QStringLiteral("TradeDate"), QVariant()); }), Kind::InvalidArgument);

    // Null is a value a filter can ask for.
    rs.AddNew();
    rs.SetValue(QStringLiteral("ExpiryDate"), expiry);
    rs.SetFilter(RecordFilter::equals(QStringLiteral("ExpiryDate"), QVariant()));
    EXPECT_EQ(rs.RecordCount(), 1);
}

TEST_F(RecordSetTest, SaveAndRestoreFilterSortAndPosition)
{
    for (int i = 1; i <= 6; ++i)
        add(i, QString::number(10 - i), i % 2 ? QStringLiteral("EURUSD") : QStringLiteral("USDJPY"));
    rs.SetFilter(RecordFilter::equals(QStringLiteral("ContractFx"), QStringLiteral("EURUSD")));
    rs.SetSort(QStringLiteral("RefNum"));
    rs.MoveFirst();
    rs.MoveNext(); // order 5, 3, 1: on 3
    const RecordSet::State saved = rs.SaveState();

    // What a full sweep does in between: everything, in insertion order, with writes.
    rs.ClearFilter();
    rs.ClearSort();
    for (rs.MoveFirst(); !rs.EOF(); rs.MoveNext())
        rs.SetValue(QStringLiteral("Lots"), 1.0);
    EXPECT_EQ(rs.RecordCount(), 6);

    rs.RestoreState(saved);
    EXPECT_TRUE(rs.HasFilter());
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs.Value(QStringLiteral("TradeNum")).toLongLong(), 3);
    rs.MoveNext();
    EXPECT_EQ(rs.Value(QStringLiteral("TradeNum")).toLongLong(), 1);

    // The saved row has gone since: the cursor ends past the last row.
    const RecordSet::State onOne = rs.SaveState();
    rs.Delete();
    rs.RestoreState(onOne);
    EXPECT_TRUE(rs.EOF());
    EXPECT_EQ(visit(rs), (QList<qint64> {5, 3}));
}

TEST_F(RecordSetTest, CursorRulesAtTheEnds)
{
    EXPECT_TRUE(rs.BOF() && rs.EOF());
    EXPECT_EQ(errorKind([&] { rs.MoveNext(); }), Kind::InvalidState);
    EXPECT_EQ(errorKind([&] { rs.Value(QStringLiteral("RefNum")); }), Kind::InvalidState);
    EXPECT_EQ(errorKind([&] { rs.Delete(); }), Kind::InvalidState);

    add(1, QStringLiteral("A1"));
    add(2, QStringLiteral("A2"));
    rs.MoveFirst();
    rs.MovePrevious();
    EXPECT_TRUE(rs.BOF());
    EXPECT_FALSE(rs.EOF());
    rs.MoveNext();
    EXPECT_EQ(rs.Value(QStringLiteral("TradeNum")).toLongLong(), 1);

    // A deleted row stays current, unreadable, until the cursor moves on.
    rs.Delete();
    EXPECT_FALSE(rs.EOF());
    EXPECT_EQ(errorKind([&] { rs.Value(QStringLiteral("RefNum")); }), Kind::InvalidState);
    rs.MoveNext();
    EXPECT_EQ(rs.Value(QStringLiteral("TradeNum")).toLongLong(), 2);
    rs.MovePrevious();
    EXPECT_TRUE(rs.BOF());

    rs.Close();
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_EQ(rs.FieldCount(), 0);
    EXPECT_EQ(errorKind([&] { rs.RecordCount(); }), Kind::InvalidState);
}

} // namespace
