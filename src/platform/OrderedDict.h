#pragma once

#include <list>
#include <utility>

#include <QHash>
#include <QList>
#include <QString>

#include "platform/RuntimeError.h"

// A dictionary that enumerates in insertion order and compares keys exactly. Lookups go
// through a hash index because the price-tick path looks up a contract on every tick;
// references to values stay valid until their key is removed.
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
        }
        return *this;
    }
    // Moving a std::list keeps its iterators valid, so the index moves along with it.
    OrderedDict(OrderedDict &&) noexcept = default;
    OrderedDict &operator=(OrderedDict &&) noexcept = default;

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
    }

    // Throws RuntimeError(MissingKey) when missing.
    void Remove(const K &key)
    {
        const auto position = m_index.constFind(key);
        if (position == m_index.cend())
            throw missingKey();
        m_entries.erase(position.value());
        m_index.erase(position);
    }

    void RemoveAll()
    {
        m_index.clear();
        m_entries.clear();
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
    }

    void rebuildIndex()
    {
        m_index.clear();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            m_index.insert(it->first, it);
    }

    Entries m_entries;
    QHash<K, typename Entries::iterator> m_index;
};
