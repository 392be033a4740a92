#pragma once

#include <QByteArrayView>
#include <QString>

#include <vector>

namespace documents {

/// Turns UTF-8 into QString, handing out one shared string for short ASCII values that
/// repeat (types, kinds, visibilities), so a large document does not hold thousands of
/// copies of each. A small direct-mapped table; a value is kept once it has been seen twice
/// in its slot, so values that never repeat cost next to nothing.
class StringCache
{
public:
    StringCache();
    QString get(QByteArrayView utf8);

private:
    struct Slot {
        size_t hash = 0;
        size_t pending = 0;
        QString value;
    };
    std::vector<Slot> m_slots;
};

} // namespace documents
