#pragma once

#include "diagramcommand.h"

#include "model/idsource.h"

#include <QDateTime>

namespace editing {

/// Appends a new node as the last child of `parent` and registers it under its id. The
/// node keeps no position and no directions: the load passes do not run again.
class InsertNodeCommand : public DiagramCommand
{
public:
    InsertNodeCommand(model::DiagramState &state, model::CNode &parent, const QString &name, const QString &nodeType,
                      const QString &id, const QString &text);

    /// tick count, "-", date, "-", time; a suffix "-2", "-3", ... when the diagram already
    /// holds that id, so that a new node never shares one.
    static QString NewNodeId(model::IdSource &ids, const QDateTime &now, const model::ItemIndex &index);

    /// The node inserted; null until the command has run.
    model::CNode *insertedNode() const { return m_inserted; }

protected:
    bool apply() override;

private:
    model::CNode &m_parent;
    QString m_name;
    QString m_nodeType;
    QString m_id;
    model::CNode *m_inserted = nullptr;
};

} // namespace editing
