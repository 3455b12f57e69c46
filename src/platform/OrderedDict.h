#pragma once

#include <atomic>
#include <list>
#include <utility>

#include <QHash>
#include <QList>
#include <QString>

#include "platform/RuntimeError.h"

// A dictionary that enumerates in insertion order and compares keys exactly. Lookups go
// through a hash index because the price-tick path looks up a contract on every tick;
// references to values stay valid until their key is removed. generation() tells a cache
// of such references whether they still stand.
template<typename K, typename V> class OrderedDict
{
public:
    OrderedDict() = default;
    OrderedDict(const OrderedDict &other)
        : m_entries(other.m_entries)
    {
        rebuildIndex();
    }
    OrderedDict &operator=(const OrderedDict &other)
    {
        if (this != &other) {
            m_entries = other.m_entries;
            rebuildIndex();
            changed();
        }
        return *this;
    }
    // Moving a std::list keeps its iterators valid, so the index moves along with it.
    OrderedDict(OrderedDict &&other) noexcept
        : m_entries(std::move(other.m_entries))
        , m_index(std::move(other.m_index))
    {
        other.changed();
    }
    OrderedDict &operator=(OrderedDict &&other) noexcept
    {
        m_entries = std::move(other.m_entries);
        m_index = std::move(other.m_index);
        changed();
        other.changed();
        return *this;
    }

    // Another number after every Add, Set, Remove, RemoveAll and assignment, never one that
    // a dictionary of this type had before. A value replaced through find() or Item() does
    // not change it.
    quint64 generation() const { return m_generation; }

    // Throws RuntimeError(InvalidArgument) when the key exists.
    void Add(const K &key, const V &value)
    {
        if (m_index.contains(key))
            throw RuntimeError(RuntimeError::Kind::InvalidArgument, QStringLiteral("key already in the dictionary"));
        append(key, value);
    }

    bool Exists(const K &key) const { return m_index.contains(key); }

    // Throws RuntimeError(MissingKey) when missing; never inserts.
    const V &Item(const K &key) const { return *checkedFind(key); }
    V &Item(const K &key) { return *checkedFind(key); }

    // Replaces the value, or adds the key at the end when missing.
    void Set(const K &key, const V &value)
    {
        if (V *existing = find(key))
            *existing = value;
        else
            append(key, value);
        changed();
    }

    // Throws RuntimeError(MissingKey) when missing.
    void Remove(const K &key)
    {
        const auto position = m_index.constFind(key);
        if (position == m_index.cend())
            throw missingKey();
        m_entries.erase(position.value());
        m_index.erase(position);
        changed();
    }

    void RemoveAll()
    {
        m_index.clear();
        m_entries.clear();
        changed();
    }

    int Count() const { return static_cast<int>(m_index.size()); }

    QList<K> Keys() const
    {
        QList<K> keys;
        keys.reserve(Count());
        for (const auto &entry : m_entries)
            keys.append(entry.first);
        return keys;
    }

    QList<V> Items() const
    {
        QList<V> items;
        items.reserve(Count());
        for (const auto &entry : m_entries)
            items.append(entry.second);
        return items;
    }

    // nullptr when missing; the fast path that never throws.
    const V *find(const K &key) const
    {
        const auto position = m_index.constFind(key);
        return position == m_index.cend() ? nullptr : &position.value()->second;
    }
    V *find(const K &key)
    {
        const auto position = m_index.constFind(key);
        return position == m_index.cend() ? nullptr : &position.value()->second;
    }

private:
    using Entries = std::list<std::pair<K, V>>;

    static RuntimeError missingKey()
    {
        return RuntimeError(RuntimeError::Kind::MissingKey, QStringLiteral("key not in the dictionary"));
    }

    const V *checkedFind(const K &key) const
    {
        const V *value = find(key);
        if (!value)
            throw missingKey();
        return value;
    }
    V *checkedFind(const K &key)
    {
        V *value = find(key);
        if (!value)
            throw missingKey();
        return value;
    }

    void append(const K &key, const V &value)
    {
        m_entries.emplace_back(key, value);
        m_index.insert(key, std::prev(m_entries.end()));
        changed();
    }

    static quint64 nextGeneration()
    {
        static std::atomic<quint64> last {0};
        return ++last;
    }
    void changed() { m_generation = nextGeneration(); }

    void rebuildIndex()
    {
        m_index.clear();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            m_index.insert(it->first, it);
    }

    Entries m_entries;
    QHash<K, typename Entries::iterator> m_index;
    quint64 m_generation = nextGeneration();
};
