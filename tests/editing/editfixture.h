/*
 * Gives the editing tests a small UML diagram and a struct that opens it the way the window does.
 * Opening parses the text, reads it into the state and then names and links the nodes. Two
 * snapshots, the bytes of a save and a list of what is shown, let a test compare the diagram
 * before and after an edit.
 */
#pragma once

#include "analysis/loaddiagram.h"
#include "documents/diagramdocument.h"
#include "documents/diagramwriter.h"
#include "documents/fixedidsource.h"

#include <QByteArray>
#include <QStringList>

#include <gtest/gtest.h>

// A small diagram: a package of classes with an association node, dependencies both ways,
// an actor and a bookmark.
inline const char *const kShop = R"(<diagram type="uml" languageVersion="1000">
<node id="m" name="Shop" type="Model">
 <node id="p" name="Sales" type="Package">
  <node id="customer" name="Customer" type="Class">
   <note>Buys things</note>
   <attribute name="name" type="Attribute" value="String" visibility="private"/>
   <connection href="order" relationship="Dependency"/>
   <connection href="places-customer" relationship="Association"/>
  </node>
  <node id="order" name="Order" type="Class">
   <connection href="customer" relationship="Dependency"/>
   <connection href="places-order" relationship="Association"/>
   <connection href="line" relationship="Association"/>
  </node>
  <node id="line" name="Line" type="Class">
   <connection href="order" relationship="Association"/>
  </node>
  <node id="places" type="Association">
   <connectionEnd id="places-customer" href="customer" multiplicity="1" navigable="True"/>
   <connectionEnd id="places-order" href="order" multiplicity="0..*" navigable="True"/>
  </node>
 </node>
 <node id="clerk" name="Clerk" type="Actor"/>
</node>
<bookmarks><bookmark name="Order: Class" target="order"/></bookmarks>
</diagram>)";

// A diagram read and named as the window opens it, and what a save would write of it.
struct OpenedDiagram {
    model::DiagramState state;
    std::vector<documents::BookmarkEntry> bookmarks;

    // The steps depend on each other: reading fills the state from the parsed text, loading works
    // on what was read and returns the bookmarks, and only then is there a root to make current.
    explicit OpenedDiagram(const QByteArray &text = kShop)
    {
        FixedIdSource ids;
        QString error;
        const auto document = documents::XmlDocument::loadXML(text, &error);
        // An EXPECT because ASSERT returns from the function, which GoogleTest does not allow in a
        // constructor.
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        const documents::DiagramDocument read = documents::ReadDiagramDocument(document, model::UmlDiagram, state, ids);
        bookmarks = analysis::LoadDiagram(read, state, ids);
        state.currentNode = state.rootNode;
    }

    // The arguments besides the state and the bookmarks are constant, so two results differ only
    // if the diagram does.
    QByteArray saved() const
    {
        return documents::BuildDiagramDocument(state, bookmarks, nullptr, 0, false).toByteArray();
    }

    // The id must exist in the diagram: a missing one is reported by name, but the pointer is
    // dereferenced all the same. The node can be changed even though the method is const.
    model::CNode &node(const QString &id) const
    {
        model::CNode *found = state.nodeById(id);
        EXPECT_NE(found, nullptr) << id.toStdString();
        return *found;
    }

    // What the window shows of every registered node: its display name, its children and
    // the names of its exits, and what the index holds.
    QStringList shown() const
    {
        QStringList lines;
        // Lines follow the registry's own order, so a node registered again in another place
        // counts as a difference. An exit reads like "[Dependency Order > order]".
        for (const model::CNode *node : state.nodeRegistry) {
            QString line = node->id() + u' ' + node->displayName() + QStringLiteral(" children");
            for (const model::CNode *child : node->childNodes())
                line += u' ' + child->id();
            line += QStringLiteral(" exits");
            for (const model::CExit *exit : node->exits())
                line += QStringLiteral(" [") + exit->name() + QStringLiteral(" > ") + exit->target() + u']';
            lines << line;
        }
        QStringList indexed;
        // The index holds connection ends as well as nodes, so an end that was lost or left over
        // shows here.
        for (const model::CDiagramItem *item : state.nodeIndex)
            indexed << item->id();
        lines << QStringLiteral("index ") + indexed.join(u' ');
        return lines;
    }
};
