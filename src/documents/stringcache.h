#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

namespace documents {

/// Turns UTF-8 into QString, handing out one shared string for values that repeat (types,
/// kinds, visibilities), so a large document does not hold thousands of copies of each.
/// A small direct-mapped table: a value that meets another in its slot replaces it.
class StringCache
{
public:
    StringCache();
    QString get(QByteArrayView utf8);

private:
    struct Slot {
        QByteArray key;
        QString value;
    };
    std::vector<Slot> m_slots;
};

} // namespace documents
