// The shipped stylesheets for the recognition tool's two editions, the new-model template, and input
// that tries the conversion's limits.

#include "analysis/loaddiagram.h"
#include "documents/diagramopener.h"
#include "model/idsource.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace documents;

// GoogleTest finds PrintTo by argument-dependent lookup, so the overload must live in the
// namespace of QString. These macros open and close that namespace when Qt is built with one, and
// expand to nothing otherwise.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// Keeps everything one opened file produces together, since root points into the document held by
// prepared and node() searches state. root stays null when the file could not be prepared, so a
// test asserts on it before using it.
struct Loaded {
    PreparedDiagram prepared;
    model::DiagramState state;
    model::CNode *root = nullptr;

    // The cast yields null for an entry that is not a CNode, so the result needs a check before an
    // unproven id is dereferenced.
    model::CNode *node(const QString &id) const
    {
        return dynamic_cast<model::CNode *>(state.nodeIndex.find(id));
    }
};

// Runs the same two stages for a test's own input and for a shipped file: PrepareDiagram converts,
// then LoadDiagram fills the state. A failed conversion is recorded as a test failure and the
// loading is skipped, but the object is still returned.
std::unique_ptr<Loaded> openFile(const QString &path)
{
    auto loaded = std::make_unique<Loaded>();
    OpenOptions options;
    options.configDir = QStringLiteral(TALVORA_CONFIG_DIR);
    loaded->prepared = PrepareDiagram(path, options);
    EXPECT_EQ(loaded->prepared.status, OpenStatus::Ok) << loaded->prepared.error.text().toStdString();
    if (loaded->prepared.status == OpenStatus::Ok) {
        loaded->state.takeNodesOf(loaded->prepared.read.nodes);
        analysis::LoadDiagram(loaded->prepared.read.document, loaded->state, model::IdSource::system());
        loaded->root = loaded->prepared.read.document.root;
    }
    return loaded;
}

class Conversion : public ::testing::Test
{
protected:
    // The file is closed before openFile reads it, because buffered bytes might otherwise not be
    // on disk yet. The name is input.xml for recognition output and XMI alike, so only the content
    // tells them apart.
    std::unique_ptr<Loaded> open(const QByteArray &text)
    {
        const QString path = m_folder.filePath(QStringLiteral("input.xml"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        return openFile(path);
    }
    QTemporaryDir m_folder;
};

TEST_F(Conversion, RecognitionOutputIsRepairedAndKeepsItsVersion)
{
    // The input collects several defects: attribute names in varying case (ID, Id, TYPE, Href), a
    // type padded with spaces, the id "c" used twice and a node without an id. The connection also
    // points forward, to a node that follows it.
    const auto loaded = open("<diagram type=\"BoxAndPointer\" languageVersion=\"2\">"
                             "<node ID=\"a\" Name=\"Stack\" TYPE=\"  Box \">"
                             "<node Id=\"b\" name=\"Top\" type=\"Box\" x=\"10\" y=\"20\" isStartingPoint=\"false\">"
                             "<connection Href=\"c\"/></node>"
                             "<node id=\"c\" name=\"Next\" type=\"Box\" isStartingPoint=\"true\"/>"
                             "<node id=\"c\" name=\"Twin\" type=\"Box\"/>"
                             "<node name=\"Nameless\" type=\"Box\"/>"
                             "</node></diagram>");
    ASSERT_TRUE(loaded->root);
    EXPECT_EQ(loaded->prepared.document.documentElement().attribute("languageVersion"), QStringLiteral("2"));
    // The loader still sees a recognition tool's root and renames it as a diagram.
    EXPECT_EQ(loaded->root->id(), QStringLiteral("a"));
    EXPECT_EQ(loaded->root->nodeName(), QStringLiteral("Stack"));
    // The padded "  Box " is trimmed before the suffix is added, which gives "Box Diagram".
    EXPECT_EQ(loaded->root->nodeType(), QStringLiteral("Box Diagram"));

    const auto top = loaded->node(QStringLiteral("b"));
    ASSERT_TRUE(top);
    EXPECT_TRUE(top->location().placed());
    EXPECT_EQ(top->location().x(), 10);
    EXPECT_EQ(top->location().y(), 20);
    EXPECT_FALSE(top->isStartingPoint) << "isStartingPoint=\"false\" is not a starting point";
    // Only "Next" carries isStartingPoint="true", so this also shows that the first holder of the
    // id "c" keeps it and the twin is the one renamed.
    EXPECT_TRUE(loaded->node(QStringLiteral("c"))->isStartingPoint);
    ASSERT_EQ(top->connections().count(), 1);
    // The connections are numbered from 1, so at(1) is the only one. Its type is not in the input;
    // the conversion supplies "Pointer".
    EXPECT_EQ(top->connections().at(1)->connectionType, QStringLiteral("Pointer"));
    EXPECT_EQ(top->connections().at(1)->target, QStringLiteral("c"));

    // The twin and the nameless node get ids of their own, so every node is registered.
    EXPECT_EQ(loaded->state.nodeRegistry.count(), 5);
    // The five registered nodes are the root, b, c, the twin and the nameless one; without the
    // root, four children remain.
    EXPECT_EQ(loaded->root->childNodes().count(), 4);
}

TEST_F(Conversion, RecognitionOutputOfUmlSkipsTheGenericStage)
{
    // The document type names a DTD that the test does not put beside the file, so the file has to
    // open without it.
    const auto loaded = open("<?xml version=\"1.0\"?>\r\n<!DOCTYPE diagram SYSTEM \"ostra2.dtd\">\r\n"
                             "<diagram type=\"uml\"><node id=\"m\" type=\"Model\"><node id=\"k\" type=\"Class\"/>"
                             "<connection href=\"k\"/></node></diagram>");
    ASSERT_TRUE(loaded->root);
    EXPECT_EQ(loaded->prepared.diagramKind, 0);
    EXPECT_EQ(loaded->root->nodeType(), QStringLiteral("Model"));
    // Without RKV3-Generic a connection keeps its empty type.
    EXPECT_EQ(loaded->root->connections().at(1)->connectionType, QString());
}

TEST_F(Conversion, NewModelTemplateIsAnEmptyUmlModel)
{
    const auto loaded = openFile(QStringLiteral(TALVORA_CONFIG_DIR "/newTemplate.osd"));
    ASSERT_TRUE(loaded->root);
    EXPECT_FALSE(loaded->prepared.isXmi);
    EXPECT_EQ(loaded->prepared.diagramKind, 0);
    EXPECT_EQ(loaded->root->nodeType(), QStringLiteral("Model"));
    EXPECT_FALSE(loaded->root->id().isEmpty());
    EXPECT_EQ(loaded->root->childNodes().count(), 0);
}

TEST_F(Conversion, LongCommentsDeepPackagesAndOddKindsStayWithinLimits)
{
    // The line breaks are written as &#10; because an XML parser turns a literal line break inside
    // an attribute value into a space, and the lines would run together.
    QByteArray comment;
    for (int line = 0; line < 20000; ++line)
        comment += (line ? "&#10;line " : "line ") + QByteArray::number(line);
    QByteArray open;
    QByteArray close;
    // Each turn nests one package deeper, from p0 outside to p99 inside. The closing tags are all
    // alike, so they can be appended in the same order.
    for (int depth = 0; depth < 100; ++depth) {
        open += "<UML:Package xmi.id=\"p" + QByteArray::number(depth) + "\" name=\"P\"><UML:Namespace.ownedElement>";
        close += "</UML:Namespace.ownedElement></UML:Package>";
    }
    const auto loaded = open.isEmpty() ? nullptr : this->open(
        "<XMI xmi.version=\"1.2\" xmlns:UML=\"u\"><XMI.content><UML:Model xmi.id=\"m\" name=\"M\"><UML:Namespace.ownedElement>"
        "<UML:Class xmi.id=\"c\" name=\"C\" comment=\"" + comment + "\"/>" + open + "<UML:Class xmi.id=\"deep\" name=\"Deep\"/>"
        + close + "</UML:Namespace.ownedElement></UML:Model>"
        "<UML:Diagram xmi.id=\"d\" owner=\"m\" diagramType=\"" + QByteArray(5000, 'A') + "\"/></XMI.content></XMI>");
    ASSERT_TRUE(loaded && loaded->root);
    // The input has 19999 breaks between its 20000 lines; the annotation holds one more, with each
    // break as a carriage return and line feed.
    EXPECT_EQ(loaded->node(QStringLiteral("c"))->annotation().count(QStringLiteral("\r\n")), 20000);
    ASSERT_TRUE(loaded->node(QStringLiteral("deep")));
    // The innermost of the hundred packages is p99, so this parent proves that no level was
    // dropped or flattened.
    EXPECT_EQ(loaded->node(QStringLiteral("deep"))->parent()->id(), QStringLiteral("p99"));
    // An unknown diagram type is kept at its full length of 5000 characters, with the usual suffix
    // added.
    EXPECT_EQ(loaded->node(QStringLiteral("d"))->nodeType(), QString(5000, QLatin1Char('A')) + QStringLiteral(" Diagram"));
}

} // namespace
