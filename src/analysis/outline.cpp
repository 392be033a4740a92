#include "analysis/outline.h"

#include <vector>

namespace analysis {

using model::CConnectionEnd;
using model::CNode;

namespace {

class ContentsBuilder
{
public:
    ContentsBuilder(Outline &outline, const model::ItemIndex &index, const QString &parentLabel)
        : m_outline(outline), m_index(index), m_parentLabel(parentLabel)
    {
    }

    void build(const CNode &root)
    {
        reserve(root);
        // An explicit stack rather than recursion: each entry either writes a node's
        // block up to its children or closes the block after them.
        struct Step {
            const CNode *node;
            bool closing;
        };
        std::vector<Step> steps{{&root, false}};
        while (!steps.empty()) {
            const Step step = steps.back();
            steps.pop_back();
            if (step.closing) {
                line(QString()); // after the children
                line(QString());
                continue;
            }
            writeHead(*step.node);
            const auto &children = step.node->childNodes().entries();
            if (children.empty()) {
                line(QString());
                continue;
            }
            line(QString());
            line(QString());
            steps.push_back({step.node, true});
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                steps.push_back({it->item, false});
        }
    }

private:
    // Sizes the text and the line maps once, from a walk that reads only names and counts:
    // growing them bit by bit as a large diagram is written costs time, and the text's
    // steps cost memory besides. Attribute lines are counted at a typical length.
    void reserve(const CNode &root)
    {
        constexpr qsizetype kAttributeLine = 48;
        constexpr qsizetype kBlankLines = 8; // the line ends around a block
        qsizetype nodes = 0;
        qsizetype links = 0;
        qsizetype characters = 0;
        std::vector<const CNode *> pending{&root};
        while (!pending.empty()) {
            const CNode *node = pending.back();
            pending.pop_back();
            ++nodes;
            characters += node->nodeName().size() + node->nodeType().size() + 6 + kBlankLines;
            if (const CNode *parent = node->parent()) {
                ++links;
                characters += m_parentLabel.size() + parent->name().size() + 4;
            }
            characters += qsizetype(node->attributes().size()) * kAttributeLine;
            for (const auto &connection : node->connections()) {
                ++links;
                characters += connection->name.size() + 2;
            }
            for (const auto &child : node->childNodes().entries())
                pending.push_back(child.item);
        }
        m_outline.text.reserve(characters);
        m_outline.nodeLines.reserve(nodes);
        m_outline.lineNodes.reserve(size_t(nodes));
        m_outline.linkLines.reserve(size_t(links));
    }

    // Appends one line made of `parts`, each added in place: no string of its own for
    // each line of a large diagram.
    template <typename... Parts>
    int line(const Parts &...parts)
    {
        (m_outline.text.append(parts), ...);
        m_outline.text.append(QLatin1String("\r\n"));
        return ++m_outline.contentsLineCount;
    }

    void writeHead(const CNode &node)
    {
        // The node's display name in brackets.
        const int heading = line(u'[', node.nodeName(), QLatin1String(": "), node.nodeType(), u']');
        if (!m_outline.nodeLines.contains(node.id()))
            m_outline.nodeLines.insert(node.id(), heading);
        m_outline.lineNodes.add(heading, node.id());

        if (const CNode *parent = node.parent())
            m_outline.linkLines.add(line(m_parentLabel, QLatin1String(": "), parent->name()), parent->id());

        for (const auto &attribute : node.attributes())
            line(attribute.description());

        for (const auto &connection : node.connections()) {
            m_outline.linkLines.add(line(connectionLine(node, *connection)), connection->target);
        }
    }

    QString connectionLine(const CNode &node, const model::CConnection &connection) const
    {
        const auto target = connection.targetItem(m_index);
        if (!target || !target->isConnectionEnd())
            return connection.name;
        const auto &end = static_cast<const CConnectionEnd &>(*target);
        // A connection to one of the listed node's own ends names itself; any other end
        // is described from its opposite end.
        if (end.parent() == &node)
            return connection.name;
        const auto opposite = m_index.find(end.other);
        return opposite ? opposite->name() : QString();
    }

    Outline &m_outline;
    const model::ItemIndex &m_index;
    const QString &m_parentLabel;
};

// Only spaces, as the view trims its text; line ends stay.
void trimSpaces(QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    qsizetype begin = 0;
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    if (begin > 0 || end < text.size())
        text = text.mid(begin, end - begin);
}

} // namespace

Outline BuildContents(const CNode &root, const model::ItemIndex &nodeIndex, const QString &parentLabel)
{
    Outline outline;
    ContentsBuilder(outline, nodeIndex, parentLabel).build(root);
    trimSpaces(outline.text);
    return outline;
}

} // namespace analysis
