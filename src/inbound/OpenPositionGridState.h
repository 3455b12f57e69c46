#pragma once

#include <memory>

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "inbound/OpenPositionIndex.h"

class FlexGrid;
class FlexGridModel;
class RecordSet;

// What the last full refresh of the open-position grid found: which rows show which
// reference and how many positions hold each reference. While the grid keeps its rows and the
// record set its positions, a refresh only rewrites the rows of the positions the sweep
// changed, instead of every row at every tick.
class OpenPositionGridState : public QObject
{
    Q_OBJECT

public:
    struct Columns
    {
        int reference = -1;
        int currentRate = -1;
        int floatingPL = -1;
        bool operator==(const Columns &other) const = default;
    };

    explicit OpenPositionGridState(QObject *parent = nullptr);

    // True when grid, columns and positions are those of the last full refresh.
    bool isCurrent(const FlexGrid &grid, const std::shared_ptr<RecordSet> &records, const Columns &columns,
        const OpenPositionIndex::Membership &membership) const;
    void remember(FlexGrid &grid, const std::shared_ptr<RecordSet> &records, const Columns &columns,
        const OpenPositionIndex::Membership &membership, QHash<QString, QList<int>> rowsByRef,
        QHash<QString, int> recordsPerRef);
    void forget();

    // The grid rows that show the reference (none when no row does).
    QList<int> rowsOf(const QString &refKey) const { return m_rowsByRef.value(refKey); }
    int recordsWith(const QString &refKey) const { return m_recordsPerRef.value(refKey); }

private:
    void watch(FlexGridModel *model);

    bool m_valid = false;
    QPointer<FlexGridModel> m_model;
    std::weak_ptr<RecordSet> m_records;
    Columns m_columns;
    OpenPositionIndex::Membership m_membership;
    QHash<QString, QList<int>> m_rowsByRef;
    QHash<QString, int> m_recordsPerRef;
};
