#pragma once

#include <QHash>
#include <QString>

#include <algorithm>
#include <memory>
#include <vector>

namespace model {

// Keys compare without regard to letter case (simple case folding, as
// QString::compare(Qt::CaseInsensitive)); folding returns the key itself (sharing its
// data) when it is already folded, which is the common case for ids.
QString foldKey(const QString &key);

/// A key as stored in a keyed list's hash index: hashed and compared case-insensitively
/// without building a folded copy, so lookups and inserts allocate nothing.
struct CaseInsensitiveKey {
    QString text;
    bool operator==(const CaseInsensitiveKey &other) const
    {
        return text.compare(other.text, Qt::CaseInsensitive) == 0;
    }
};
size_t qHash(const CaseInsensitiveKey &key, size_t seed = 0) noexcept;

/// Ordered collection of shared items with optional unique, case-insensitive string keys.
/// Positions count from 1. Adding under a key already present leaves the list unchanged;
/// looking up a missing key gives a null pointer.
template <typename T>
class KeyedList
{
public:
    using Pointer = std::shared_ptr<T>;
    struct Entry {
        QString key;
        Pointer item;
    };

    class const_iterator
    {
    public:
        using Base = typename std::vector<Entry>::const_iterator;
        explicit const_iterator(Base base) : m_base(base) {}
        const Pointer &operator*() const { return m_base->item; }
        const Pointer *operator->() const { return &m_base->item; }
        const_iterator &operator++() { ++m_base; return *this; }
        bool operator==(const const_iterator &other) const { return m_base == other.m_base; }
        bool operator!=(const const_iterator &other) const { return m_base != other.m_base; }
        const QString &key() const { return m_base->key; }
    private:
        Base m_base;
    };

    KeyedList() = default;
    KeyedList(const KeyedList &other) : m_entries(other.m_entries) {}
    KeyedList &operator=(const KeyedList &other)
    {
        if (this != &other) {
            m_entries = other.m_entries;
            m_index.reset();
        }
        return *this;
    }
    KeyedList(KeyedList &&) noexcept = default;
    KeyedList &operator=(KeyedList &&) noexcept = default;

    /// Appends; false (and no change) when the key is already present.
    bool add(Pointer item, const QString &key = QString()) { return insertAt(int(m_entries.size()), std::move(item), key); }

    /// Inserts so that the item ends at 1-based `position` (clamped to 1..count+1).
    bool insertAt1(int position, Pointer item, const QString &key)
    {
        return insertAt(std::clamp(position - 1, 0, int(m_entries.size())), std::move(item), key);
    }

    Pointer find(const QString &key) const
    {
        const int i = indexOfKey(key);
        return i < 0 ? Pointer() : m_entries[size_t(i)].item;
    }
    bool contains(const QString &key) const { return indexOfKey(key) >= 0; }
    /// 1-based position of the key, 0 when missing.
    int positionOf(const QString &key) const { return indexOfKey(key) + 1; }

    /// 1-based; null outside 1..count.
    Pointer at(int position) const
    {
        if (position < 1 || position > int(m_entries.size()))
            return Pointer();
        return m_entries[size_t(position - 1)].item;
    }
    /// The key at 1-based `position`; empty outside 1..count.
    const QString &keyAt(int position) const
    {
        static const QString none;
        if (position < 1 || position > int(m_entries.size()))
            return none;
        return m_entries[size_t(position - 1)].key;
    }

    bool remove(const QString &key)
    {
        const int i = indexOfKey(key);
        if (i < 0)
            return false;
        eraseIndex(i);
        return true;
    }
    bool removeAt(int position)
    {
        if (position < 1 || position > int(m_entries.size()))
            return false;
        eraseIndex(position - 1);
        return true;
    }

    int count() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    void clear()
    {
        m_entries.clear();
        m_index.reset();
    }
    void reserve(int n) { m_entries.reserve(size_t(n)); }

    const_iterator begin() const { return const_iterator(m_entries.begin()); }
    const_iterator end() const { return const_iterator(m_entries.end()); }
    const std::vector<Entry> &entries() const { return m_entries; }

private:
    // Small lists are searched directly; a hash index is built once a list grows past this.
    static constexpr int kIndexThreshold = 8;

    int indexOfKey(const QString &key) const
    {
        if (key.isEmpty())
            return -1;
        if (m_entries.size() <= size_t(kIndexThreshold)) {
            for (size_t i = 0; i < m_entries.size(); ++i) {
                const QString &k = m_entries[i].key;
                if (!k.isEmpty() && k.compare(key, Qt::CaseInsensitive) == 0)
                    return int(i);
            }
            return -1;
        }
        ensureIndex();
        const auto it = m_index->constFind(CaseInsensitiveKey{key});
        return it == m_index->constEnd() ? -1 : it.value();
    }

    bool insertAt(int index, Pointer item, const QString &key)
    {
        if (!key.isEmpty() && indexOfKey(key) >= 0)
            return false;
        const bool atEnd = index == int(m_entries.size());
        m_entries.insert(m_entries.begin() + index, Entry{key, std::move(item)});
        if (m_index) {
            if (atEnd) {
                if (!key.isEmpty())
                    m_index->insert(CaseInsensitiveKey{key}, index);
            } else {
                m_index.reset();
            }
        }
        return true;
    }

    void eraseIndex(int index)
    {
        const bool atEnd = index == int(m_entries.size()) - 1;
        if (m_index) {
            if (atEnd && !m_entries.back().key.isEmpty())
                m_index->remove(CaseInsensitiveKey{m_entries.back().key});
            else if (!atEnd)
                m_index.reset();
        }
        m_entries.erase(m_entries.begin() + index);
    }

    void ensureIndex() const
    {
        if (m_index)
            return;
        m_index = std::make_unique<QHash<CaseInsensitiveKey, int>>();
        m_index->reserve(qsizetype(m_entries.size()));
        for (size_t i = 0; i < m_entries.size(); ++i) {
            // Keys are unique already; should two ever fold alike, the first one stays.
            const CaseInsensitiveKey key{m_entries[i].key};
            if (!key.text.isEmpty() && !m_index->contains(key))
                m_index->insert(key, int(i));
        }
    }

    std::vector<Entry> m_entries;
    mutable std::unique_ptr<QHash<CaseInsensitiveKey, int>> m_index;
};

} // namespace model
