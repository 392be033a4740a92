/*
 * Checks what is in place once a diagram document has been opened: the root node, the bookmarks,
 * the index and the ownership of nodes. Load runs the steps in their required order, parsing the
 * XML, reading it into the state and then running LoadDiagram on that same state, and keeps the
 * results for the tests to look at. The later tests deal with repeated ids, where nodes are
 * dropped and no remaining list or link may still refer to them.
 */
#include "analysis/loaddiagram.h"
#include "analysis/outline.h"

#include "testtree.h"

#include <gtest/gtest.h>

#include <QFile>

#include <map>
#include <set>

using namespace analysistest;

namespace {

// A document read and loaded as the open path does, with the menu entries that came out.
struct Load {
    // Must live as long as the tests use root, which points to a node that this state owns.
    model::DiagramState state;
    /// Captions of the visible Bookmarks menu entries, by position.
    std::map<int, QString> menu;
    // Counts hidden entries too, which the map above leaves out.
    size_t menuSize = 0;
    // One id source is shared by reading and loading, so ids handed out in the second step
    // continue from the first.
    CountingIds ids;
    model::CNode *root = nullptr;
    explicit Load(const QByteArray &xml, int family = model::UmlDiagram)
    {
        documents::FileError error;
        const auto document = documents::XmlDocument::loadXML(xml, &error);
        // A fatal assertion returns from the function and cannot be used in a constructor, so a
        // failed parse is reported here and the steps below still run.
        EXPECT_FALSE(document.isNull()) << error.text().toStdString();
        const documents::DiagramDocument read = documents::ReadDiagramDocument(document, family, state, ids);
        const std::vector<documents::BookmarkEntry> entries = analysis::LoadDiagram(read, state, ids);
        menuSize = entries.size();
        for (size_t i = 0; i < entries.size(); ++i) {
            // Hidden entries are skipped but the position still advances, so the map's keys remain
            // positions in the full list.
            if (entries[i].visible)
                menu[int(i)] = entries[i].caption;
        }
        root = read.root;
        EXPECT_EQ(state.rootNode, root);
        EXPECT_EQ(state.rootID, root->id());
        EXPECT_EQ(state.diagramKind, family);
    }
};

TEST(LoadDiagram, RecognitionRootRenamedOnlyOutsideUmlAndBelowVersion1000)
{
    struct Case {
        QByteArray versionAttribute;
        int family;
        QString type;
    };
    // The rename needs both conditions: a family other than UML and a version below 1000. A
    // missing version or one that is not a number counts as below, and 1000 itself does not. The
    // new type is split at its capitals and gets " Diagram" appended: "BoxAndPointer" becomes "Box
    // And Pointer Diagram".
    const Case cases[] = {
        {"languageVersion=\"999\"", model::UmlDiagram, "BoxAndPointer"},
        {"", model::UmlDiagram, "BoxAndPointer"},
        {"languageVersion=\"1000\"", model::BoxAndPointerDiagram, "BoxAndPointer"},
        {"languageVersion=\"1200\"", model::OtherDiagram, "BoxAndPointer"},
        {"languageVersion=\"999\"", model::BoxAndPointerDiagram, "Box And Pointer Diagram"},
        {"", model::OtherDiagram, "Box And Pointer Diagram"},
        {"languageVersion=\"abc\"", model::OtherDiagram, "Box And Pointer Diagram"},
    };
    for (const Case &c : cases) {
        Load load("<diagram " + c.versionAttribute + "><node id=\"r\" type=\"BoxAndPointer\"/></diagram>", c.family);
        EXPECT_EQ(load.root->nodeType(), c.type) << c.versionAttribute.toStdString() << " family " << c.family;
    }
    // A type that already contains a blank is still split at the capital, which leaves three
    // blanks between the words.
    Load spaced("<diagram><node id=\"r\" type=\"Box And\"/></diagram>", model::OtherDiagram);
    EXPECT_EQ(spaced.root->nodeType(), "Box   And Diagram");
    Load useCase("<diagram><node id=\"r\" type=\"UseCase\"/></diagram>", model::OtherDiagram);
    EXPECT_EQ(useCase.root->nodeType(), "Use Case Diagram");
    EXPECT_TRUE(useCase.root->isGraphical());
}

TEST(LoadDiagram, BookmarksFillTheMenuAndTheDictionaryByPosition)
{
    Load load("<diagram><node id=\"r\" name=\"R\" type=\"Model\"><node id=\"a\" name=\"A\" type=\"Class\"/></node>"
              "<bookmarks><bookmark name=\"A: Class\" target=\"a\"/><bookmark target=\"r\"/>"
              "<bookmark name=\"Gone\"/></bookmarks><bookmarks><bookmark name=\"ignored\" target=\"x\"/></bookmarks>"
              "</diagram>");
    // The number in a caption is the position plus one. A bookmark without a name or without a
    // target still appears as long as it has the other.
    const std::map<int, QString> captions{{0, "&1 A: Class"}, {1, "&2 "}, {2, "&3 Gone"}};
    EXPECT_EQ(load.menu, captions);
    const QMap<QString, QString> bookmarks{{"0", "a"}, {"1", "r"}, {"2", ""}};
    // The keys are positions counted from 0, as text, so key "0" belongs to the caption with &1. A
    // missing target is stored as an empty string and not left out.
    EXPECT_EQ(load.state.bookmarks, bookmarks);

    // A saved placeholder (no name, no target) keeps its position and stays hidden.
    Load placeholder("<diagram><node id=\"r\" type=\"Model\"/><bookmarks><bookmark name=\"\" target=\"\"/>"
                     "<bookmark name=\"R: Model\" target=\"r\"/></bookmarks></diagram>");
    // The second bookmark keeps &2 and is not moved up to the first place, so number and
    // dictionary key still agree with the saved position.
    EXPECT_EQ(placeholder.menu, (std::map<int, QString>{{1, "&2 R: Model"}}));
    EXPECT_EQ(placeholder.menuSize, 2u);
    EXPECT_EQ(placeholder.state.bookmarks, (QMap<QString, QString>{{"1", "r"}}));

    Load none("<diagram><node id=\"r\" type=\"Model\"/></diagram>");
    EXPECT_TRUE(none.menu.empty());
    EXPECT_TRUE(none.state.bookmarks.isEmpty());
}

TEST(LoadDiagram, DocumentWithoutNodeGivesAnEmptyRoot)
{
    // There is a bookmarks element but no node. Loading must still supply a root object, so that
    // code working on the tree does not have to deal with a null root.
    Load load("<diagram languageVersion=\"1000\"><bookmarks/></diagram>");
    ASSERT_TRUE(load.root);
    EXPECT_EQ(load.root->id(), "");
    EXPECT_EQ(load.root->nodeType(), "");
    EXPECT_TRUE(load.root->childNodes().isEmpty());
}

TEST(LoadDiagram, OnlyTheFirstNodeElementIsRead)
{
    Load load("<diagram><node id=\"a\" type=\"Class\"/><node id=\"b\" type=\"Class\"/></diagram>");
    EXPECT_EQ(load.root->id(), "a");
    EXPECT_FALSE(load.state.nodeIndex.contains("b"));
    // The node has no name in the file, so the text made of type and id shows that the naming pass
    // ran during loading.
    EXPECT_EQ(load.root->nodeName(), "Class a");
}

// An end is listed right behind the node that holds it, so the order of the ids is checked as well
// as their presence.
TEST(LoadDiagram, IndexHoldsEveryNodeAndEnd)
{
    Load load("<diagram><node id=\"m\" type=\"Model\"><node id=\"as\" type=\"Association\">"
              "<connectionEnd id=\"e1\" href=\"m\"/><connectionEnd id=\"e2\" href=\"m\"/></node></node></diagram>");
    QStringList ids;
    for (const auto &item : load.state.nodeIndex)
        ids << item->id();
    EXPECT_EQ(ids.join(u' '), "m as e1 e2");
}

} // namespace

namespace {

// Every node that the registry, the index or the tree refers to, and every parent of one,
// is a node the state owns: nothing points at a node already gone.
void expectEveryNodeOwned(const Load &load)
{
    // Compares addresses and not ids, because ids repeat in these files and an equal id would not
    // prove that it is the same node.
    std::set<const model::CDiagramItem *> owned;
    for (const auto &node : load.state.ownedNodes())
        owned.insert(node.get());
    // Looks only one step up and one step down from each node; nodes deeper in the tree are
    // covered through their own entries in the registry and the index.
    const auto check = [&](const model::CNode *node, const char *where) {
        EXPECT_TRUE(owned.count(node)) << where << " " << node->id().toStdString();
        if (node->parent()) {
            EXPECT_TRUE(owned.count(node->parent())) << "parent of " << node->id().toStdString();
        }
        for (const model::CNode *child : node->childNodes())
            EXPECT_TRUE(owned.count(child)) << "child of " << node->id().toStdString();
    };
    for (const model::CNode *node : load.state.nodeRegistry)
        check(node, "registered");
    for (const model::CDiagramItem *item : load.state.nodeIndex) {
        // The index also holds connection ends. They are not nodes, so the cast below would be
        // invalid for them.
        if (!item->isConnectionEnd())
            check(static_cast<const model::CNode *>(item), "indexed");
    }
    check(load.root, "root");
}

} // namespace

// Ids repeat regardless of letter case: "A" is dropped from the root's children with its
// child "c", and the "c" under "b" is the one the registry, the index and the tree know.
// Once a freed node was read here.
TEST(LoadDiagram, ANodeDroppedForARepeatedIdGoesWithItsSubtree)
{
    // The orphan "c" comes before the real one in the document. Had it claimed the id before its
    // parent "A" was dropped, the "c" under "b" would have been rejected as the repeat and then
    // neither would be left.
    Load load("<diagram languageVersion=\"1000\" type=\"uml\"><node id=\"r\" name=\"R\" type=\"Model\">"
              "<node id=\"a\" name=\"A\" type=\"Class\"/>"
              "<node id=\"A\" name=\"dup\" type=\"Class\"><node id=\"c\" name=\"orphan\" type=\"Class\"/></node>"
              "<node id=\"b\" name=\"B\" type=\"Class\"><node id=\"c\" name=\"C\" type=\"Class\"/></node>"
              "</node></diagram>");
    EXPECT_EQ(childIds(*load.root), "a b");
    const model::CNode *c = load.state.nodeRegistry.find(QStringLiteral("c"));
    ASSERT_TRUE(c);
    // Both candidates have the id "c", so only the name tells which one was kept.
    EXPECT_EQ(c->name(), "C");
    EXPECT_EQ(c->parent(), load.state.nodeById(QStringLiteral("b")));
    EXPECT_EQ(load.state.nodeById(QStringLiteral("c")), c);
    // Six node elements are in the file and four remain: r, a, b and the "c" under b. The owned
    // list must have the same size, which shows that the dropped pair is really released and not
    // merely unlinked.
    EXPECT_EQ(load.state.nodeRegistry.count(), 4);
    EXPECT_EQ(load.state.ownedNodes().size(), 4u);
    expectEveryNodeOwned(load);
}

// Files found by fuzzing the reader and the passes, each with repeated ids in several
// places (collaborations, message nodes, associations) and other damage.
TEST(LoadDiagram, FuzzedFilesWithRepeatedIdsLoadWithEveryNodeOwned)
{
    for (const char *name : {"repeated-ids-orphan-parent.osd", "repeated-ids-1.osd", "repeated-ids-2.osd",
                             "repeated-ids-min.osd"}) {
        // Adds the file name to each failure in this round, including those raised inside Load and
        // expectEveryNodeOwned, which do not know which file they work on.
        SCOPED_TRACE(name);
        // The macro has to expand to a string literal, since it is joined with "/" at compile
        // time.
        QFile file(QStringLiteral(TALVORA_ANALYSIS_FIXTURES "/") + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        Load load(file.readAll());
        ASSERT_TRUE(load.root);
        expectEveryNodeOwned(load);
        // Building the outline walks the loaded tree with the index, so it also exercises the
        // links between nodes after the ownership check.
        EXPECT_FALSE(analysis::BuildContents(*load.root, load.state.nodeIndex).text.isEmpty());
    }
}
