/*
 * Converts short ASCII values to QString through a hashed table of slots, so that repeated values
 * share one buffer. Empty, long or non-ASCII input skips the table and is converted afresh.
 */
#include "stringcache.h"

namespace documents {

namespace {

constexpr size_t kSlots = 4096;
constexpr qsizetype kLongest = 40; // longer values rarely repeat

bool sameText(const QString &text, QByteArrayView ascii)
{
    if (text.size() != ascii.size())
        return false;
    const QChar *chars = text.constData();
    for (qsizetype i = 0; i < ascii.size(); ++i) {
        if (chars[i].unicode() != char16_t(ascii[i]))
            return false;
    }
    return true;
}

} // namespace

StringCache::StringCache() : m_slots(kSlots) {}

QString StringCache::get(QByteArrayView utf8)
{
    if (utf8.isEmpty() || utf8.size() > kLongest)
        return QString::fromUtf8(utf8);
    size_t hash = 14695981039346656037ull;
    unsigned char high = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        high |= byte;
        hash = (hash ^ byte) * 1099511628211ull;
    }
    if (high >= 0x80)
        return QString::fromUtf8(utf8);
    hash |= 1; // 0 marks an empty slot
    // Bit 0 of the hash is now set, so upper bits are mixed in to reach the even slots too. The
    // mask needs kSlots to be a power of two.
    Slot &slot = m_slots[(hash ^ (hash >> 29)) & (kSlots - 1)];
    if (slot.hash == hash && sameText(slot.value, utf8))
        return slot.value;
    QString text = QString::fromLatin1(utf8);
    if (slot.pending == hash) {
        slot.hash = hash;
        slot.value = text;
    } else {
        slot.pending = hash;
    }
    return text;
}

} // namespace documents
