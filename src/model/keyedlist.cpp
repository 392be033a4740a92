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

bool sameKey(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

} // namespace model
