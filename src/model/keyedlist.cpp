#include "keyedlist.h"

namespace model {

QString foldKey(const QString &key)
{
    for (const QChar c : key) {
        if (c.unicode() >= 0x80 || (c >= u'A' && c <= u'Z'))
            return key.toCaseFolded();
    }
    return key;
}

size_t caseInsensitiveHash(QStringView text) noexcept
{
    // FNV-1a over the folded code points, then mixed so that the low bits spread well.
    size_t hash = 14695981039346656037ull;
    const char16_t *units = text.utf16();
    const qsizetype size = text.size();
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

} // namespace model
