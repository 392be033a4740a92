#include "stringcache.h"

#include <cstring>

namespace documents {

namespace {

constexpr size_t kSlots = 4096;
constexpr qsizetype kLongest = 40; // longer values rarely repeat

size_t hashOf(QByteArrayView bytes)
{
    size_t hash = 14695981039346656037ull;
    for (const char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash ^ (hash >> 29);
}

} // namespace

StringCache::StringCache() : m_slots(kSlots) {}

QString StringCache::get(QByteArrayView utf8)
{
    if (utf8.isEmpty() || utf8.size() > kLongest)
        return QString::fromUtf8(utf8);
    Slot &slot = m_slots[hashOf(utf8) & (kSlots - 1)];
    if (slot.key.size() == utf8.size() && std::memcmp(slot.key.constData(), utf8.data(), size_t(utf8.size())) == 0)
        return slot.value;
    slot.key = QByteArray(utf8.data(), utf8.size());
    slot.value = QString::fromUtf8(utf8);
    return slot.value;
}

} // namespace documents
