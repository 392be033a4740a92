#pragma once

#include "model/cnode.h"

#include <QHash>
#include <QString>

#include <algorithm>
#include <vector>

namespace analysis {

/// Ids filed by line number. Lines are filed in increasing order as the text is written,
/// so the map is two plain arrays searched by halving: no hashing, nothing rebuilt.
class LineMap
{
public:
    /// Files `id` at `line`, which must come after every line filed so far.
    void add(int line, const QString &id)
    {
        m_lines.push_back(line);
        m_ids.push_back(id);
    }
    /// The id filed at `line`, or null.
    const QString *find(int line) const
    {
        const auto it = std::lower_bound(m_lines.begin(), m_lines.end(), line);
        return it != m_lines.end() && *it == line ? &m_ids[size_t(it - m_lines.begin())] : nullptr;
    }
    bool contains(int line) const { return find(line) != nullptr; }
    /// The id filed at `line`, or an empty string.
    QString value(int line) const
    {
        const QString *id = find(line);
        return id ? *id : QString();
    }
    void reserve(size_t count)
    {
        m_lines.reserve(count);
        m_ids.reserve(count);
    }

private:
    std::vector<int> m_lines;
    std::vector<QString> m_ids;
};

/// The text view's contents: the whole diagram as a table of contents, one block per node
/// (heading, parent line, attributes, connections, then the children's blocks), every line
/// ending in CR LF, with the line maps the view follows.
struct Outline {
    QString text;
    /// Heading line of each node written, by id (the first heading of an id wins).
    QHash<QString, int> nodeLines;
    /// Node id of each heading line.
    LineMap lineNodes;
    /// For each "Parent" line the parent's id, for each connection line its target id.
    LineMap linkLines;
    /// Number of the last line written; −1 when nothing was written.
    int contentsLineCount = -1;
};

/// Builds the contents of `root`'s subtree. `parentLabel` is the translated word for
/// "Parent"; `nodeIndex` resolves connection targets. The text has leading and trailing
/// spaces removed, as the view shows it.
Outline BuildContents(const model::CNode &root, const model::ItemIndex &nodeIndex,
                      const QString &parentLabel = QStringLiteral("Parent"));

} // namespace analysis
