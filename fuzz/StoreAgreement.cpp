/*
 * Turns each of the three active record sets (trades, orders, positions) and the grid of its
 * blotter into sorted key lists, then compares them. In a sorted list, two equal neighbours show a
 * key held twice. A blotter that is loaded must list exactly the keys its set holds. The lists are
 * checked in the order trades, orders, positions, and the first fault found is returned. Once one
 * list fails, the later lists are not examined.
 */
#include "StoreAgreement.h"

#include <memory>

#include <QStringList>

#include "blotters/frmViewAllOpenPos.h"
#include "blotters/frmViewOrders.h"
#include "blotters/frmViewTraders.h"
#include "core/Global.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/RecordSet.h"

namespace {

// The keys of every row, however the set is filtered or sorted, as its blotter shows them.
QStringList keysOf(const std::shared_ptr<RecordSet> &records, const QString &field)
{
    QStringList keys;
    if (!records)
        return keys;
    const std::shared_ptr<RecordSet> all = records->Clone();
    for (all->MoveFirst(); !all->EOF(); all->MoveNext()) {
        // A cell shows a text up to its first NUL.
        const QString key = all->Value(field).toString();
        // indexOf gives -1 when the key has no NUL, and left(-1) returns the whole string, so such
        // a key is kept whole.
        keys << cleanKey(key.left(key.indexOf(QChar(u'\0'))));
    }
    // Sorting makes the comparison ignore the order of the rows, and it puts duplicates side by
    // side for twiceIn.
    keys.sort();
    return keys;
}

// A blotter's rows between the heading and the empty last row.
QStringList keysOf(const FlexGrid &grid, int column)
{
    QStringList keys;
    // Row 0 is the heading and the last row stays empty, so the entries are rows 1 to Rows() - 2.
    // A grid of two rows or fewer gives an empty list.
    for (int row = 1; row <= grid.Rows() - 2; ++row)
        keys << cleanKey(grid.TextMatrix(row, column));
    keys.sort();
    return keys;
}

QString twiceIn(const QStringList &sortedKeys)
{
    // In sorted input a duplicate sits next to its twin. For example, [A, B, B] returns B at i =
    // 2. A null result means no duplicate was found.
    for (qsizetype i = 1; i < sortedKeys.size(); ++i) {
        if (sortedKeys[i] == sortedKeys[i - 1])
            return sortedKeys[i];
    }
    return QString();
}

QString faultOfList(
    const char *what, const QStringList &held, const FlexGrid *grid, int column, StoreAgreement::HeldOnce heldOnce)
{
    const QString name = QString::fromLatin1(what);
    if (heldOnce == StoreAgreement::HeldOnce::Checked) {
        if (const QString twice = twiceIn(held); !twice.isNull())
            return name + QStringLiteral(" held twice: ") + twice;
    }
    // A blotter that is not loaded has no grid, so only the held-twice check applies to its list.
    if (grid) {
        const QStringList listed = keysOf(*grid, column);
        if (listed != held) {
            return name
                + QStringLiteral(": the store holds [%1], the blotter lists [%2]")
                      .arg(held.join(u' '), listed.join(u' '));
        }
    }
    return QString();
}

} // namespace

QString StoreAgreement::faultOf(HeldOnce heldOnce)
{
    // This runs before any grid is read, so that a refresh the positions blotter still owes is
    // applied before its rows are compared.
    frmViewAllOpenPos::flushPendingRefreshIfLoaded();
    const frmViewTraders *trades = Forms().find<frmViewTraders>();
    const frmViewOrders *orders = Forms().find<frmViewOrders>();
    const frmViewAllOpenPos *positions = Forms().find<frmViewAllOpenPos>();
    QString fault = faultOfList("trade", keysOf(g_ActiveTradesRS, QStringLiteral("TradeNum")),
        trades ? trades->gridViewTraders : nullptr, 0, heldOnce);
    if (fault.isEmpty()) {
        fault = faultOfList("order", keysOf(g_ActiveOrdersRS, QStringLiteral("OrderNum")),
            orders ? orders->gridViewOrders : nullptr, 0, heldOnce);
    }
    if (fault.isEmpty()) {
        // Positions are keyed by RefNum and shown in column 2 of their grid, while trades and
        // orders are shown in column 0.
        fault = faultOfList("position", keysOf(g_OpenPositionsRS, QStringLiteral("RefNum")),
            positions ? positions->gridViewAllOpenPos : nullptr, 2, heldOnce);
    }
    return fault;
}
