#pragma once

#include "model/cnode.h"
#include "model/idsource.h"

#include <QSet>

namespace analysis {

/// The (type, target) pairs of a node's connections, so that a pass can tell in constant
/// time whether a link it is about to add exists already (a saved diagram carries the
/// links an earlier load added).
class ExistingLinks
{
public:
    explicit ExistingLinks(const model::CNode &node);
    bool contains(const QString &connectionType, const QString &target) const;
    void insert(const QString &connectionType, const QString &target);

private:
    // Types and targets are shared strings: a pair of them is a key without building text.
    QSet<std::pair<QString, QString>> m_links;
};

/// True when `node` has a connection of this type to this target (target compared as an id).
bool HasLink(const model::CNode &node, const QString &connectionType, const QString &target);

/// Adds a connection from `from` to `to` with its exit. A link whose id is already taken on
/// `from` is not added; returns whether it was. A `derived` link is made again at every open
/// and never saved.
bool AddLink(model::CNode &from, const QString &id, const model::CNode &to, const QString &connectionType,
             const QString &name = QString(), bool derived = false);

/// `prefix`, "-" and the decimal number, built in one allocation.
QString NumberedId(const QString &prefix, quint32 number);

/// `prefix`, "-", the number, "-" and the fraction written as model::fractionText writes it
/// (".25"), built in one allocation: the id of a link from an object to a message.
QString NumberedFractionId(const QString &prefix, quint32 number, double fraction);

} // namespace analysis
