// Opening the shipped XMI stylesheets' output on a small fixture, for the conversion tests.
#pragma once

#include "analysis/loaddiagram.h"
#include "documents/diagramopener.h"
#include "model/idsource.h"

#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

// Runs a fixture through the whole open path with the real configuration folder and keeps both
// results together: the converted XML and the model loaded from it. open() calls PrepareDiagram,
// then ReadDiagramDocument, then LoadDiagram, the last two filling the same state. Tests then
// query the XML by XPath or the model by id through the returned Opened.
QT_BEGIN_NAMESPACE
// Readable failure messages.
inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }
// GoogleTest finds PrintTo by argument-dependent lookup, so the overloads must stand in the
// namespace of Qt's own types.
inline void PrintTo(const QStringList &list, std::ostream *out) { *out << '[' << list.join(QStringLiteral(" | ")).toStdString() << ']'; }
QT_END_NAMESPACE

namespace xmitest {

using namespace documents;

struct Opened {
    PreparedDiagram prepared;
    model::DiagramState state;
    // Stays null when the conversion fails.
    model::CNode *root = nullptr;

    XmlNode element(const QString &id) const
    {
        // The id is turned into an XPath literal first, so quotes in it cannot break the
        // expression.
        return prepared.document.documentElement().selectSingleNode(QStringLiteral("//node[@id=%1]").arg(xpathStringLiteral(id)));
    }
    QStringList values(const QString &xpath) const
    {
        QStringList result;
        // Elements give their text and other nodes, such as attributes, their value, so one call
        // serves both kinds of path.
        for (const XmlNode &node : prepared.document.documentElement().selectNodes(xpath))
            result << (node.isElement() ? node.text() : node.value());
        return result;
    }
    model::CNode *node(const QString &id) const
    {
        // The index also holds connection ends, for which the cast gives null.
        return dynamic_cast<model::CNode *>(state.nodeIndex.find(id));
    }
    /// What the connections list shows for a node: the far end's name for an exit to an end.
    QStringList connectionNames(const QString &id) const
    {
        QStringList names;
        const auto n = node(id);
        // A marker instead of an empty list, so that an unknown id is not mistaken for a node
        // without connections.
        if (!n)
            return {QStringLiteral("<no node %1>").arg(id)};
        for (const auto &connection : n->connections()) {
            const auto target = state.nodeIndex.find(connection->target);
            const auto *end = dynamic_cast<const model::CConnectionEnd *>(target);
            // A target that is no connection end, or is not found, falls back to the connection's
            // own name.
            names << (end ? end->nameFromFarEnd(state.nodeIndex) : connection->name);
        }
        return names;
    }
};

inline std::unique_ptr<Opened> open(const char *fixture, bool relationshipNodes)
{
    auto opened = std::make_unique<Opened>();
    OpenOptions options;
    options.configDir = QStringLiteral(TALVORA_CONFIG_DIR);
    options.representRelationshipsAsNodes = relationshipNodes;
    opened->prepared = PrepareDiagram(QStringLiteral(TALVORA_CONVERSION_FIXTURES "/") + QLatin1String(fixture), options);
    EXPECT_EQ(opened->prepared.status, OpenStatus::Ok) << opened->prepared.error.text().toStdString();
    // The failure above is not fatal, so the caller still gets an object, with an empty state and
    // a null root; test root before using it.
    if (opened->prepared.status != OpenStatus::Ok)
        return opened;
    // Must run before LoadDiagram, which works on what is read here.
    const DiagramDocument read = ReadDiagramDocument(opened->prepared.document, opened->prepared.diagramKind,
                                                    opened->state, model::IdSource::system());
    analysis::LoadDiagram(read, opened->state, model::IdSource::system());
    opened->root = read.root;
    return opened;
}

inline QStringList attributeDescriptions(const model::CNode &node)
{
    QStringList result;
    for (const model::CAttribute &attribute : node.attributes())
        result << attribute.description();
    return result;
}

// Every id written is unique and every connection, end and direct link leads to one of them.
inline void expectConsistentIds(const Opened &opened)
{
    // All ids are gathered before any reference is checked, since a reference may stand ahead of
    // its target.
    QSet<QString> ids;
    for (const XmlNode &item : opened.prepared.document.documentElement().selectNodes(QStringLiteral("//node | //connectionEnd"))) {
        const QString id = item.attribute("id");
        EXPECT_FALSE(id.isEmpty());
        EXPECT_FALSE(ids.contains(id)) << "duplicate id " << id.toStdString();
        ids.insert(id);
    }
    for (const QString &href : opened.values(QStringLiteral("//connection/@href | //connectionEnd/@href | //direct/@href")))
        EXPECT_TRUE(ids.contains(href)) << "dangling reference " << href.toStdString();
}

} // namespace xmitest
