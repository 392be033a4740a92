/*
 * Checks how an XML diagram is turned into a model tree. Most tests pass XML text through readNode
 * or readText, which parse it and hand the first "node" element to ReadNodeTree, then look at the
 * returned root and at the registries that the reading filled in the DiagramState. Connection ids
 * depend on a tick and on drawn fractions, so a FixedIdSource supplies both and makes the ids
 * predictable. Other tests call the value parsers, ReadAttribute and DiagramKindOfDocument
 * directly. The helpers flatten trees, registries and exits into strings, so that one comparison
 * covers both content and order.
 */
#include "documents/diagramreader.h"
#include "documents/xmldocument.h"
#include "fixedidsource.h"

#include <gtest/gtest.h>

using namespace documents;

namespace {

QString fixture(const char *name)
{
    return QStringLiteral(TALVORA_DOCUMENTS_FIXTURES "/") + QString::fromUtf8(name);
}

// Keeps the parsed document and the state together with the tree read from them. The state holds
// the nodes, so root is valid just as long as this object lives; tests keep the returned pointer
// in a local while they use root.
struct Read {
    XmlDocument document;
    model::DiagramState state;
    model::CNode *root;
};

// Reads the first "node" element under the document's root.
std::unique_ptr<Read> readText(const QByteArray &text, model::IdSource &ids)
{
    auto read = std::make_unique<Read>();
    QString error;
    read->document = XmlDocument::loadXML(text, &error);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function that returns one. The message carries the parser's error.
    EXPECT_FALSE(read->document.isNull()) << error.toStdString();
    read->root = ReadNodeTree(read->document.documentElement().firstChildElement("node"), read->state, ids);
    return read;
}

// Wraps the element in a "diagram" root, since readText looks for the node below the document's
// root and not at the root itself. For tests that don't depend on the ids drawn for connections.
std::unique_ptr<Read> readNode(const QByteArray &nodeElement)
{
    FixedIdSource ids;
    return readText("<diagram>" + nodeElement + "</diagram>", ids);
}

// Keeps the registry's own order, so a comparison also checks that children were registered before
// their parents.
QStringList registryIds(const model::NodeList &list)
{
    QStringList ids;
    for (const auto &n : list)
        ids << n->id();
    return ids;
}

QStringList exitIds(const model::CNode &n)
{
    QStringList ids;
    for (const auto &exit : n.exits())
        ids << exit->id();
    return ids;
}

} // namespace

TEST(DiagramReader, ReadsTheFixtureTreeChildrenBeforeParents)
{
    QString error;
    const XmlDocument document = XmlDocument::load(fixture("class-diagram.osd"), &error);
    ASSERT_FALSE(document.isNull()) << error.toStdString();
    model::DiagramState state;
    // Tick 77 and two fractions, one for each connection of "Order" that has to be given an id.
    // The id is the href, a dash, the tick and the fraction without its leading zero: href
    // "Customer" with 0.25 gives "Customer-77.25".
    FixedIdSource ids(77, {0.25, 0.75});
    model::CNode *const root = ReadNodeTree(document.documentElement().firstChildElement("node"), state, ids);
    ASSERT_TRUE(root);

    // "order" repeats the id of "Order" (letter case aside), which comes first: it is left
    // out of the tree and the registries alike.
    EXPECT_EQ(registryIds(state.nodeRegistry), (QStringList{"Order", "Customer", "assoc", "pkg", "model"}));
    QStringList indexIds;
    for (const auto &item : state.nodeIndex)
        indexIds << item->id();
    // The index must list the same nodes in the same order as the registry, not merely find them
    // by id.
    EXPECT_EQ(indexIds, registryIds(state.nodeRegistry));
    // Lookup ignores letter case: "ORDER" finds the node whose id is "Order".
    EXPECT_EQ(state.nodeById(QStringLiteral("ORDER"))->name(), u"Order");
    EXPECT_FALSE(state.nodeIndex.contains(QStringLiteral("ignored-root")));
    EXPECT_FALSE(state.nodeIndex.contains(QStringLiteral("end-order"))); // ends come with allNodes later
    ASSERT_EQ(root->childNodes().count(), 1);
    // Equal to the five registered nodes, so the node left out for its repeated id is not kept in
    // the state's storage either.
    EXPECT_EQ(state.ownedNodes().size(), 5u);

    const auto pkg = state.nodeById(QStringLiteral("pkg"));
    EXPECT_EQ(pkg->parent(), root);
    EXPECT_EQ(pkg->location().x(), 20);
    EXPECT_EQ(pkg->location().y(), 20); // the second y, 0, is ignored
    EXPECT_EQ(root->annotation(), u"Orders and customers.\r\nSecond line.\r\n");
    EXPECT_EQ(state.nodeById(QStringLiteral("Customer"))->annotation(), u"Buys things.\r\nPays & leaves.\r\n");

    const auto order = state.nodeById(QStringLiteral("Order"));
    EXPECT_TRUE(order->isStartingPoint); // present, whatever its value
    EXPECT_EQ(order->number(), 2);
    EXPECT_EQ(order->location().x(), 100);
    EXPECT_EQ(order->location().y(), -40);
    ASSERT_EQ(order->points().size(), 3u);
    EXPECT_EQ(order->points()[1].x, 3);
    EXPECT_EQ(order->points()[2].x, 5);
    EXPECT_EQ(order->points()[2].y, 0);
    ASSERT_EQ(order->attributes().size(), 2u);
    EXPECT_EQ(order->attributes()[1].description(), u"public  Operation add(Item item): Boolean");
    // Exits: the end first, then the connections in document order.
    EXPECT_EQ(exitIds(*order), (QStringList{"order-self", "Customer-77.25", "end-customer-77.75"}));
    // at() on connections, ends and child nodes counts from 1, unlike the zero-based points() and
    // attributes() above.
    EXPECT_EQ(order->connections().at(1)->connectionType, u"Dependency");
    EXPECT_TRUE(order->connectionEnds().at(1)->navigable);

    const auto assoc = state.nodeById(QStringLiteral("assoc"));
    EXPECT_TRUE(assoc->isAssociation());
    EXPECT_FALSE(assoc->hasExplicitName());
    ASSERT_EQ(assoc->connectionEnds().count(), 3); // "END-ORDER" repeats an id
    const auto first = assoc->connectionEnds().at(1);
    const auto second = assoc->connectionEnds().at(2);
    const auto third = assoc->connectionEnds().at(3);
    // The first two ends of an association name each other: the first is "end-order" and gets
    // "end-customer", the second the reverse. A third end has no partner, so its field stays
    // empty.
    EXPECT_EQ(first->other, u"end-customer");
    EXPECT_EQ(second->other, u"end-order");
    EXPECT_TRUE(third->other.isEmpty());
    EXPECT_EQ(first->endType, u"Association");
    EXPECT_EQ(first->multiplicity, u"0..*");
    EXPECT_EQ(first->aggregation, u"composite");
    EXPECT_FALSE(first->navigable);
    EXPECT_TRUE(second->navigable);
    EXPECT_EQ(second->direction, u"source");
    EXPECT_FALSE(third->navigable); // "yes" is neither a truth value nor a number
    EXPECT_EQ(third->parent(), assoc);
    EXPECT_EQ(exitIds(*assoc), (QStringList{"end-order", "end-customer", "end-third"}));
}

// The tree in document order, each node as name:id, children in brackets.
QString treeText(const model::CNode &node)
{
    QString text = node.name() + u':' + node.id();
    if (node.childNodes().isEmpty())
        return text;
    QStringList children;
    for (const model::CNode *child : node.childNodes())
        children << treeText(*child);
    return text + u'[' + children.join(u' ') + u']';
}

// Appends a node after its children, which is the order the registry must have. For R with the
// child A this gives A, R, while treeText writes the parent first.
void collectTree(const model::CNode &node, QStringList &names)
{
    for (const model::CNode *child : node.childNodes())
        collectTree(*child, names);
    names << node.name();
}

// Of the nodes sharing an id the first in document order stays, and every later one goes
// with its whole subtree, so that the tree and the registry hold the same nodes.
TEST(DiagramReader, ARepeatedIdLeavesOutTheLaterNodeWithItsSubtree)
{
    struct Case {
        const char *what;
        QByteArray children;
        QString tree;
    };
    // The root's id counts as taken before its children are read, although the root is registered
    // last; that is why R2 goes in the fourth case. A subtree that is left out claims no ids: in
    // the fifth case S2 goes with its parent A2, so the later S may still use "s".
    const Case cases[] = {
        {"a sibling, its own child with it", R"(<node id="a" name="A"/><node id="a" name="A2"><node id="c" name="C"/></node>)",
         "R:r[A:a]"},
        {"letter case aside", R"(<node id="a" name="A"/><node id="p" name="P"><node id="A" name="A2"/></node>)",
         "R:r[A:a P:p]"},
        {"a descendant of the first", R"(<node id="a" name="A"><node id="b" name="B"><node id="a" name="A2"/></node></node>)",
         "R:r[A:a[B:b]]"},
        {"the root's own id", R"(<node id="R" name="R2"/><node id="x" name="X"/>)", "R:r[X:x]"},
        {"a child of an earlier repeat",
         R"(<node id="a" name="A"/><node id="a" name="A2"><node id="s" name="S2"/></node><node id="s" name="S"/>)",
         "R:r[A:a S:s]"},
        {"empty ids never repeat", R"(<node name="E1"/><node id="" name="E2"><node name="E3"/></node>)",
         "R:r[E1: E2:[E3:]]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = readNode(R"(<node id="r" name="R">)" + c.children + "</node>");
        ASSERT_TRUE(read->root);
        EXPECT_EQ(treeText(*read->root), c.tree);
        // Names are compared instead of ids because the repeated nodes share an id. The name shows
        // which of them stayed, A or A2.
        QStringList inTree;
        collectTree(*read->root, inTree);
        QStringList registered;
        for (const model::CNode *node : read->state.nodeRegistry)
            registered << node->name();
        EXPECT_EQ(registered, inTree); // children before parents, the same nodes
        EXPECT_EQ(read->state.ownedNodes().size(), size_t(inTree.size()));
    }
}

// Ends share the one namespace of ids: an end whose id a node or an earlier end already
// holds is left out, and a node whose id an end read before it holds goes as well.
TEST(DiagramReader, AnEndWhoseIdIsTakenIsLeftOut)
{
    // In reading order: "a" loses the end that carries its own id and keeps "e1". In "b", "R" and
    // "E1" match the root and "e1" with letter case aside, the two ends without an id both stay,
    // and "e2" is taken. The node "e2" therefore comes too late and is dropped. The root's own end
    // "b" clashes with a node, which leaves "e3".
    const auto read = readNode(R"(<node id="r" name="R">
        <node id="a" name="A"><connectionEnd id="a" href="r"/><connectionEnd id="e1" href="r"/></node>
        <node id="b" name="B"><connectionEnd id="R" href="a"/><connectionEnd id="E1" href="a"/>
          <connectionEnd href="a"/><connectionEnd id="" href="r"/><connectionEnd id="e2" href="a"/></node>
        <node id="e2" name="late node"/>
        <connectionEnd id="b" href="a"/><connectionEnd id="e3" href="a"/>
      </node>)");
    ASSERT_TRUE(read->root);
    const auto endIds = [&](const char *node) {
        QStringList ids;
        for (const model::CConnectionEnd *end : read->state.nodeById(QString::fromLatin1(node))->connectionEnds())
            ids << end->id();
        return ids;
    };
    EXPECT_EQ(endIds("a"), (QStringList{"e1"}));
    EXPECT_EQ(endIds("b"), (QStringList{"", "", "e2"}));
    EXPECT_EQ(endIds("r"), (QStringList{"e3"}));
    EXPECT_EQ(treeText(*read->root), "R:r[A:a B:b]");
    // Node "b" has no connections, so its exits are exactly its three ends; the two empty ids must
    // not be merged into one.
    EXPECT_EQ(exitIds(*read->state.nodeById(QStringLiteral("b"))).size(), 3);
}

TEST(DiagramReader, NodeAttributes)
{
    struct Case {
        QByteArray element;
        const char *name;
        bool explicitName;
        bool association;
        bool startingPoint;
        int number;
    };
    // The type must be spelled "Association" exactly, and an empty name counts as no explicit
    // name. Numbers may have blanks around them, and halves round to the even neighbour: 3.5 gives
    // 4 and -2.5 gives -2. Text, an empty value or a number beyond 32 bits leaves 0.
    const Case cases[] = {
        {"<node id='a' name='A' type='Association' isStartingPoint='' number='42'/>", "A", true, true, true, 42},
        {"<node id='a' name='' type='association' number='3.5'/>", "", false, false, false, 4},
        {"<node id='a' type='Class' number='-2.5'/>", "", false, false, false, -2},
        {"<node id='a' number='seven'/>", "", false, false, false, 0},
        {"<node id='a' number=''/>", "", false, false, false, 0},
        {"<node id='a' number='99999999999'/>", "", false, false, false, 0},
        {"<node id='a' number=' 12 '/>", "", false, false, false, 12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.element.toStdString());
        const auto read = readNode(c.element);
        EXPECT_EQ(read->root->name(), QString::fromUtf8(c.name));
        EXPECT_EQ(read->root->hasExplicitName(), c.explicitName);
        EXPECT_EQ(read->root->isAssociation(), c.association);
        EXPECT_EQ(read->root->isStartingPoint, c.startingPoint);
        EXPECT_EQ(read->root->number(), c.number);
    }
}

TEST(DiagramReader, CoordinatesAreSixteenBitWholeNumbers)
{
    // Rounding comes before the range check: 32767.4 becomes 32767 and fits, while 32767.5 becomes
    // 32768 and is refused. Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    // Exponents are accepted; hexadecimal, "nan", "inf", a decimal comma and trailing letters are
    // not.
    const std::pair<const char *, std::optional<qint16>> cases[] = {
        {"12", 12}, {" 12 ", 12}, {"+5", 5}, {"-32768", -32768}, {"32767", 32767}, {"32768", std::nullopt},
        {"-32769", std::nullopt}, {"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"32767.4", 32767},
        {"32767.5", std::nullopt}, {"1e2", 100}, {"", std::nullopt}, {"abc", std::nullopt}, {"12px", std::nullopt},
        {"0x10", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt}, {"1,5", std::nullopt},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(ParseCoordinate(QString::fromUtf8(text)), expected) << text;

    // A value that does not convert leaves the field as it was.
    const auto read = readNode("<node id='a'><location x='bad' y='7'/><location x='40000' y='9'/></node>");
    // One readable coordinate is enough to count as placed, here y. Both x values fail, "bad" as
    // text and 40000 by range, so x stays 0 and nothing is recorded for it.
    EXPECT_TRUE(read->root->location().placed());
    EXPECT_EQ(read->root->location().x(), 0);
    EXPECT_TRUE(read->root->location().recordedX().empty());
    // Several locations are averaged: (7 + 9) / 2 = 8.
    EXPECT_EQ(read->root->location().y(), 8);
    EXPECT_FALSE(readNode("<node id='a'><location/></node>")->root->location().placed());
}

// An unreadable value gives nullopt and not false, so a caller can tell "0" from "yes" or an empty
// text. Words match whatever their letter case and surrounding blanks; any number other than zero,
// negative ones included, is true.
TEST(DiagramReader, TruthValuesAreWordsOrNumbers)
{
    // The same reading serves a connection end's "navigable" and the stored settings.
    const std::pair<const char *, std::optional<bool>> cases[] = {
        {"True", true}, {"TRUE", true}, {"false", false}, {" True\r\n", true}, {"1", true}, {"0", false},
        {"-1", true}, {"0.0", false}, {"2.5", true}, {"yes", std::nullopt}, {"Truee", std::nullopt},
        {"", std::nullopt}, {"  ", std::nullopt},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(ParseTruthValue(QString::fromUtf8(text)), expected) << text;
}

TEST(DiagramReader, NotesJoinTextAndLineBreaks)
{
    const auto read = readNode("<node id='n'><note>a<br/>b<b>bold is ignored</b><![CDATA[<c>]]></note>"
                               "<attribute name='x'/><note>c</note><note/></node>");
    // Each note ends with a line break of its own, and "br" adds one inside. The first note gives
    // "a", a break, "b<c>" and a break, the second "c" and a break, and the empty third just a
    // break. The attribute between the notes changes nothing.
    EXPECT_EQ(read->root->annotation(), u"a\r\nb<c>\r\nc\r\n\r\n");
}

TEST(DiagramReader, OnlyDirectChildrenOfTheirOwnNameCount)
{
    // Every element here that looks readable is nested in a "group", prefixed, or spelled with a
    // capital. If one were picked up, it would show as a child, a connection, a point or a second
    // registry entry.
    const auto read = readNode("<node id='n'><group><node id='deep'/><connection href='x'/></group>"
                               "<!-- comment --><p:node xmlns:p='urn:p' id='prefixed'/><Node id='cased'/>"
                               "<polyline><group><point x='1' y='1'/></group></polyline></node>");
    EXPECT_TRUE(read->root->childNodes().isEmpty());
    EXPECT_TRUE(read->root->connections().isEmpty());
    EXPECT_TRUE(read->root->points().empty());
    EXPECT_EQ(read->state.nodeRegistry.count(), 1);
}

TEST(DiagramReader, TwoConnectionsOfANodeNeverShareAnId)
{
    // The end already holds "x-1.5", the very id the first connection would get from tick 1 and
    // fraction 0.5. Ends and connections must therefore be checked against each other.
    const QByteArray element = "<diagram><node id='n'><connectionEnd id='x-1.5' href='x'/>"
                               "<connection href='x'/><connection href='x'/><connection href='X'/></node></diagram>";
    // A source that repeats itself: every draw gives the same id.
    FixedIdSource stuck(1, {0.5});
    const auto read = readText(element, stuck);
    // When drawing again does not help, a counter from 2 is appended until the id is free. "X"
    // differs from "x" by letter case alone, so "X-1.5", "X-1.5-2" and "X-1.5-3" all count as
    // taken and the last connection gets "-4".
    EXPECT_EQ(exitIds(*read->root), (QStringList{"x-1.5", "x-1.5-2", "x-1.5-3", "X-1.5-4"}));
    // A clash renames a connection; it does not drop it, as happens to nodes and ends.
    EXPECT_EQ(read->root->connections().count(), 3);

    // One that repeats once: the id is drawn again.
    FixedIdSource once(1, {0.25, 0.25, 0.125});
    const auto redrawn = readText(element, once);
    // The first connection takes 0.25. The second draws 0.25 again, finds the id taken and moves
    // on to 0.125. The third finds "X-1.125" taken as well and falls back on the counter.
    EXPECT_EQ(exitIds(*redrawn->root), (QStringList{"x-1.5", "x-1.25", "x-1.125", "X-1.125-2"}));
}

TEST(DiagramReader, ReadAttributeWithParameters)
{
    QString error;
    const XmlDocument document = XmlDocument::loadXML(
        "<attribute name='f' type='Operation' visibility='public'><parameter name='a' kind='in' type='int'/>"
        "<parameter kind='return'/><node/></attribute>", &error);
    const model::CAttribute attribute = ReadAttribute(document.documentElement());
    EXPECT_EQ(attribute.name, u"f");
    EXPECT_EQ(attribute.attributeType, u"Operation");
    EXPECT_TRUE(attribute.attributeValue.isEmpty());
    // The "node" element among the parameters is not counted, and attributes missing from the XML
    // leave empty strings.
    ASSERT_EQ(attribute.parameters.size(), 2u);
    EXPECT_EQ(attribute.parameters[0].parameterType, u"int");
    EXPECT_EQ(attribute.parameters[1].kind, u"return");
    EXPECT_TRUE(attribute.parameters[1].name.isEmpty());
}

TEST(DiagramReader, DiagramKindFromTypeElementOrAttribute)
{
    // 0 is "uml", 1 is "BoxAndPointer" and 2 is anything else, a missing type or other letter case
    // included. A "type" child wins over the attribute, and the first such child decides: "Other"
    // followed by "uml" gives 2. It need not be the first element.
    const std::pair<const char *, int> cases[] = {
        {"<diagram type='uml'/>", 0},
        {"<diagram type='BoxAndPointer'/>", 1},
        {"<diagram type='Generic Diagram'/>", 2},
        {"<diagram/>", 2},
        {"<diagram type='UML'/>", 2},
        {"<diagram type='BoxAndPointer'><type>uml</type></diagram>", 0},
        {"<diagram type='uml'><type>Other</type><type>uml</type></diagram>", 2},
        {"<diagram><node/><type>BoxAndPointer</type></diagram>", 1},
    };
    for (const auto &[text, kind] : cases) {
        QString error;
        const XmlDocument document = XmlDocument::loadXML(text, &error);
        EXPECT_EQ(DiagramKindOfDocument(document.documentElement()), kind) << text;
    }
}

TEST(DiagramReader, ReadsATreeBuiltWithoutANameDictionary)
{
    // Documents made by hand with libxml2 need not intern their names.
    XmlDocument document(xmlNewDoc(BAD_CAST "1.0"));
    // Makes sure the test really covers its case: with a dictionary, equal names may share one
    // pointer. Here they don't, so the reader must compare the characters of a name to find "node"
    // or "location".
    ASSERT_EQ(document.raw()->dict, nullptr);
    xmlNodePtr root = xmlNewDocNode(document.raw(), nullptr, BAD_CAST "node", nullptr);
    // From this call on the node belongs to the document's tree and is freed together with it, so
    // the test releases nothing itself.
    xmlDocSetRootElement(document.raw(), root);
    xmlNewProp(root, BAD_CAST "id", BAD_CAST "r");
    xmlNewProp(root, BAD_CAST "name", BAD_CAST "Root");
    xmlNodePtr child = xmlNewChild(root, nullptr, BAD_CAST "node", nullptr);
    xmlNewProp(child, BAD_CAST "id", BAD_CAST "c");
    xmlNewProp(xmlNewChild(child, nullptr, BAD_CAST "location", nullptr), BAD_CAST "x", BAD_CAST "7");
    model::DiagramState state;
    FixedIdSource ids;
    // The node is the document's root element here and is passed directly, without the "diagram"
    // element the other tests put around it.
    model::CNode *const read = ReadNodeTree(XmlNode(root), state, ids);
    EXPECT_EQ(read->name(), u"Root");
    ASSERT_EQ(read->childNodes().count(), 1);
    EXPECT_EQ(read->childNodes().at(1)->location().x(), 7);
    EXPECT_EQ(registryIds(state.nodeRegistry), (QStringList{"c", "r"}));
}

TEST(DiagramReader, ConnectionIdsWriteTheTickAndFractionAsTheModelDoes)
{
    // The fractions include zero, values very near 0 and 1, and more digits than a short text may
    // keep. The largest tick, 4294967295, would come out as -1 if it were written as a signed
    // 32-bit number.
    for (const double fraction : {0.0, 0.1234567, 0.99999999, 0.0000001, 0.5}) {
        for (const quint32 tick : {0u, 7u, 4294967295u}) {
            FixedIdSource ids(tick, {fraction});
            const auto read = readText("<diagram><node id='n'><connection href='T'/></node></diagram>", ids);
            // The expected text uses the model's own fractionText, so reader and model must agree
            // on the format; tick 7 with 0.5 gives "T-7.5".
            EXPECT_EQ(read->root->connections().at(1)->id,
                      QStringLiteral("T-%1").arg(tick) + model::fractionText(fraction));
        }
    }
}
