#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QVariantList>

class RecordSet;

// The rows of a record set as they stood when taken, and the way back to them through the
// record set's own interface: emptied, then every row added again with its values, as the
// handlers add them. Every view and clone of the set sees the rows go and come back.
class RecordSetSnapshot
{
public:
    // beforeEmptying runs before the rows go: for a window that still owes a refresh of them.
    explicit RecordSetSnapshot(std::shared_ptr<RecordSet> records, std::function<void()> beforeEmptying = {});

    bool isAsTaken() const; // as many rows as then: what the rest of the client checks too
    void restore() const;

private:
    std::shared_ptr<RecordSet> m_records;
    std::function<void()> m_beforeEmptying;
    std::vector<QVariantList> m_rows;
};
