/*
 * Keeps a growable list behind a single pointer that stays null while nothing is stored or
 * reserved. Items are added through emplace_back, and every change of capacity to a nonzero size
 * goes through reallocate, while release destroys the items and frees the block. Copy assignment
 * builds a new list aside and swaps it in; moves pass the pointer on. Whatever reallocates or
 * releases invalidates pointers, references and iterators to the items.
 */
#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <new>
#include <utility>
#include <vector>

namespace model {

/// A vector of the common std::vector operations that costs one pointer where it is held:
/// count and capacity sit in front of the items in their one heap block, and an empty
/// vector has no block. The model holds many short lists (attributes, parameters), most of
/// them empty or of one or two items.
template <typename T>
class CompactVector
{
public:
    using value_type = T;
    using size_type = size_t;
    using reference = T &;
    using const_reference = const T &;
    using iterator = T *;
    using const_iterator = const T *;

    CompactVector() = default;
    CompactVector(std::initializer_list<T> items)
    {
        reserve(items.size());
        for (const T &item : items)
            push_back(item);
    }
    CompactVector(const CompactVector &other)
    {
        reserve(other.size());
        for (const T &item : other)
            push_back(item);
    }
    CompactVector(CompactVector &&other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}
    CompactVector &operator=(const CompactVector &other)
    {
        // The copy is complete before the swap, so a copy that throws leaves this list as it was.
        // The old block leaves with `copy` and is freed by its destructor.
        if (this != &other) {
            CompactVector copy(other);
            std::swap(m_block, copy.m_block);
        }
        return *this;
    }
    CompactVector &operator=(CompactVector &&other) noexcept
    {
        if (this != &other) {
            release();
            m_block = std::exchange(other.m_block, nullptr);
        }
        return *this;
    }
    // Taken by value, so the items can be moved out of the parameter whether the caller copied or
    // moved its vector in.
    CompactVector &operator=(std::vector<T> items)
    {
        CompactVector result;
        result.reserve(items.size());
        for (T &item : items)
            result.push_back(std::move(item));
        std::swap(m_block, result.m_block);
        return *this;
    }
    ~CompactVector() { release(); }

    size_t size() const { return m_block ? m_block->size : 0; }
    size_t capacity() const { return m_block ? m_block->capacity : 0; }
    // Tests the count, not the block: after pop_back removes the last item, the block remains with
    // size 0.
    bool empty() const { return size() == 0; }

    T *data() { return m_block ? m_block->items() : nullptr; }
    const T *data() const { return m_block ? m_block->items() : nullptr; }
    iterator begin() { return data(); }
    iterator end() { return data() + size(); }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size(); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    // Unchecked, like front() and back(): i must be below size(), and an empty list may have no
    // block to index at all.
    T &operator[](size_t i) { return data()[i]; }
    const T &operator[](size_t i) const { return data()[i]; }
    T &front() { return data()[0]; }
    const T &front() const { return data()[0]; }
    T &back() { return data()[size() - 1]; }
    const T &back() const { return data()[size() - 1]; }

    void reserve(size_t n)
    {
        if (n > capacity())
            reallocate(n);
    }
    void shrink_to_fit()
    {
        if (size() < capacity())
            reallocate(size());
    }
    // Gives the memory back as well, so capacity() is 0 afterwards, unlike std::vector.
    void clear() { release(); }

    void push_back(const T &item) { emplace_back(item); }
    void push_back(T &&item) { emplace_back(std::move(item)); }
    template <typename... Args>
    T &emplace_back(Args &&...args)
    {
        if (size() == capacity()) {
            // Built before growing: the arguments may refer to an item of this vector.
            T item(std::forward<Args>(args)...);
            // Capacity goes 0, 1, 2, 4, 8; the max is what gets a list without a block started.
            reallocate(std::max<size_t>(1, capacity() * 2));
            new (end()) T(std::move(item));
        } else {
            new (end()) T(std::forward<Args>(args)...);
        }
        // Counted only after the constructor has returned, so one that throws leaves no unbuilt
        // item for release() to destroy.
        ++m_block->size;
        return back();
    }
    // The list must not be empty. The capacity is kept for the next item.
    void pop_back()
    {
        back().~T();
        --m_block->size;
    }

private:
    struct Block {
        quint32 size;
        quint32 capacity;
        T *items() { return reinterpret_cast<T *>(this + 1); }
    };
    // The header is two quint32, 8 bytes, so a T that needs 16-byte alignment is refused here.
    static_assert(sizeof(Block) % alignof(T) == 0, "items must be aligned right after the header");

    // Moves the items into a new block of exactly this capacity, which must be at least size().
    // Zero frees the block, which is how shrink_to_fit empties a list that only has reserved room.
    void reallocate(size_t capacity)
    {
        if (capacity == 0) {
            release();
            return;
        }
        // One allocation for header and items: four 8-byte items take 8 + 32 = 40 bytes.
        void *memory = ::operator new(sizeof(Block) + capacity * sizeof(T));
        Block *block = new (memory) Block{0, quint32(capacity)};
        if (m_block) {
            T *from = m_block->items();
            T *to = block->items();
            for (quint32 i = 0; i < m_block->size; ++i) {
                new (to + i) T(std::move(from[i]));
                from[i].~T();
            }
            block->size = m_block->size;
            ::operator delete(m_block);
        }
        m_block = block;
    }

    void release() noexcept
    {
        if (!m_block)
            return;
        T *items = m_block->items();
        for (quint32 i = 0; i < m_block->size; ++i)
            items[i].~T();
        ::operator delete(m_block);
        m_block = nullptr;
    }

    Block *m_block = nullptr;
};

} // namespace model
