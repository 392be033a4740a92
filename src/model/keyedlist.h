#pragma once

#include <QString>
#include <QStringView>

#include <algorithm>
#include <memory>
#include <vector>

namespace model {

// Keys compare without regard to letter case (simple case folding, as
// QString::compare(Qt::CaseInsensitive)); folding returns the key itself (sharing its
// data) when it is already folded, which is the common case for ids.
QString foldKey(const QString &key);

/// Hash of a key that ignores letter case the way QString::compare(Qt::CaseInsensitive)
/// does, computed without building a folded copy.
size_t caseInsensitiveHash(QStringView key) noexcept;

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
            resetIndex();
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
        resetIndex();
    }
    /// Makes room for `n` items in all, the key index included.
    void reserve(int n)
    {
        m_entries.reserve(size_t(n));
        if (size_t(n) > size_t(kIndexThreshold) && size_t(n) <= kMaxIndexed && (!m_index || m_index->positions.size() < size_t(n) * 2 + 2)) {
            resetIndex();
            ensureIndex(size_t(n));
        }
    }
    /// Gives back unused capacity (the reader calls it once a list is complete).
    void squeeze() { m_entries.shrink_to_fit(); }

    const_iterator begin() const { return const_iterator(m_entries.begin()); }
    const_iterator end() const { return const_iterator(m_entries.end()); }
    const std::vector<Entry> &entries() const { return m_entries; }

private:
    // Small lists are searched directly; past this size a hash index is built.
    static constexpr int kIndexThreshold = 8;
    // An index slot holds a position (plus two) in its low 24 bits and 8 bits of the key's
    // hash above them, so most probes of other keys end without comparing strings. Longer
    // lists than the 24 bits can count are searched directly.
    static constexpr quint32 kEmpty = 0;
    static constexpr quint32 kRemoved = 1;
    static constexpr size_t kMaxIndexed = (size_t(1) << 24) - 3;

    static quint32 slotValue(size_t index, size_t hash) { return quint32(hash >> 56) << 24 | quint32(index + 2); }
    static size_t slotIndex(quint32 value) { return (value & 0xFFFFFF) - 2; }
    static bool sameTag(quint32 value, size_t hash) { return (value >> 24) == quint32(hash >> 56); }

    // Simple case folding maps each character to one of the same length, so keys of
    // different lengths never match.
    static bool equalKeys(const QString &a, const QString &b)
    {
        return a.size() == b.size() && (a == b || a.compare(b, Qt::CaseInsensitive) == 0);
    }

    bool indexed() const
    {
        return m_entries.size() > size_t(kIndexThreshold) && m_entries.size() <= kMaxIndexed;
    }

    // `hash`, when given, receives the key's hash whenever the index was searched.
    int indexOfKey(const QString &key, size_t *hash = nullptr) const
    {
        if (key.isEmpty())
            return -1;
        if (!indexed()) {
            for (size_t i = 0; i < m_entries.size(); ++i) {
                const QString &k = m_entries[i].key;
                if (!k.isEmpty() && equalKeys(k, key))
                    return int(i);
            }
            return -1;
        }
        ensureIndex(m_entries.size());
        const size_t keyHash = caseInsensitiveHash(key);
        if (hash)
            *hash = keyHash;
        const std::vector<quint32> &positions = m_index->positions;
        const size_t mask = positions.size() - 1;
        for (size_t slot = keyHash & mask;; slot = (slot + 1) & mask) {
            const quint32 value = positions[slot];
            if (value == kEmpty)
                return -1;
            if (value != kRemoved && sameTag(value, keyHash) && equalKeys(m_entries[slotIndex(value)].key, key))
                return int(slotIndex(value));
        }
    }

    bool insertAt(int index, Pointer item, const QString &key)
    {
        size_t hash = 0;
        const bool hashed = !key.isEmpty() && indexed();
        if (!key.isEmpty() && indexOfKey(key, &hash) >= 0)
            return false;
        const bool atEnd = index == int(m_entries.size());
        m_entries.insert(m_entries.begin() + index, Entry{key, std::move(item)});
        if (m_index) {
            if (!atEnd)
                resetIndex(); // positions moved
            else if (!key.isEmpty())
                placeInIndex(size_t(index), hashed ? hash : caseInsensitiveHash(key));
        }
        return true;
    }

    void eraseIndex(int index)
    {
        if (m_index) {
            if (index == int(m_entries.size()) - 1 && !m_entries.back().key.isEmpty())
                markRemoved(size_t(index));
            else if (index != int(m_entries.size()) - 1)
                resetIndex();
        }
        m_entries.erase(m_entries.begin() + index);
    }

    void resetIndex() const { m_index.reset(); }

    // Open addressing with linear probing over 32-bit slots: a few bytes per item, where a
    // node-based hash costs tens. Sized for `expected` items so that filling a reserved
    // list never rebuilds it.
    void ensureIndex(size_t expected) const
    {
        if (m_index)
            return;
        size_t size = 16;
        while (size < std::max(expected, m_entries.size()) * 2 + 2)
            size *= 2;
        m_index = std::make_unique<Index>();
        m_index->positions.assign(size, kEmpty);
        for (size_t i = 0; i < m_entries.size(); ++i) {
            if (!m_entries[i].key.isEmpty())
                placeInIndex(i, caseInsensitiveHash(m_entries[i].key));
        }
    }

    void placeInIndex(size_t index, size_t hash) const
    {
        std::vector<quint32> &positions = m_index->positions;
        if ((m_index->used + 1) * 2 > positions.size() || index > kMaxIndexed) {
            resetIndex(); // rebuilt larger on the next lookup, this entry included
            return;
        }
        const size_t mask = positions.size() - 1;
        size_t slot = hash & mask;
        while (positions[slot] != kEmpty)
            slot = (slot + 1) & mask;
        positions[slot] = slotValue(index, hash);
        ++m_index->used;
    }

    void markRemoved(size_t index)
    {
        std::vector<quint32> &positions = m_index->positions;
        const size_t mask = positions.size() - 1;
        for (size_t slot = caseInsensitiveHash(m_entries[index].key) & mask;; slot = (slot + 1) & mask) {
            if (positions[slot] == kEmpty)
                return;
            if (positions[slot] != kRemoved && slotIndex(positions[slot]) == index) {
                positions[slot] = kRemoved; // still counted as used, so probes go on past it
                return;
            }
        }
    }

    // Built only for lists past the threshold, so a small list costs no more than its entries.
    struct Index {
        std::vector<quint32> positions;
        size_t used = 0;
    };

    std::vector<Entry> m_entries;
    mutable std::unique_ptr<Index> m_index;
};

} // namespace model
