#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>
#include <QVariantList>

class RecordSet;

// The rows of a record set as they stood when taken, and the way back to them through the
// record set's own interface: emptied, then every row added again with its values, as the
// handlers add them. Every view and clone of the set sees the rows go and come back.
class RecordSetSnapshot
{
public:
    // keyField names each row, as its blotter lists it. beforeEmptying runs before the rows
    // go: for a window that still owes a refresh of them.
    RecordSetSnapshot(std::shared_ptr<RecordSet> records, QString keyField, std::function<void()> beforeEmptying = {});

    // The same rows, by their keys in order. Other values may have moved on, as prices move
    // the positions' profit and loss: the checks and the blotters go by the keys.
    bool isAsTaken() const;
    void restore() const;

private:
    QStringList keys() const;

    std::shared_ptr<RecordSet> m_records;
    QString m_keyField;
    std::function<void()> m_beforeEmptying;
    std::vector<QVariantList> m_rows;
    QStringList m_keys;
};
