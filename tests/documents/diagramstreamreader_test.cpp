#include "documents/diagramdump.h"
#include "documents/diagramstreamreader.h"
#include "documents/xmldocument.h"
#include "fixedidsource.h"

#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

using namespace documents;

namespace {

FixedIdSource ids()
{
    return FixedIdSource(4321, {0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875});
}

// Everything a reading gives, in one text: the tree with its notes, ends and attributes, the
// order of both registries, every node's exits (connection ids included) and parent, and what
// the document holds around the tree.
QString fingerprint(const DiagramDocument &read, const model::DiagramState &state)
{
    QString out = DumpNodeTree(*read.root);
    out += QStringLiteral("registry:");
    for (const model::CNode *node : state.nodeRegistry) {
        out += u' ' + node->id() + u'<' + (node->parent() ? node->parent()->id() : QStringLiteral("-")) + u'>';
        for (const auto &exit : node->exits())
            out += u',' + exit->id();
    }
    out += QStringLiteral("\nindex:");
    for (const auto &item : state.nodeIndex)
        out += u' ' + item->id();
    out += QStringLiteral("\nbookmarks:");
    for (const DocumentBookmark &bookmark : read.bookmarks)
        out += u' ' + bookmark.name + u'=' + bookmark.target;
    out += QStringLiteral("\nkind %1 recognition %2").arg(read.diagramKind).arg(read.recognitionToolRoot);
    return out;
}

QString readAsTree(const QByteArray &text)
{
    FileError error;
    const XmlDocument document = XmlDocument::loadXML(text, &error);
    EXPECT_FALSE(document.isNull()) << error.text().toStdString();
    if (document.isNull())
        return QString();
    model::DiagramState state;
    FixedIdSource source = ids();
    const DiagramDocument read =
        ReadDiagramDocument(document, DiagramKindOfDocument(document.documentElement()), state, source);
    return fingerprint(read, state);
}

struct Streamed {
    XmlDocument left; // what the parse left of the document
    ReadDiagram read;
    bool reading = false;
};

Streamed readWhileParsing(const QByteArray &text, const DiagramStreamReader::RootTest &accepts)
{
    Streamed result;
    FixedIdSource source = ids();
    DiagramStreamReader streaming(accepts, source);
    FileError error;
    result.left = XmlDocument::loadFileText(text, QStringLiteral("streamed.osd"), &error, {}, &streaming);
    EXPECT_FALSE(result.left.isNull()) << error.text().toStdString();
    result.reading = streaming.reading();
    if (result.reading)
        result.read = streaming.take(result.left, DiagramKindOfDocument(result.left.documentElement()));
    return result;
}

bool isDiagram(const XmlNode &root)
{
    return root.hasName("diagram");
}

QString readWhileParsing(const QByteArray &text)
{
    Streamed streamed = readWhileParsing(text, isDiagram);
    EXPECT_TRUE(streamed.reading);
    return streamed.reading ? fingerprint(streamed.read.document, streamed.read.nodes) : QString();
}

int elementsIn(const xmlNode *node)
{
    int count = 0;
    for (; node; node = node->next)
        count += (node->type == XML_ELEMENT_NODE ? 1 : 0) + elementsIn(node->children);
    return count;
}

QByteArray largeDiagram(int nodes)
{
    QByteArray text = "<diagram languageVersion=\"1000\" type=\"uml\">\n<node id=\"m\" name=\"Model\" type=\"Model\">\n";
    for (int i = 0; i < nodes; ++i) {
        const QByteArray id = "n" + QByteArray::number(i);
        text += "  <node id=\"" + id + "\" name=\"Class " + id + "\" type=\"Class\">\n    <note>line<br/>next</note>\n"
                "    <location x=\"" + QByteArray::number(i % 500) + "\" y=\"3\"/>\n"
                "    <connection href=\"m\" relationship=\"Owner\"/>\n    <attribute name=\"a\" type=\"int\">"
                "<parameter name=\"p\"/></attribute>\n    <node id=\"" + id + "-inner\"/>\n  </node>\n";
    }
    return text + "</node>\n<bookmarks><bookmark name=\"Model\" target=\"m\"/></bookmarks>\n</diagram>\n";
}

} // namespace

// Reading while the text is parsed gives what reading the finished tree gives, down to the ids
// drawn for connections, for the awkward corners of the format and for every diagram document
// kept with the sources.
TEST(DiagramStreamReader, ReadsEveryDocumentAsTheTreeReaderDoes)
{
    const char *const cases[] = {
        // Notes: text, "br", CDATA, comments and instructions between the text, blank text
        // dropped unless xml:space keeps it.
        "<diagram><node id=\"r\"><note>a<br/>b</note><note>c</note><note>  </note><note> <br/> x </note>"
        "<note>a<!--c-->b<?pi x?>c</note><note><![CDATA[  ]]></note></node></diagram>",
        "<diagram xml:space=\"preserve\"><node id=\"r\"><note> </note><node id=\"c\" xml:space=\"default\">"
        "<note> <br/> </note></node></node></diagram>",
        // Indented text everywhere, and mixed text in node elements.
        "<diagram languageVersion=\"1000\" type=\"uml\">\n  <node id=\"r\" name=\"R\">\n    text\n"
        "    <node id=\"a\" type=\"Class\">\n      <note>\n        first\n      </note>\n    </node>\n"
        "    more <node id=\"b\"/>\n  </node>\n</diagram>\n",
        // Nodes where the reader never looks: in an unknown element, in an attribute, a second
        // root node, prefixed elements; and in a default namespace, where it does look.
        "<diagram><node id=\"r\"><group><node id=\"hidden\"/></group><attribute name=\"x\" visibility=\"public\">"
        "<node id=\"in-attribute\"/><parameter name=\"p\" kind=\"in\" type=\"int\"/><parameter name=\"q\"/>"
        "</attribute><node id=\"c\"/></node><node id=\"second\"/></diagram>",
        "<diagram xmlns:x=\"urn:x\"><x:node id=\"p\"/><node id=\"r\"><x:note>hidden</x:note><x:node id=\"q\"/>"
        "<node id=\"c\"/></node></diagram>",
        "<diagram xmlns=\"urn:d\"><node id=\"r\"><note>n</note><node id=\"c\"/></node></diagram>",
        // What lies around the tree, before and after it.
        "<diagram type=\"BoxAndPointer\"><bookmarks><bookmark name=\"A\" target=\"r\"/><bookmark/></bookmarks>"
        "<node id=\"r\"/><type>Generic</type><type>uml</type><bookmarks><bookmark name=\"B\"/></bookmarks></diagram>",
        "<diagram languageVersion=\"12\" type=\"x\"><node id=\"r\"/></diagram>",
        "<diagram><bookmarks/></diagram>",
        // Ends, connections and exits; an association's first two ends; averaged locations;
        // several polylines; repeated ids, in letter case too; nodes without ids.
        "<diagram><node id=\"r\"><node id=\"assoc\" type=\"Association\" isStartingPoint=\"false\" number=\"7.6\">"
        "<connectionEnd id=\"e1\" href=\"a\" multiplicity=\"1\" navigable=\"True\"/>"
        "<connectionEnd id=\"e2\" href=\"b\" direction=\"in\" aggregation=\"composite\" navigable=\"0\"/>"
        "<connectionEnd id=\"e3\" href=\"a\"/><connection href=\"a\" relationship=\"Uses\"/></node>"
        "<node id=\"a\"><location x=\"10\" y=\"20\"/><location x=\"30\" y=\"0\"/><connection href=\"b\"/>"
        "<connection href=\"b\"/><connection href=\"assoc\"/></node>"
        "<node id=\"b\"><polyline><point x=\"1\" y=\"2\"/><point x=\"2.5\" y=\"x\"/></polyline>"
        "<polyline><point x=\"3\" y=\"4\"/></polyline><connectionEnd id=\"E1\" href=\"a\"/>"
        "<connectionEnd id=\"late\" href=\"a\"/><connectionEnd id=\"r\"/></node><node id=\"late\"/>"
        "<node id=\"A\"><node id=\"deep\"/></node><node id=\"a\"><node id=\"deep\"/></node><node/><node id=\"\"/>"
        "<node id=\"x\"><node id=\"X\"><node id=\"under-x\"/></node></node><node id=\"under-x\"/>"
        "</node></diagram>",
        // Character and entity references in values and text.
        "<diagram><node id=\"r&amp;1\" name=\"a&#10;b &lt;c&gt;\"><note>x &amp; y&#13;&#10;z</note>"
        "<connection href=\"r&amp;1\" relationship=\"&quot;self&quot;\"/></node></diagram>",
    };
    for (const char *text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(readWhileParsing(text).toStdString(), readAsTree(text).toStdString());
    }

    // A chain deeper than any other case.
    QByteArray deep = "<diagram>";
    for (int i = 0; i < 600; ++i)
        deep += "<node id=\"d" + QByteArray::number(i) + "\"><connection href=\"d0\"/>";
    for (int i = 0; i < 600; ++i)
        deep += "</node>";
    deep += "</diagram>";
    EXPECT_EQ(readWhileParsing(deep), readAsTree(deep));

    int files = 0;
    for (const char *folder : {"/tests", "/examples", "/data"}) {
        QDirIterator found(QStringLiteral(TALVORA_SOURCE_DIR) + QLatin1String(folder), {QStringLiteral("*.osd")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (found.hasNext()) {
            const QString path = found.next();
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray text = file.readAll();
            QString error;
            if (!XmlDocument::loadXML(text, &error).documentElement().hasName("diagram"))
                continue; // the fixtures of files that cannot be opened
            SCOPED_TRACE(path.toStdString());
            EXPECT_EQ(readWhileParsing(text).toStdString(), readAsTree(text).toStdString());
            ++files;
        }
    }
    EXPECT_GT(files, 20);
}

// Reading while parsing keeps nothing of the tree but the root and what lies beside the
// tree; a document the root test turns down is parsed whole, for the stylesheets.
TEST(DiagramStreamReader, KeepsOnlyTheRootUnlessTheRootIsTurnedDown)
{
    const QByteArray text = largeDiagram(2000);
    Streamed streamed = readWhileParsing(text, isDiagram);
    ASSERT_TRUE(streamed.reading);
    EXPECT_EQ(streamed.read.nodes.nodeRegistry.count(), 4001);
    EXPECT_EQ(streamed.read.document.root->id(), u"m");
    EXPECT_EQ(streamed.read.document.bookmarks.size(), 1u);
    // The root, the bookmarks with their one bookmark, and at most the emptied last element.
    EXPECT_LE(elementsIn(streamed.left.documentElement().raw()), 4);

    Streamed whole = readWhileParsing(text, [](const XmlNode &) { return false; });
    EXPECT_FALSE(whole.reading);
    EXPECT_EQ(whole.left.documentElement().selectNodes(QStringLiteral("//node")).size(), 4001u);
    EXPECT_EQ(whole.left.documentElement().selectNodes(QStringLiteral("//note[br]")).size(), 2000u);
}
