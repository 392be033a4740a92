#pragma once

#include <QHash>
#include <QString>

#include <algorithm>
#include <span>
#include <type_traits>
#include <vector>

namespace model {

/// The key as the lists compare it: simple case folding, as
/// QString::compare(Qt::CaseInsensitive) does. An already folded key (most ids) comes back
/// as itself, sharing its text.
QString foldKey(const QString &key);

/// Whether two keys are the same regardless of letter case.
bool sameKey(QStringView a, QStringView b);

/// Hash of a key that ignores letter case as sameKey does, computed without making the
/// folded text.
size_t foldedHash(QStringView key) noexcept;

/// A stamp no list has had before (they only grow).
quint64 nextListVersion() noexcept;

/// Stamps that tell whether a lookup made earlier in a list still holds, without looking
/// again; no other list ever has them. `lost` changes whenever a key may have lost its item
/// (a removal, a clear), so an item found holds while it is the same; `gained` whenever a
/// key may have gained one (an insert), so a key found missing stays missing while it is the
/// same. Reordering changes neither. A copy is a list of its own and gets stamps of its own;
/// a move hands them on and gives the emptied list new ones.
class LookupStamps
{
public:
    LookupStamps() = default;
    LookupStamps(const LookupStamps &) {}
    LookupStamps &operator=(const LookupStamps &)
    {
        renew();
        return *this;
    }
    LookupStamps(LookupStamps &&other) noexcept : m_lost(other.m_lost), m_gained(other.m_gained) { other.renew(); }
    LookupStamps &operator=(LookupStamps &&other) noexcept
    {
        if (this != &other) {
            m_lost = other.m_lost;
            m_gained = other.m_gained;
            other.renew();
        }
        return *this;
    }

    quint64 lost() const { return m_lost; }
    quint64 gained() const { return m_gained; }
    void noteLost() { m_lost = nextListVersion(); }
    void noteGained() { m_gained = nextListVersion(); }
    void renew()
    {
        noteLost();
        noteGained();
    }

private:
    quint64 m_lost = nextListVersion();
    quint64 m_gained = nextListVersion();
};

/// What a list without lookup stamps keeps instead: nothing.
struct NoLookupStamps {
    void noteLost() {}
    void noteGained() {}
    void renew() {}
};

/// A key as the lists' hashes hold it: equal to another when the two are the same after
/// simple case folding. It carries its hash, so that telling keys apart seldom reads their
/// text, and views the text of the list entry's own key, which lives as long as the entry.
class FoldedKey
{
public:
    explicit FoldedKey(QStringView text) : m_text(text), m_hash(foldedHash(text)) {}
    bool operator==(const FoldedKey &other) const { return m_hash == other.m_hash && sameKey(m_text, other.m_text); }
    friend size_t qHash(const FoldedKey &key, size_t seed = 0) noexcept { return key.m_hash ^ seed; }

private:
    QStringView m_text;
    size_t m_hash;
};

/// Ordered collection of items with optional unique string keys compared regardless of
/// letter case. Holds pointers to items owned elsewhere. Positions count from 1. Adding
/// under a key already present leaves the list unchanged; looking up a missing key gives
/// null. Short lists are searched directly; past a few entries the list keeps a hash of
/// its keys compared as folded, updated by every insert and removal. A `Stamped` list also
/// keeps LookupStamps, for lookups remembered elsewhere (ResolvedTarget).
template <typename T, bool Stamped = false>
class KeyedList
{
public:
    struct Entry {
        QString key;
        T *item = nullptr;
    };

    class const_iterator
    {
    public:
        using Base = typename std::vector<Entry>::const_iterator;
        explicit const_iterator(Base base) : m_base(base) {}
        T *const &operator*() const { return m_base->item; }
        T *const *operator->() const { return &m_base->item; }
        const_iterator &operator++()
        {
            ++m_base;
            return *this;
        }
        bool operator==(const const_iterator &other) const { return m_base == other.m_base; }
        bool operator!=(const const_iterator &other) const { return m_base != other.m_base; }
        const QString &key() const { return m_base->key; }

    private:
        Base m_base;
    };

    /// Appends; false (and no change) when the key is already present or the item is null.
    bool add(T *item, const QString &key = QString()) { return insertAt(m_entries.size(), item, key); }

    /// Inserts so that the item ends at 1-based `position` (clamped to 1..count+1).
    bool insertAt1(int position, T *item, const QString &key)
    {
        return insertAt(size_t(std::clamp(position - 1, 0, count())), item, key);
    }

    T *find(const QString &key) const
    {
        if (key.isEmpty())
            return nullptr;
        if (hashed())
            return m_keys.value(FoldedKey(key), nullptr);
        const int i = scan(key);
        return i < 0 ? nullptr : m_entries[size_t(i)].item;
    }
    bool contains(const QString &key) const { return find(key) != nullptr; }
    /// 1-based position of the key, 0 when missing.
    int positionOf(const QString &key) const { return indexOf(key) + 1; }

    /// 1-based; null outside 1..count.
    T *at(int position) const
    {
        if (position < 1 || position > count())
            return nullptr;
        return m_entries[size_t(position - 1)].item;
    }
    /// The key at 1-based `position`; empty outside 1..count.
    const QString &keyAt(int position) const
    {
        static const QString none;
        if (position < 1 || position > count())
            return none;
        return m_entries[size_t(position - 1)].key;
    }

    bool remove(const QString &key)
    {
        const int i = indexOf(key);
        if (i < 0)
            return false;
        erase(size_t(i));
        return true;
    }
    bool removeAt(int position)
    {
        if (position < 1 || position > count())
            return false;
        erase(size_t(position - 1));
        return true;
    }

    int count() const { return int(m_entries.size()); }
    /// See LookupStamps.
    quint64 lostVersion() const
        requires Stamped
    {
        return m_stamps.lost();
    }
    quint64 gainedVersion() const
        requires Stamped
    {
        return m_stamps.gained();
    }
    bool isEmpty() const { return m_entries.empty(); }
    void clear()
    {
        m_entries.clear();
        m_keys.clear();
        m_stamps.renew();
    }
    /// Makes room for `n` items in all.
    void reserve(int n)
    {
        m_entries.reserve(size_t(std::max(n, 0)));
        if (n > kHashFrom)
            m_keys.reserve(n);
    }
    /// Puts the entries in a new order: the entry at 0-based position i afterwards is the
    /// one that was at `order[i]`; keys stay with their items. False, and no change, unless
    /// `order` names every position exactly once.
    bool reorder(std::span<const quint32> order)
    {
        const size_t size = m_entries.size();
        if (order.size() != size)
            return false;
        std::vector<char> seen(size, 0);
        for (const quint32 from : order) {
            if (from >= size || seen[from])
                return false;
            seen[from] = 1;
        }
        std::vector<Entry> reordered;
        reordered.reserve(size);
        for (const quint32 from : order)
            reordered.push_back(std::move(m_entries[from]));
        m_entries.swap(reordered);
        return true;
    }

    /// An entry taken out of the list, with the 1-based position it had.
    struct Taken {
        int position;
        Entry entry;
    };
    /// Takes out every entry whose item `pred` accepts, in one pass; the entries taken, in
    /// list order, for putBack.
    template <typename Pred>
    std::vector<Taken> takeIf(Pred pred)
    {
        std::vector<Taken> taken;
        std::vector<Entry> kept;
        for (size_t i = 0; i < m_entries.size(); ++i) {
            if (pred(m_entries[i].item))
                taken.push_back(Taken{int(i) + 1, m_entries[i]});
            else
                kept.push_back(m_entries[i]);
        }
        if (!taken.empty()) {
            m_entries.swap(kept);
            rebuildKeys();
            m_stamps.noteLost();
        }
        return taken;
    }
    /// Puts entries taken by takeIf back where they were, provided the list has not changed
    /// since (as an undo does).
    void putBack(const std::vector<Taken> &taken)
    {
        if (taken.empty())
            return;
        std::vector<Entry> merged;
        merged.reserve(m_entries.size() + taken.size());
        size_t next = 0;
        for (const Taken &each : taken) {
            while (merged.size() + 1 < size_t(each.position) && next < m_entries.size())
                merged.push_back(m_entries[next++]);
            merged.push_back(each.entry);
        }
        while (next < m_entries.size())
            merged.push_back(m_entries[next++]);
        m_entries.swap(merged);
        rebuildKeys();
        m_stamps.noteGained();
    }

    const_iterator begin() const { return const_iterator(m_entries.cbegin()); }
    const_iterator end() const { return const_iterator(m_entries.cend()); }
    std::span<const Entry> entries() const { return std::span<const Entry>(m_entries); }

private:
    // Lists up to this long without a hash are searched directly.
    static constexpr int kHashFrom = 8;

    // Every keyed entry is in m_keys once the list has grown past kHashFrom entries, and
    // stays there while the hash holds anything.
    bool hashed() const { return !m_keys.isEmpty() || m_entries.size() > size_t(kHashFrom); }

    int scan(const QString &key) const
    {
        for (size_t i = 0; i < m_entries.size(); ++i) {
            if (!m_entries[i].key.isEmpty() && sameKey(m_entries[i].key, key))
                return int(i);
        }
        return -1;
    }

    int indexOf(const QString &key) const
    {
        if (key.isEmpty())
            return -1;
        if (!hashed())
            return scan(key);
        T *item = m_keys.value(FoldedKey(key), nullptr);
        if (!item)
            return -1;
        for (size_t i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].item == item && sameKey(m_entries[i].key, key))
                return int(i);
        }
        return -1;
    }

    bool insertAt(size_t position, T *item, const QString &key)
    {
        if (!item)
            return false;
        if (!key.isEmpty() && (hashed() ? m_keys.contains(FoldedKey(key)) : scan(key) >= 0))
            return false;
        const auto entry = m_entries.insert(m_entries.begin() + std::ptrdiff_t(position), Entry{key, item});
        if (m_keys.isEmpty() && m_entries.size() == size_t(kHashFrom) + 1) {
            for (const Entry &each : m_entries) {
                if (!each.key.isEmpty())
                    m_keys.insert(FoldedKey(each.key), each.item);
            }
        } else if (hashed() && !key.isEmpty()) {
            m_keys.insert(FoldedKey(entry->key), item);
        }
        m_stamps.noteGained();
        return true;
    }

    void rebuildKeys()
    {
        m_keys.clear();
        if (m_entries.size() <= size_t(kHashFrom))
            return;
        m_keys.reserve(qsizetype(m_entries.size()));
        for (const Entry &each : m_entries) {
            if (!each.key.isEmpty())
                m_keys.insert(FoldedKey(each.key), each.item);
        }
    }

    void erase(size_t position)
    {
        const QString &key = m_entries[position].key;
        if (!key.isEmpty() && !m_keys.isEmpty())
            m_keys.remove(FoldedKey(key));
        m_entries.erase(m_entries.begin() + std::ptrdiff_t(position));
        m_stamps.noteLost();
    }

    std::vector<Entry> m_entries;
    QHash<FoldedKey, T *> m_keys;
    [[no_unique_address]] std::conditional_t<Stamped, LookupStamps, NoLookupStamps> m_stamps;
};

} // namespace model
