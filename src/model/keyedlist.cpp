#include "keyedlist.h"

#include <atomic>

namespace model {

QString foldKey(const QString &key)
{
    for (const QChar c : key) {
        if (c.unicode() >= 0x80 || (c >= u'A' && c <= u'Z'))
            return key.toCaseFolded();
    }
    return key;
}

bool sameKey(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return a.compare(b, Qt::CaseInsensitive) == 0;
    // Ids are mostly ASCII and differ early: settle ASCII pairs here, and hand the rest to
    // the full comparison from the first pair that is not (characters outside ASCII may
    // fold onto ASCII ones, as the Kelvin sign onto k).
    const char16_t *x = a.utf16();
    const char16_t *y = b.utf16();
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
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
        if (lower(x[i]) != lower(y[i]))
            return false;
    }
    return true;
}

size_t foldedHash(QStringView key) noexcept
{
    // FNV-1a over the folded code points, then mixed so that the low bits spread well.
    size_t hash = 14695981039346656037ull;
    const char16_t *units = key.utf16();
    const qsizetype size = key.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t c = units[i];
        if (c < 0x80) {
            c |= char32_t(c - u'A' < 26u) << 5; // ASCII letters to lower case
        } else {
            if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(units[i + 1]))
                c = QChar::surrogateToUcs4(char16_t(c), units[++i]);
            c = QChar::toCaseFolded(c);
        }
        hash = (hash ^ c) * 1099511628211ull;
    }
    hash ^= hash >> 29;
    hash *= 0xbf58476d1ce4e5b9ull;
    return hash ^ (hash >> 32);
}

quint64 nextListVersion() noexcept
{
    static std::atomic<quint64> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace model
