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

} // namespace model
