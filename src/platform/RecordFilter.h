#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// Which rows of a record set are let through: an OR of AND-groups of "field equals value"
// conditions. Built from typed values, never parsed from a criterion text, so a value that
// came from the server (a reference holding a quote, say) can only ever be a value.
//
//   RecordFilter::equals("RefNum", ref) && RecordFilter::equals("ContractFx", "EURUSD")
//
// A default-constructed filter lets every row through.
class RecordFilter
{
public:
    struct Condition
    {
        QString field;
        QVariant value; // a null QVariant matches Null cells only
    };
    using Group = QList<Condition>; // every condition of a group must hold

    RecordFilter() = default;

    static RecordFilter equals(const QString &field, const QVariant &value);

    RecordFilter operator&&(const RecordFilter &other) const;
    RecordFilter operator||(const RecordFilter &other) const;

    bool isEmpty() const { return m_groups.isEmpty(); }
    const QList<Group> &groups() const { return m_groups; }

private:
    QList<Group> m_groups; // a row passes when any group holds; no group: every row passes
};
