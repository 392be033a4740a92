#pragma once

#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <vector>

namespace model {

// Keys compare without regard to letter case (simple case folding, as
// QString::compare(Qt::CaseInsensitive)); folding returns the key itself (sharing its
// data) when it is already folded, which is the common case for ids.
QString foldKey(const QString &key);

/// Hash of a key that ignores letter case the way QString::compare(Qt::CaseInsensitive)
/// does, computed without building a folded copy.
size_t caseInsensitiveHash(QStringView key) noexcept;

/// Frees the memory that KeyedList::reserve retired, whatever the item type of the lists.
inline void freeRetiredBlocks(std::vector<void *> &retired)
{
    for (void *memory : retired)
        ::operator delete(memory);
    retired.clear();
}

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
        using Base = const Entry *;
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
    KeyedList(const KeyedList &other) { copyFrom(other); }
    KeyedList &operator=(const KeyedList &other)
    {
        if (this != &other) {
            KeyedList copy(other);
            std::swap(m_block, copy.m_block);
        }
        return *this;
    }
    KeyedList(KeyedList &&other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}
    KeyedList &operator=(KeyedList &&other) noexcept
    {
        if (this != &other) {
            release();
            m_block = std::exchange(other.m_block, nullptr);
        }
        return *this;
    }
    ~KeyedList() { release(); }

    /// Appends; false (and no change) when the key is already present.
    bool add(Pointer item, const QString &key = QString()) { return insertAt(size(), std::move(item), key); }

    /// Inserts so that the item ends at 1-based `position` (clamped to 1..count+1).
    bool insertAt1(int position, Pointer item, const QString &key)
    {
        return insertAt(std::clamp(position - 1, 0, size()), std::move(item), key);
    }

    Pointer find(const QString &key) const
    {
        const int i = indexOfKey(key);
        return i < 0 ? Pointer() : data()[i].item;
    }
    /// The item under `key` without taking a reference (no count to touch on hot paths);
    /// null when missing.
    T *lookup(const QString &key) const
    {
        const int i = indexOfKey(key);
        return i < 0 ? nullptr : data()[i].item.get();
    }
    /// For batches of lookups: the hash `lookup` needs for `key` (0 on a list searched
    /// directly), and `prefetch`, which asks for the memory a lookup with that hash will
    /// read, one step further at each call (step 0 the index slot, 1 the entry, 2 the key's
    /// text and the item). A batch that takes each step for all its keys before the next
    /// waits for one cache miss per step instead of one per key and step.
    size_t hashOf(const QString &key) const { return indexed() && !key.isEmpty() ? caseInsensitiveHash(key) : 0; }
    void prefetch(size_t hash, int step) const
    {
        if (!indexed())
            return;
        ensureIndex(size_t(size()));
        const std::vector<quint32> &positions = index()->positions;
        const size_t slot = hash & (positions.size() - 1);
        if (step == 0) {
            __builtin_prefetch(&positions[slot]);
            return;
        }
        const quint32 value = positions[slot];
        if (value == kEmpty || value == kRemoved || !sameTag(value, hash))
            return;
        const Entry &entry = data()[slotIndex(value)];
        if (step == 1) {
            __builtin_prefetch(&entry);
            return;
        }
        __builtin_prefetch(entry.key.constData());
        __builtin_prefetch(entry.item.get());
    }
    /// Asks for the memory holding the count and the first entries, without reading it.
    void prefetchEntries() const
    {
        if (m_block)
            __builtin_prefetch(m_block);
    }
    /// `lookup` with the hash from `hashOf`.
    T *lookup(const QString &key, size_t hash) const
    {
        const int i = indexed() && !key.isEmpty() ? indexOfHashedKey(key, hash) : indexOfKey(key);
        return i < 0 ? nullptr : data()[i].item.get();
    }
    bool contains(const QString &key) const { return indexOfKey(key) >= 0; }
    /// 1-based position of the key, 0 when missing.
    int positionOf(const QString &key) const { return indexOfKey(key) + 1; }

    /// 1-based; null outside 1..count.
    Pointer at(int position) const
    {
        if (position < 1 || position > size())
            return Pointer();
        return data()[position - 1].item;
    }
    /// The key at 1-based `position`; empty outside 1..count.
    const QString &keyAt(int position) const
    {
        static const QString none;
        if (position < 1 || position > size())
            return none;
        return data()[position - 1].key;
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
        if (position < 1 || position > size())
            return false;
        eraseIndex(position - 1);
        return true;
    }

    int count() const { return size(); }
    bool isEmpty() const { return size() == 0; }
    void clear() { release(); }
    /// Makes room for `n` items in all, the key index included.
    void reserve(int n) { reserve(n, nullptr); }
    /// `reserve` that hands the memory the entries leave (nothing in it to destroy) to
    /// `retired` rather than freeing it: many threads giving memory back to the allocator
    /// of the thread that made it wait on each other, so a pass that grows lists on
    /// several threads lets one thread free it all afterwards (freeRetiredBlocks).
    void reserve(int n, std::vector<void *> *retired)
    {
        if (n > capacity())
            reallocate(size_t(n), retired);
        if (size_t(n) > size_t(kIndexThreshold) && size_t(n) <= kMaxIndexed
            && (!index() || index()->positions.size() < size_t(n) * 2 + 2)) {
            resetIndex();
            ensureIndex(size_t(n));
        }
    }
    /// Puts the entries in a new order: the entry at 0-based position i afterwards is the
    /// one that was at `order[i]`. Keys stay with their items, so the key index is
    /// renumbered rather than rebuilt. False, and no change, unless `order` names every
    /// position exactly once.
    bool reorder(std::span<const quint32> order)
    {
        const size_t count = size_t(size());
        if (order.size() != count)
            return false;
        std::vector<quint32> newPosition(count, quint32(count));
        for (size_t i = 0; i < count; ++i) {
            if (order[i] >= count || newPosition[order[i]] != count)
                return false;
            newPosition[order[i]] = quint32(i);
        }
        if (count == 0)
            return true;
        Block *block = allocate(count);
        Entry *from = m_block->entries();
        Entry *to = block->entries();
        for (size_t i = 0; i < count; ++i)
            new (to + i) Entry(std::move(from[order[i]]));
        for (size_t i = 0; i < count; ++i)
            from[i].~Entry();
        block->size = quint32(count);
        block->index = m_block->index;
        ::operator delete(m_block);
        m_block = block;
        if (Index *keys = index()) {
            for (quint32 &value : keys->positions) {
                if (value != kEmpty && value != kRemoved)
                    value = (value & 0xFF000000u) | quint32(newPosition[slotIndex(value)] + 2);
            }
        }
        return true;
    }
    /// A list of `entries` in their order, keeping the first of any that share a key;
    /// `hashes[i]` is caseInsensitiveHash of entries[i]'s key. For large lists whose hashes
    /// were worked out elsewhere (on several threads, say): building it reads no key
    /// unless two hashes look alike.
    static KeyedList fromHashed(std::vector<Entry> &&entries, std::span<const size_t> hashes)
    {
        KeyedList list;
        const size_t count = entries.size();
        if (count == 0)
            return list;
        const bool useIndex = hashes.size() == count && count > size_t(kIndexThreshold) && count <= kMaxIndexed;
        if (!useIndex) {
            list.reserve(int(count));
            for (Entry &entry : entries)
                list.add(std::move(entry.item), entry.key);
            return list;
        }
        list.m_block = allocate(count);
        list.ensureIndex(count);
        Entry *stored = list.m_block->entries();
        for (size_t i = 0; i < count; ++i) {
            const bool keyed = !entries[i].key.isEmpty();
            if (keyed && list.indexOfHashedKey(entries[i].key, hashes[i]) >= 0)
                continue;
            const size_t position = list.m_block->size;
            new (stored + position) Entry(std::move(entries[i]));
            ++list.m_block->size;
            if (keyed)
                list.placeInIndex(position, hashes[i]);
        }
        return list;
    }
    /// Empties the list, handing the release of its entries to `runSlices(count, work)`,
    /// which must call `work(begin, end)` once for each run of a split of [0, count), on
    /// any threads: a large list of items that live on lets go of its references to them
    /// side by side rather than one cache miss after another.
    template <typename RunSlices>
    void clearInSlices(RunSlices &&runSlices)
    {
        if (!m_block)
            return;
        Entry *entries = m_block->entries();
        runSlices(size_t(m_block->size), [entries](size_t begin, size_t end) {
            for (size_t i = begin; i < end; ++i)
                entries[i].~Entry();
        });
        m_block->size = 0;
        release();
    }
    /// Makes every lookup from here on read only: a list builds its key index on first
    /// use, which must not happen on several threads at once.
    void prepareLookups() const
    {
        if (indexed())
            ensureIndex(size_t(size()));
    }
    /// Gives back unused capacity (the reader calls it once a list is complete).
    void squeeze()
    {
        if (size() < capacity())
            reallocate(size_t(size()));
    }

    const_iterator begin() const { return const_iterator(data()); }
    const_iterator end() const { return const_iterator(data() + size()); }
    std::span<const Entry> entries() const { return std::span<const Entry>(data(), size_t(size())); }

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
        if (a.size() != b.size())
            return false;
        // Ids are mostly ASCII and differ early: settle ASCII pairs here, and hand the
        // rest to the full comparison at the first pair that is not (characters outside
        // ASCII may fold onto ASCII ones, as the Kelvin sign onto k).
        const auto *x = reinterpret_cast<const char16_t *>(a.utf16());
        const auto *y = reinterpret_cast<const char16_t *>(b.utf16());
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (x[i] == y[i])
                continue;
            if (x[i] >= 128 || y[i] >= 128) {
                // From the start of the character: both share a high surrogate before it.
                const qsizetype from = i > 0 && QChar::isHighSurrogate(x[i - 1]) ? i - 1 : i;
                return QStringView(x + from, a.size() - from)
                           .compare(QStringView(y + from, a.size() - from), Qt::CaseInsensitive)
                    == 0;
            }
            if (asciiFolded(x[i]) != asciiFolded(y[i]))
                return false;
        }
        return true;
    }
    static char16_t asciiFolded(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

    bool indexed() const
    {
        return size_t(size()) > size_t(kIndexThreshold) && size_t(size()) <= kMaxIndexed;
    }

    // `hash`, when given, receives the key's hash whenever the index was searched.
    int indexOfKey(const QString &key, size_t *hash = nullptr) const
    {
        if (key.isEmpty())
            return -1;
        if (!indexed()) {
            const Entry *entries = data();
            for (int i = 0; i < size(); ++i) {
                const QString &k = entries[i].key;
                if (!k.isEmpty() && equalKeys(k, key))
                    return int(i);
            }
            return -1;
        }
        const size_t keyHash = caseInsensitiveHash(key);
        if (hash)
            *hash = keyHash;
        return indexOfHashedKey(key, keyHash);
    }

    // For a non-empty key of an indexed list.
    int indexOfHashedKey(const QString &key, size_t keyHash) const
    {
        ensureIndex(size_t(size()));
        const std::vector<quint32> &positions = index()->positions;
        const Entry *entries = data();
        const size_t mask = positions.size() - 1;
        for (size_t slot = keyHash & mask;; slot = (slot + 1) & mask) {
            const quint32 value = positions[slot];
            if (value == kEmpty)
                return -1;
            if (value != kRemoved && sameTag(value, keyHash) && equalKeys(entries[slotIndex(value)].key, key))
                return int(slotIndex(value));
        }
    }

    bool insertAt(int index, Pointer item, const QString &key)
    {
        size_t hash = 0;
        const bool hashed = !key.isEmpty() && indexed();
        if (!key.isEmpty() && indexOfKey(key, &hash) >= 0)
            return false;
        const bool atEnd = index == size();
        insertEntry(size_t(index), Entry{key, std::move(item)});
        if (this->index()) {
            if (!atEnd)
                resetIndex(); // positions moved
            else if (!key.isEmpty())
                placeInIndex(size_t(index), hashed ? hash : caseInsensitiveHash(key));
        }
        return true;
    }

    void eraseIndex(int index)
    {
        if (this->index()) {
            if (index == size() - 1 && !data()[index].key.isEmpty())
                markRemoved(size_t(index));
            else if (index != size() - 1)
                resetIndex();
        }
        eraseEntry(size_t(index));
    }

    void resetIndex() const
    {
        if (m_block) {
            delete m_block->index;
            m_block->index = nullptr;
        }
    }

    // Open addressing with linear probing over 32-bit slots: a few bytes per item, where a
    // node-based hash costs tens. Sized for `expected` items so that filling a reserved
    // list never rebuilds it.
    void ensureIndex(size_t expected) const
    {
        if (!m_block || m_block->index)
            return;
        size_t slotCount = 16;
        while (slotCount < std::max(expected, size_t(size())) * 2 + 2)
            slotCount *= 2;
        m_block->index = new Index;
        m_block->index->positions.assign(slotCount, kEmpty);
        const Entry *entries = data();
        for (size_t i = 0; i < size_t(size()); ++i) {
            if (!entries[i].key.isEmpty())
                placeInIndex(i, caseInsensitiveHash(entries[i].key));
        }
    }

    void placeInIndex(size_t index, size_t hash) const
    {
        std::vector<quint32> &positions = this->index()->positions;
        if ((this->index()->used + 1) * 2 > positions.size() || index > kMaxIndexed) {
            resetIndex(); // rebuilt larger on the next lookup, this entry included
            return;
        }
        const size_t mask = positions.size() - 1;
        size_t slot = hash & mask;
        while (positions[slot] != kEmpty)
            slot = (slot + 1) & mask;
        positions[slot] = slotValue(index, hash);
        ++this->index()->used;
    }

    void markRemoved(size_t index)
    {
        std::vector<quint32> &positions = this->index()->positions;
        const size_t mask = positions.size() - 1;
        for (size_t slot = caseInsensitiveHash(data()[index].key) & mask;; slot = (slot + 1) & mask) {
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

    // Entries live in one heap block behind a header with their count, capacity and the
    // key index, so a list costs one pointer in its owner and nothing more while empty
    // (most nodes have no children and no ends).
    struct Block {
        quint32 size;
        quint32 capacity;
        Index *index;
        Entry *entries() { return reinterpret_cast<Entry *>(this + 1); }
    };
    static_assert(sizeof(Block) % alignof(Entry) == 0);

    int size() const { return m_block ? int(m_block->size) : 0; }
    int capacity() const { return m_block ? int(m_block->capacity) : 0; }
    Entry *data() const { return m_block ? m_block->entries() : nullptr; }
    Index *index() const { return m_block ? m_block->index : nullptr; }

    static Block *allocate(size_t capacity)
    {
        void *memory = ::operator new(sizeof(Block) + capacity * sizeof(Entry));
        return new (memory) Block{0, quint32(capacity), nullptr};
    }

    // Moves the entries to a block of `capacity` (at least the count); the index stays.
    void reallocate(size_t capacity, std::vector<void *> *retired = nullptr)
    {
        if (capacity == 0) {
            release();
            return;
        }
        Block *block = allocate(capacity);
        if (m_block) {
            Entry *from = m_block->entries();
            Entry *to = block->entries();
            for (quint32 i = 0; i < m_block->size; ++i) {
                new (to + i) Entry(std::move(from[i]));
                from[i].~Entry();
            }
            block->size = m_block->size;
            block->index = m_block->index;
            if (retired)
                retired->push_back(m_block);
            else
                ::operator delete(m_block);
        }
        m_block = block;
    }

    void insertEntry(size_t position, Entry &&entry)
    {
        if (size() == capacity())
            reallocate(std::max<size_t>(4, size_t(capacity()) * 2));
        Entry *entries = m_block->entries();
        const size_t count = m_block->size;
        if (position == count) {
            new (entries + count) Entry(std::move(entry));
        } else {
            new (entries + count) Entry(std::move(entries[count - 1]));
            for (size_t i = count - 1; i > position; --i)
                entries[i] = std::move(entries[i - 1]);
            entries[position] = std::move(entry);
        }
        ++m_block->size;
    }

    void eraseEntry(size_t position)
    {
        Entry *entries = m_block->entries();
        const size_t count = m_block->size;
        for (size_t i = position; i + 1 < count; ++i)
            entries[i] = std::move(entries[i + 1]);
        entries[count - 1].~Entry();
        --m_block->size;
    }

    void copyFrom(const KeyedList &other)
    {
        if (other.size() == 0)
            return;
        m_block = allocate(size_t(other.size()));
        const Entry *from = other.data();
        for (int i = 0; i < other.size(); ++i) {
            new (m_block->entries() + i) Entry(from[i]);
            ++m_block->size;
        }
    }

    void release() noexcept
    {
        if (!m_block)
            return;
        Entry *entries = m_block->entries();
        for (quint32 i = 0; i < m_block->size; ++i)
            entries[i].~Entry();
        delete m_block->index;
        ::operator delete(m_block);
        m_block = nullptr;
    }

    Block *m_block = nullptr;
};

} // namespace model
