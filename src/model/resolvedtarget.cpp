#include "resolvedtarget.h"

namespace model {

namespace {

constexpr quintptr kEndBit = 1;
static_assert(alignof(CDiagramItem) > kEndBit);

} // namespace

ResolvedTarget::Found ResolvedTarget::find(const ItemIndex &index, const QString &id) const
{
    // An item found holds until the index loses an entry; a miss until it gains one. The
    // same text most often is the same string: compare where it lies before its letters.
    const bool sameString = m_id.constData() == id.constData() && m_id.size() == id.size();
    if ((m_found ? index.lostVersion() : index.gainedVersion()) != m_stamp || !(sameString || m_id == id)) {
        CDiagramItem *item = index.find(id);
        m_found = reinterpret_cast<quintptr>(item) | (item && item->isConnectionEnd() ? kEndBit : 0);
        m_stamp = item ? index.lostVersion() : index.gainedVersion();
        if (!sameString)
            m_id = id;
    }
    return Found{reinterpret_cast<CDiagramItem *>(m_found & ~kEndBit), (m_found & kEndBit) != 0};
}

} // namespace model
