/*
 * Checks how a diagram held in memory becomes XML, how that XML reaches the disk, and that it
 * reads back the same. Small cases build nodes by hand and compare exact text; others load a
 * fixture through load(), change it, write it with SaveDiagram() into a temporary directory and
 * load the result again. One test ties the two ways out together: the bytes SaveDiagram() writes
 * must equal what BuildDiagramDocument() gives for the same arguments. Trees built by hand link
 * nodes by raw pointer, so makeNode() or a local vector has to own them for as long as the state
 * is used.
 */
#include "documents/diagramdump.h"
#include "documents/diagramreader.h"
#include "documents/diagramwriter.h"
#include "fixedidsource.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace documents;
using model::CNode;

namespace {

// The macro has to expand to a string literal, since it is joined with the slash at compile time.
QString fixture(const char *name)
{
    return QStringLiteral(TALVORA_DOCUMENTS_FIXTURES "/") + QString::fromUtf8(name);
}

// Gives the text of one node element. The element is hung under an empty root because
// toByteArray() writes a whole document, and the root's tags are then cut off again.
QByteArray elementText(const CNode &node, bool displayNames = false)
{
    QString error;
    XmlDocument document = XmlDocument::loadXML("<diagram></diagram>", &error);
    document.documentElement().appendChild(BuildNodeElement(document, node, displayNames));
    QByteArray text = document.toByteArray();
    // The opening tag is 9 characters, the closing tag with its newline 11. For
    // "<diagram><node/></diagram>\n", 27 characters, this takes 7 from position 9: "<node/>". It
    // holds only while the root has no attributes.
    return text.mid(9, text.size() - 9 - 11); // without <diagram> and </diagram>\n
}

// Nodes live for the rest of the test run, as a diagram's state keeps its nodes.
model::CNode *makeNode(const QString &id, const QString &type = QStringLiteral("Class"))
{
    // Growing the vector moves the owning pointers, not the nodes, so raw pointers handed out
    // earlier stay valid.
    static std::vector<std::unique_ptr<CNode>> kept;
    kept.push_back(std::make_unique<CNode>());
    CNode *n = kept.back().get();
    n->setId(id);
    // The name is the id in upper case ("c1" becomes "C1"), so expected texts can tell the two
    // attributes apart.
    n->setName(id.toUpper());
    n->setNodeType(type);
    return n;
}

// Enters a whole subtree, children before their parent, into both id lookups of the state. Adding
// a node to childNodes() is a separate step, so a test that relies on finding nodes by id has to
// call this too.
void registerTree(model::DiagramState &state, model::CNode *node)
{
    for (CNode *child : node->childNodes())
        registerTree(state, child);
    state.nodeRegistry.add(node, node->id());
    state.nodeIndex.add(node, node->id());
}

// Keeps the parsed XML beside the state read from it, because some checks look at elements such as
// the bookmarks directly.
struct Loaded {
    model::DiagramState state;
    XmlDocument document;
};

std::unique_ptr<Loaded> load(const QString &path)
{
    auto loaded = std::make_unique<Loaded>();
    QString error;
    loaded->document = XmlDocument::load(path, &error);
    // EXPECT and not ASSERT, because gtest's fatal checks need a function returning void. The
    // function therefore goes on after a failed load, and callers check rootNode where they depend
    // on it.
    EXPECT_FALSE(loaded->document.isNull()) << error.toStdString();
    const XmlNode root = loaded->document.documentElement();
    loaded->state.diagramKind = DiagramKindOfDocument(root);
    // The same tick and fraction on each load, so ids drawn from this source do not vary between
    // runs.
    FixedIdSource ids;
    // Only the first node element under the root is handed to the reader. Tests that need
    // bookmarks in the state insert them by hand.
    loaded->state.rootNode = ReadNodeTree(root.firstChildElement("node"), loaded->state, ids);
    return loaded;
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

TEST(DiagramWriter, NodeElementAttributesAndChildrenInOrder)
{
    const auto n = makeNode(QStringLiteral("c1"));
    n->isStartingPoint = true;
    n->setAnnotation(QStringLiteral("first\r\nsecond"));
    // Only x is set; the expected text still has y="0".
    n->location().setX(5);
    n->points().push_back({1, -2});
    model::CConnection connection;
    // This id does not turn up in the expected text: a connection is written with its target and
    // relationship alone.
    connection.id = QStringLiteral("c2-1.5");
    connection.target = QStringLiteral("c2");
    connection.connectionType = QStringLiteral("Dependency");
    connection.name = QStringLiteral("uses");
    n->AddConnection(std::move(connection));
    // Direction and aggregation are left unset to show that they are written as empty attributes
    // and not left out. The navigable flag is written "True" with a capital, unlike
    // isStartingPoint above.
    model::CConnectionEnd end;
    end.setId(QStringLiteral("e1"));
    end.target = QStringLiteral("c3");
    end.endType = QStringLiteral("Association");
    end.multiplicity = QStringLiteral("0..*");
    end.navigable = true;
    n->AdoptConnectionEnd(std::move(end));
    model::CAttribute operation;
    operation.name = QStringLiteral("f");
    operation.attributeType = QStringLiteral("Operation");
    operation.parameters.push_back({QStringLiteral("a"), QStringLiteral("in"), QStringLiteral("int")});
    n->attributes().push_back(operation);
    // The child is missing from the expected text on purpose: BuildNodeElement() writes the node
    // itself, and nesting the children is left to the building of the whole document.
    n->childNodes().add(makeNode(QStringLiteral("child")), QStringLiteral("child"));

    EXPECT_EQ(elementText(*n).toStdString(),
              "<node id=\"c1\" name=\"C1\" type=\"Class\" isStartingPoint=\"true\"><note>first<br/>second</note>"
              "<location x=\"5\" y=\"0\"/><polyline><point x=\"1\" y=\"-2\"/></polyline>"
              "<connection href=\"c2\" relationship=\"Dependency\"/>"
              "<connectionEnd id=\"e1\" href=\"c3\" relationship=\"Association\" direction=\"\" multiplicity=\"0..*\" "
              "aggregation=\"\" navigable=\"True\"/>"
              "<attribute name=\"f\" type=\"Operation\" value=\"\" visibility=\"\">"
              "<parameter name=\"a\" kind=\"in\" type=\"int\"/></attribute></node>");
    // With display names on, the name gains the type ("C1: Class") and a connection's relationship
    // shows its name, "uses", in place of its type, "Dependency".
    EXPECT_TRUE(elementText(*n, true).startsWith("<node id=\"c1\" name=\"C1: Class\" type=\"Class\" isStartingPoint=\"true\">"));
    EXPECT_TRUE(elementText(*n, true).contains("<connection href=\"c2\" relationship=\"uses\"/>"));
}

TEST(DiagramWriter, NotesAndLocations)
{
    // Each pair is an annotation and the element expected for it, null meaning no note at all. CR
    // LF becomes a br, except that one line end at the very end is dropped: "a\r\n\r\n" keeps one
    // br, and "\r\n" alone leaves an empty note. A line of blanks between two breaks needs
    // xml:space="preserve", since the loader drops text that is only whitespace without it.
    const std::pair<const char *, const char *> notes[] = {
        {"a\r\nb", "<note>a<br/>b</note>"},
        {"   ", nullptr},
        {"", nullptr},
        {" a ", "<note> a </note>"},
        {"a\r\n\r\nb", "<note>a<br/><br/>b</note>"},
        {"\r\n", "<note/>"},
        {"a\r\nb\r\n", "<note>a<br/>b</note>"},
        {"a\r\n\r\n", "<note>a<br/></note>"},
        {"a\r\n \r\nb", "<note xml:space=\"preserve\">a<br/> <br/>b</note>"},
        {"x < y & z", "<note>x &lt; y &amp; z</note>"},
    };
    for (const auto &[annotation, expected] : notes) {
        SCOPED_TRACE(annotation);
        CNode n;
        n.setAnnotation(QString::fromUtf8(annotation));
        const QByteArray text = elementText(n);
        if (expected)
            EXPECT_TRUE(text.contains(expected)) << text.toStdString();
        else
            EXPECT_FALSE(text.contains("<note")) << text.toStdString();
    }
    CNode unplaced;
    EXPECT_FALSE(elementText(unplaced).contains("<location"));
    // Once a coordinate has been set, even to 0, the node counts as placed, so a node at the
    // origin is told apart from one without a location.
    CNode origin;
    origin.location().setX(0);
    EXPECT_TRUE(elementText(origin).contains("<location x=\"0\" y=\"0\"/>"));
}

TEST(DiagramWriter, RootAttributesAndBookmarks)
{
    struct Case {
        int kind;
        std::vector<BookmarkEntry> menu;
        const char *expected;
    };
    // A bookmark's name is the menu text after the first space, so "&1 R: Model" gives "R: Model",
    // while "nospace" stays whole. Its target is the state's bookmark at the same position. In the
    // third case the entry with a false flag is written empty, which keeps the later ones in their
    // positions; in the second case the first entry is false and no bookmark is written, though
    // another follows.
    const Case cases[] = {
        {0, {}, "<diagram languageVersion=\"1000\" type=\"uml\"><node id=\"r\" name=\"R\" type=\"Model\"/><bookmarks/></diagram>\n"},
        {1, {{false, QString()}, {true, QStringLiteral("&2 R: Model")}},
         "<diagram languageVersion=\"1000\" type=\"BoxAndPointer\"><node id=\"r\" name=\"R\" type=\"Model\"/><bookmarks/></diagram>\n"},
        {2, {{true, QStringLiteral("&1 R: Model")}, {false, QStringLiteral("&2 old")}, {true, QStringLiteral("&3 Order: Class")}, {true, QStringLiteral("nospace")}},
         "<diagram languageVersion=\"1000\" type=\"Generic Diagram\"><node id=\"r\" name=\"R\" type=\"Model\"/><bookmarks>"
         "<bookmark name=\"R: Model\" target=\"r\"/><bookmark name=\"\" target=\"\"/>"
         "<bookmark name=\"Order: Class\" target=\"Order\"/><bookmark name=\"nospace\" target=\"\"/></bookmarks></diagram>\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        model::DiagramState state;
        state.diagramKind = c.kind;
        state.rootNode = makeNode(QStringLiteral("r"), QStringLiteral("Model"));
        // Bookmarks are keyed by menu position as text. Position 1 is filled with "stale" to show
        // that an entry that is off does not pick up its target, and position 3 is missing, which
        // gives an empty target.
        state.bookmarks.insert(QStringLiteral("0"), QStringLiteral("r"));
        state.bookmarks.insert(QStringLiteral("1"), QStringLiteral("stale"));
        state.bookmarks.insert(QStringLiteral("2"), QStringLiteral("Order"));
        EXPECT_EQ(BuildDiagramDocument(state, c.menu, nullptr, 0, false).toByteArray().toStdString(), c.expected);
    }
}

TEST(DiagramWriter, StartNodeAndDepth)
{
    model::DiagramState state;
    state.rootNode = makeNode(QStringLiteral("root"), QStringLiteral("Model"));
    const auto package = makeNode(QStringLiteral("pkg"), QStringLiteral("Package"));
    package->childNodes().add(makeNode(QStringLiteral("deep")), QStringLiteral("deep"));
    state.rootNode->childNodes().add(package, QStringLiteral("pkg"));
    // A null start means the state's root node, and depth 0 means no limit.
    const auto text = [&](const CNode *start, int depth) {
        return BuildDiagramDocument(state, {}, start, depth, false).toByteArray();
    };
    EXPECT_TRUE(text(nullptr, 0).contains("<node id=\"deep\""));
    // The start node counts as level 1. Depth 2 therefore writes root and pkg and cuts off deep,
    // and depth 1 writes root alone.
    EXPECT_FALSE(text(nullptr, 2).contains("<node id=\"deep\""));
    EXPECT_TRUE(text(nullptr, 2).contains("<node id=\"pkg\""));
    EXPECT_FALSE(text(nullptr, 1).contains("<node id=\"pkg\""));
    EXPECT_TRUE(text(package, 0).startsWith("<diagram languageVersion=\"1000\" type=\"uml\"><node id=\"pkg\""));
}

TEST(DiagramWriter, ChildrenLeftOutByOrderingAreStillWritten)
{
    model::DiagramState state;
    const auto diagram = makeNode(QStringLiteral("ucd"), QStringLiteral("Use Case Diagram"));
    const auto actor = makeNode(QStringLiteral("actor"), QStringLiteral("Actor"));
    // Left out of the diagram's childNodes(), so its id in the dropped list is the one link from
    // the diagram to it.
    const auto association = makeNode(QStringLiteral("assoc"), QStringLiteral("Association"));
    association->childNodes().add(makeNode(QStringLiteral("inner")), QStringLiteral("inner"));
    const auto moved = makeNode(QStringLiteral("moved"));
    diagram->childNodes().add(actor, QStringLiteral("actor"));
    actor->childNodes().add(moved, QStringLiteral("moved")); // ordered under another parent since
    // Four different outcomes: assoc is found by id and written after the ordinary children, moved
    // and actor are already in the tree and must not be written twice, and deleted names no
    // registered node and is passed over.
    for (const char *id : {"assoc", "moved", "deleted", "actor"})
        diagram->addDroppedChildID(QString::fromUtf8(id));
    state.rootNode = diagram;
    registerTree(state, diagram);
    // The walk from the diagram does not reach the association, so its subtree is registered
    // separately; without this its id would lead nowhere.
    registerTree(state, association);

    const QByteArray text = BuildDiagramDocument(state, {}, nullptr, 0, false).toByteArray();
    EXPECT_EQ(text.toStdString(),
              "<diagram languageVersion=\"1000\" type=\"uml\"><node id=\"ucd\" name=\"UCD\" type=\"Use Case Diagram\">"
              "<node id=\"actor\" name=\"ACTOR\" type=\"Actor\"><node id=\"moved\" name=\"MOVED\" type=\"Class\"/></node>"
              "<node id=\"assoc\" name=\"ASSOC\" type=\"Association\"><node id=\"inner\" name=\"INNER\" type=\"Class\"/></node>"
              "</node><bookmarks/></diagram>\n");
}

TEST(DiagramWriter, RoundTripKeepsTheDiagram)
{
    for (const char *name : {"class-diagram.osd", "box-and-pointer.osd"}) {
        SCOPED_TRACE(name);
        const auto original = load(fixture(name));
        ASSERT_TRUE(original->state.rootNode);
        original->state.bookmarks.insert(QStringLiteral("0"), QStringLiteral("Order"));
        const std::vector<BookmarkEntry> menu{{true, QStringLiteral("&1 Order: Class")}, {false, QString()}};
        QTemporaryDir dir;
        const QString saved = dir.filePath("saved.osd");
        QString error;
        ASSERT_TRUE(SaveDiagram(saved, original->state, menu, nullptr, 0, false, &error)) << error.toStdString();

        const auto reread = load(saved);
        ASSERT_TRUE(reread->state.rootNode);
        EXPECT_EQ(reread->state.diagramKind, original->state.diagramKind);
        // Annotations read from a document end in CR LF and come back exactly as they were.
        EXPECT_EQ(DumpNodeTree(*reread->state.rootNode).toStdString(), DumpNodeTree(*original->state.rootNode).toStdString());
        // The dump compares the tree; the count compares how many nodes were registered while
        // reading.
        EXPECT_EQ(reread->state.nodeRegistry.count(), original->state.nodeRegistry.count());

        // Read from the saved XML itself, as load() does not put bookmarks into the state. The
        // menu entry that was off must come back as a bookmark with an empty target.
        const auto bookmarks = reread->document.documentElement().firstChildElement("bookmarks").childElements("bookmark");
        ASSERT_EQ(bookmarks.size(), 2u);
        EXPECT_EQ(bookmarks[0].attribute("name"), u"Order: Class");
        EXPECT_EQ(bookmarks[0].attribute("target"), u"Order");
        EXPECT_TRUE(bookmarks[1].attribute("target").isEmpty());
    }
}

TEST(DiagramWriter, ATypedAnnotationGainsOneLineEndOnceAndThenStays)
{
    auto first = load(fixture("class-diagram.osd"));
    ASSERT_TRUE(first->state.rootNode);
    first->state.rootNode->setAnnotation(QStringLiteral("typed\r\nby the user"));
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(SaveDiagram(dir.filePath("1.osd"), first->state, {}, nullptr, 0, false, &error)) << error.toStdString();
    auto second = load(dir.filePath("1.osd"));
    // The reader ends each line with CR LF, the last one too, so the typed text comes back one
    // line end longer.
    EXPECT_EQ(second->state.rootNode->annotation(), u"typed\r\nby the user\r\n");
    // The writer drops one line end at the end of a note and the reader adds it again, so from the
    // second save on the text no longer changes.
    ASSERT_TRUE(SaveDiagram(dir.filePath("2.osd"), second->state, {}, nullptr, 0, false, &error)) << error.toStdString();
    auto third = load(dir.filePath("2.osd"));
    EXPECT_EQ(third->state.rootNode->annotation(), u"typed\r\nby the user\r\n");
}

TEST(DiagramWriter, AFailedSaveLeavesTheOldFileAsItWas)
{
    const auto original = load(fixture("class-diagram.osd"));
    QTemporaryDir dir;
    const QString path = dir.filePath("diagram.osd");
    QString error;
    ASSERT_TRUE(SaveDiagram(path, original->state, {}, nullptr, 0, false, &error)) << error.toStdString();
    const QByteArray before = readAll(path);
    original->state.rootNode->setAnnotation(QString(20000, u'x')); // now larger than the limit below

    // By default this signal ends the process when a write passes the size limit. Ignored, it lets
    // the write fail with an error that the save can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limited = old;
    // Room for 100 bytes more than the old file, so the save can start writing and fails partway.
    limited.rlim_cur = before.size() + 100;
    setrlimit(RLIMIT_FSIZE, &limited);
    const bool saved = SaveDiagram(path, original->state, {}, nullptr, 0, false, &error);
    // The limit holds for the whole process, so it is lifted before anything is checked or
    // reported.
    setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_FALSE(saved);
    EXPECT_TRUE(error.startsWith(QDir::toNativeSeparators(path) + QStringLiteral(": "))) << error.toStdString();
    EXPECT_EQ(readAll(path), before);
    // Hidden files are listed too, so that a temporary file left behind by the failed save would
    // show up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("diagram.osd")});
    // A directory that does not exist is a second way to fail; here too the message must name the
    // path.
    EXPECT_FALSE(SaveDiagram(dir.filePath("missing/diagram.osd"), original->state, {}, nullptr, 0, false, &error));
    EXPECT_TRUE(error.contains(u"missing")) << error.toStdString();
}

// Whatever is saved opens again: the deepest tree a file may hold, with the elements that add
// levels inside a node (a note's line break, an attribute's parameter) at its bottom, saves and
// reopens; one level more is refused and the file on disk stays as it was.
TEST(DiagramWriter, EverySavedDepthOpensAgainAndDeeperTreesAreRefused)
{
    model::DiagramState state;
    // Owns the nodes; the state and the parents hold plain pointers into it.
    std::vector<std::unique_ptr<CNode>> nodes;
    CNode *parent = nullptr;
    // Builds a single chain, one node longer than may be saved, so that the depth argument alone
    // decides which side of the limit a save falls on.
    for (int level = 1; level <= kMaxSavedNodeDepth + 1; ++level) {
        nodes.push_back(std::make_unique<CNode>());
        CNode *node = nodes.back().get();
        node->setId(QStringLiteral("n%1").arg(level));
        node->setNodeType(QStringLiteral("Class"));
        node->setAnnotation(QStringLiteral("first\r\nsecond"));
        // With the diagram element as level 1, node n of the chain is at element level n + 1 and
        // this attribute's parameter at n + 3, as is the br in the note. The loader's own depth
        // limit has to leave room for them.
        model::CAttribute attribute;
        attribute.name = QStringLiteral("op");
        attribute.parameters.push_back(model::CParameter{});
        node->attributes().push_back(attribute);
        if (parent)
            parent->childNodes().add(node, node->id());
        else
            state.rootNode = node;
        parent = node;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("deep.osd");
    QString error;
    // The depth argument cuts off the last node, so exactly the permitted number of levels is
    // written.
    ASSERT_TRUE(SaveDiagram(path, state, {}, nullptr, kMaxSavedNodeDepth, false, &error)) << error.toStdString();
    EXPECT_FALSE(XmlDocument::load(path, &error).isNull()) << error.toStdString();

    const QByteArray before = readAll(path);
    // Depth 0 takes in the whole chain, one level too many.
    EXPECT_FALSE(SaveDiagram(path, state, {}, nullptr, 0, false, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("more than %1 levels deep").arg(kMaxSavedNodeDepth))) << error.toStdString();
    EXPECT_EQ(readAll(path), before);
}

TEST(DiagramWriter, SavedFileIsTheBuiltTreeByteForByte)
{
    // Markup characters, both quotes, tab, CR, LF, a control character, and characters of two,
    // three and four bytes in UTF-8. The lone surrogate is added as a QChar because UTF-8 cannot
    // express it.
    const QString awkward = QString::fromUtf8("a&b<c>d\"e'f\tg\rh\ni\x01j\u00e4\u20ac\U0001F600 ") + QChar(0xD800) + u'z';
    auto state = load(fixture("class-diagram.osd"));
    const auto order = state->state.nodeById(QStringLiteral("Order"));
    order->setName(awkward);
    // The line holding a single blank brings in the xml:space case as well.
    order->setAnnotation(awkward + QStringLiteral("\r\n \r\n\r\n") + awkward);
    order->attributes()[0].attributeValue = awkward;
    order->connections().at(1)->connectionType = awkward;
    order->connectionEnds().at(1)->multiplicity = awkward;
    state->state.bookmarks.insert(QStringLiteral("0"), awkward);
    const std::vector<BookmarkEntry> menu{{true, QStringLiteral("&1 ") + awkward}, {false, QString()}};
    QTemporaryDir dir;
    // Each of the four combinations saves to the same path, so all but the first replace an
    // existing file.
    for (const bool displayNames : {false, true}) {
        for (const int depth : {0, 3}) {
            SCOPED_TRACE(depth);
            const QString path = dir.filePath("saved.osd");
            QString error;
            ASSERT_TRUE(SaveDiagram(path, state->state, menu, nullptr, depth, displayNames, &error)) << error.toStdString();
            EXPECT_EQ(readAll(path).toStdString(),
                      BuildDiagramDocument(state->state, menu, nullptr, depth, displayNames).toByteArray().toStdString());
        }
    }
    // What XML cannot carry is left out; everything else reads back as it was.
    QString error;
    // Saved without display names, as the name would otherwise come back with the type added to
    // it.
    ASSERT_TRUE(SaveDiagram(dir.filePath("plain.osd"), state->state, menu, nullptr, 0, false, &error));
    const auto reread = load(dir.filePath("plain.osd"));
    QString expected = awkward;
    // The tab, CR and LF stay in the expected text. An XML parser turns raw ones in an attribute
    // into blanks, so they survive only if written as character references.
    expected.remove(QChar(0x01)).remove(QChar(0xD800));
    EXPECT_EQ(reread->state.nodeById(QStringLiteral("Order"))->name(), expected);
    EXPECT_EQ(reread->state.nodeById(QStringLiteral("Order"))->attributes()[0].attributeValue, expected);
}
