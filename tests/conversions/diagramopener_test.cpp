// The open path: which stylesheets run for which file, the edition lines, the temporary files
// and the failures that must not reach the loader. The stylesheets here are stand-ins that only
// record that they ran (fixtures/chain).

#include "documents/diagramopener.h"
#include "documents/xmiroute.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <libxml/valid.h>

using namespace documents;

namespace {

// Each OpenPath test writes an input file, passes its path to PrepareDiagram and judges the result
// by its status, its error text, the prepared document or the files left in the temporary folder.
// The chain of stylesheets is read back from the "applied" children of the final document's root,
// so what ran is seen in the output itself. The fixture's options are shared by all the opens of
// one test and must be set again wherever an earlier open or case changed them. The last two tests
// need no files: they load XML from memory, call RegisterXmiIds and UnifyXmiNamespaces, and look
// into the libxml2 tree behind the document.
const QString kChain = QStringLiteral(TALVORA_CONVERSION_FIXTURES "/chain");

// Collects the names in the order childElements gives the elements. Callers compare the result
// with a list, so a wrong order fails just as a missing name does, and a document no stylesheet
// touched gives an empty list.
QStringList appliedStylesheets(const XmlDocument &document)
{
    QStringList names;
    for (const XmlNode &applied : document.documentElement().childElements("applied"))
        names << applied.attribute("name");
    return names;
}

// GoogleTest builds a new fixture for each test, so changed options and leftover files last for
// the rest of one test and do not reach the next.
class OpenPath : public ::testing::Test
{
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can rely on the
    // temporary folder being there. The relationship option keeps its default, and tests that
    // depend on it set it themselves.
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_temp = m_folder.filePath(QStringLiteral("temp"));
        ASSERT_TRUE(QDir().mkpath(m_temp));
        m_options.configDir = kChain;
        m_options.tempDir = m_temp;
    }

    // WriteOnly truncates, so a table test can reuse one file name for every case. The file is
    // closed when the function returns, which puts the bytes on disk before the caller hands the
    // path to PrepareDiagram.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        // EXPECT and not ASSERT, because the fatal macros return without a value and so do not
        // compile in a function that returns a path.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // A file that cannot be opened gives "<missing>", which differs from an empty file. That text
    // also lacks "DOCTYPE" and every stylesheet name, so a check that something is absent proves
    // little unless another check on the same file finds something present.
    QByteArray temporary(const char *name) const
    {
        QFile file(QDir(m_temp).filePath(QLatin1String(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Removes the folder and all it holds when the fixture is destroyed; the temporary folder lies
    // inside it and goes with it.
    QTemporaryDir m_folder;
    QString m_temp;
    OpenOptions m_options;
};

TEST_F(OpenPath, ClassifiesEveryKindOfFileAndRunsItsChain)
{
    // For a diagram, two things choose the chain. Edition 1 follows from a languageVersion below
    // 1000: 2 and 999 run RKV1.xsl, while 1000 or no version runs nothing. An edition 2 line runs
    // RKV2.xsl even at languageVersion 1000. In both editions RKV3-Generic.xsl follows unless the
    // type is exactly "uml".
    struct Case {
        const char *what;
        QByteArray text;
        bool relationshipNodes;
        OpenStatus status;
        // Expected stylesheets in running order; empty for a file that is taken as it is, and not
        // looked at when the status is a failure.
        QStringList chain;
        // In these cases 0 goes with "uml" and every XMI file, 1 with "BoxAndPointer" and 2 with
        // other types, "UML" in capitals included.
        int diagramKind;
        bool isXmi;
    };
    // The carriage returns matter: the edition line is recognised only after one, as the case with
    // bare line feeds shows.
    const QByteArray edition1 = "<?xml version=\"1.0\"?>\r\n<!DOCTYPE diagram SYSTEM \"ostra.dtd\">\r\n";
    const QByteArray edition2 = "<?xml version=\"1.0\"?>\r\n<!DOCTYPE diagram SYSTEM \"ostra2.dtd\">\r\n";
    const QStringList none;
    // The XMI cases build on one another. Version 1.2 runs XMI-1.2.xsl and then XMI2.xsl; version
    // 1.0 and the XMI 2 files put one stylesheet in front that leads to 1.2, so a 2.1 file runs
    // three. Asking for relationships as nodes drops XMI2.xsl from the end. The two refused
    // versions expect isXmi false, but the loop stops before comparing it.
    const Case cases[] = {
        {"own document", "<diagram type=\"uml\" languageVersion=\"1000\"><node id=\"a\"/></diagram>", false,
         OpenStatus::Ok, none, 0, false},
        {"own document of another family, whatever its type", "<diagram type=\"Flow\" languageVersion=\"1000\"/>",
         false, OpenStatus::Ok, none, 2, false},
        {"no languageVersion", "<diagram type=\"BoxAndPointer\"/>", false, OpenStatus::Ok, none, 1, false},
        {"edition 1 by its version", "<diagram type=\"BoxAndPointer\" languageVersion=\"2\"/>", false,
         OpenStatus::Ok, {"RKV1.xsl", "RKV3-Generic.xsl"}, 1, false},
        {"edition 1 of a UML diagram", "<diagram type=\"uml\" languageVersion=\"999\"/>", false, OpenStatus::Ok,
         {"RKV1.xsl"}, 0, false},
        {"type child wins over the attribute",
         "<diagram type=\"BoxAndPointer\" languageVersion=\"2\"><type>uml</type></diagram>", false, OpenStatus::Ok,
         {"RKV1.xsl"}, 0, false},
        {"UML in capitals is not uml", "<diagram type=\"UML\" languageVersion=\"2\"/>", false, OpenStatus::Ok,
         {"RKV1.xsl", "RKV3-Generic.xsl"}, 2, false},
        {"edition 2 line", edition2 + "<diagram type=\"Flow\"/>", false, OpenStatus::Ok,
         {"RKV2.xsl", "RKV3-Generic.xsl"}, 2, false},
        {"edition 2 of a UML diagram", edition2 + "<diagram type=\"uml\" languageVersion=\"1000\"/>", false,
         OpenStatus::Ok, {"RKV2.xsl"}, 0, false},
        {"edition 1 line leaves the decision to languageVersion",
         edition1 + "<diagram type=\"Flow\" languageVersion=\"1000\"/>", false, OpenStatus::Ok, none, 2, false},
        {"edition line at the very start is not recognised",
         "<!DOCTYPE diagram SYSTEM \"ostra2.dtd\">\r\n<diagram type=\"Flow\" languageVersion=\"1000\"/>", false,
         OpenStatus::Ok, none, 2, false},
        {"edition line after a bare line feed is not recognised",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE diagram SYSTEM \"ostra2.dtd\">\n<diagram type=\"Flow\" languageVersion=\"1000\"/>",
         false, OpenStatus::Ok, none, 2, false},
        {"XMI 1.2", "<XMI xmi.version=\"1.2\"/>", false, OpenStatus::Ok, {"XMI-1.2.xsl", "XMI2.xsl"}, 0, true},
        {"XMI 1.2, relationships as nodes", "<XMI xmi.version=\"1.2\"/>", true, OpenStatus::Ok, {"XMI-1.2.xsl"}, 0,
         true},
        {"XMI 1.1", "<XMI xmi.version=\"1.1\"/>", false, OpenStatus::Ok, {"XMI-1.1.xsl", "XMI2.xsl"}, 0, true},
        {"XMI without a version is 1.2", "<XMI><XMI.content/></XMI>", false, OpenStatus::Ok,
         {"XMI-1.2.xsl", "XMI2.xsl"}, 0, true},
        {"project file around an XMI", "<uml version=\"6\"><XMI xmi.version=\"1.2\"/></uml>", false, OpenStatus::Ok,
         {"XMI-1.2.xsl", "XMI2.xsl"}, 0, true},
        {"XMI 1.0", "<XMI xmi.version=\"1.0\"/>", false, OpenStatus::Ok,
         {"XMI10-to-XMI12.xsl", "XMI-1.2.xsl", "XMI2.xsl"}, 0, true},
        {"XMI 2.0 written the old way", "<XMI xmi.version=\"2.0\"/>", false, OpenStatus::UnsupportedXmiVersion, none, 0,
         false},
        {"XMI 2.1 with a namespaced version",
         "<xmi:XMI xmi:version=\"2.1\" xmlns:xmi=\"http://schema.omg.org/spec/XMI/2.1\"/>", false, OpenStatus::Ok,
         {"UML2-to-XMI12.xsl", "XMI-1.2.xsl", "XMI2.xsl"}, 0, true},
        {"XMI 2.1, relationships as nodes",
         "<xmi:XMI xmi:version=\"2.1\" xmlns:xmi=\"http://schema.omg.org/spec/XMI/2.1\"/>", true, OpenStatus::Ok,
         {"UML2-to-XMI12.xsl", "XMI-1.2.xsl"}, 0, true},
        {"version attribute in the XMI namespace under another prefix",
         "<x:XMI x:version=\"20131001\" xmlns:x=\"http://www.omg.org/spec/XMI/20131001\"/>", false, OpenStatus::Ok,
         {"UML2-to-XMI12.xsl", "XMI-1.2.xsl", "XMI2.xsl"}, 0, true},
        {"namespaced version 1.2 is XMI 1.2",
         "<xmi:XMI xmi:version=\"1.2\" xmlns:xmi=\"http://www.omg.org/XMI\"/>", false, OpenStatus::Ok,
         {"XMI-1.2.xsl", "XMI2.xsl"}, 0, true},
        {"XMI 2.1 model root without a wrapper",
         "<uml:Model xmi:version=\"2.1\" xmlns:xmi=\"http://schema.omg.org/spec/XMI/2.1\" xmlns:uml=\"http://www.eclipse.org/uml2/3.0.0/UML\"/>",
         false, OpenStatus::Ok, {"UML2-to-XMI12.xsl", "XMI-1.2.xsl", "XMI2.xsl"}, 0, true},
        {"UML 2 package root in the default namespace, no version",
         "<Package xmlns=\"http://www.eclipse.org/uml2/5.0.0/UML\"/>", false, OpenStatus::Ok, {"UML2-to-XMI12.xsl", "XMI-1.2.xsl", "XMI2.xsl"}, 0, true},
        {"XMI 2 namespace without any version",
         "<xmi:XMI xmlns:xmi=\"http://www.omg.org/spec/XMI/20131001\"/>", false, OpenStatus::Ok, {"UML2-to-XMI12.xsl", "XMI-1.2.xsl", "XMI2.xsl"}, 0, true},
        {"a later XMI is still refused",
         "<xmi:XMI xmi:version=\"3.0\" xmlns:xmi=\"http://www.omg.org/spec/XMI/3.0\"/>", false,
         OpenStatus::UnsupportedXmiVersion, none, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Set in every round, since the value from the previous case would otherwise stay in the
        // shared options.
        m_options.representRelationshipsAsNodes = c.relationshipNodes;
        const PreparedDiagram prepared = PrepareDiagram(write(QStringLiteral("input.xml"), c.text), m_options);
        // Fatal, so the first wrong status ends the whole table; going on would mean inspecting a
        // document that may not exist.
        ASSERT_EQ(prepared.status, c.status) << prepared.error.text().toStdString();
        // A refused file has no document to examine; all that is asked of it is a reason to show
        // the user.
        if (c.status != OpenStatus::Ok) {
            EXPECT_FALSE(prepared.error.reason.isEmpty());
            continue;
        }
        EXPECT_EQ(appliedStylesheets(prepared.document), c.chain);
        EXPECT_EQ(prepared.diagramKind, c.diagramKind);
        EXPECT_EQ(prepared.isXmi, c.isXmi);
        // Holds for the XMI cases too: whatever the root was on the way in, the loader gets a
        // "diagram" root.
        EXPECT_EQ(prepared.document.documentElement().name(), QStringLiteral("diagram"));
    }
}

TEST_F(OpenPath, EditionLineIsRemovedKeepingItsCarriageReturn)
{
    const QByteArray text = "<?xml version=\"1.0\"?>\r\n<!DOCTYPE diagram SYSTEM \"ostra2.dtd\">\r\n<diagram type=\"uml\"/>";
    const EditionLine line = FindEditionLine(text);
    EXPECT_EQ(line.edition, 2);
    // The index is that of the carriage return before the line, not of the "<". Here the XML
    // declaration takes 21 characters, so both sides are 21.
    EXPECT_EQ(line.index, text.indexOf('\r'));

    // current.xml first holds the file without the line, then the final document overwrites it;
    // a diagram that needs no stylesheet shows the intermediate text through the final one.
    const PreparedDiagram prepared = PrepareDiagram(write(QStringLiteral("edition2.xml"), text), m_options);
    ASSERT_EQ(prepared.status, OpenStatus::Ok);
    EXPECT_FALSE(temporary("current.xml").contains("DOCTYPE"));
    // Shows that the file exists and comes from the end of the chain, which gives the DOCTYPE
    // check above its meaning.
    EXPECT_TRUE(temporary("current.xml").contains("RKV2.xsl"));

    // The version-1 line is looked for first, so a file holding both is edition 1.
    EXPECT_EQ(FindEditionLine("a\r\n<!DOCTYPE diagram SYSTEM \"ostra2.dtd\">\r\n<!DOCTYPE diagram SYSTEM \"ostra.dtd\">").edition, 1);
    // With no carriage return before it the line does not count, and -1 stands for not found.
    EXPECT_EQ(FindEditionLine("<!DOCTYPE diagram SYSTEM \"ostra.dtd\">").index, -1);
}

TEST_F(OpenPath, WritesTheTemporaryFilesOfEachStage)
{
    const QString input = write(QStringLiteral("model.xmi"), "<XMI xmi.version=\"1.2\"/>");
    ASSERT_EQ(PrepareDiagram(input, m_options).status, OpenStatus::Ok);
    EXPECT_TRUE(temporary("withRelationshipNodes.xml").contains("XMI-1.2.xsl"));
    // The name of the second stylesheet must be absent here, which shows the file was written
    // between the two stages and not after them.
    EXPECT_FALSE(temporary("withRelationshipNodes.xml").contains("XMI2.xsl"));
    EXPECT_TRUE(temporary("withoutRelationshipNodes.xml").contains("XMI2.xsl"));
    EXPECT_TRUE(temporary("current.xml").contains("XMI2.xsl"));

    // With relationships as nodes the second stage's file keeps what the earlier open left there.
    QFile marker(QDir(m_temp).filePath(QStringLiteral("withoutRelationshipNodes.xml")));
    // The open above already wrote this file. Replacing its content with known bytes makes any
    // later write to it visible.
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.write("earlier");
    // Closing flushes the marker to disk; without it the comparison below could read an empty
    // file.
    marker.close();
    m_options.representRelationshipsAsNodes = true;
    ASSERT_EQ(PrepareDiagram(input, m_options).status, OpenStatus::Ok);
    EXPECT_EQ(temporary("withoutRelationshipNodes.xml"), QByteArray("earlier"));
    // The first open left XMI2.xsl in current.xml, so its absence also proves that this open wrote
    // the file again.
    EXPECT_FALSE(temporary("current.xml").contains("XMI2.xsl"));
}

TEST_F(OpenPath, TemporaryFilesThatCannotBeWrittenAreNoReasonToFail)
{
    // Several levels are missing, so no file can be created there. With relationships not shown as
    // nodes, an XMI input goes through both stages and meets the problem at each of their files.
    m_options.tempDir = m_folder.filePath(QStringLiteral("no/such/folder"));
    const PreparedDiagram prepared =
        PrepareDiagram(write(QStringLiteral("model.xmi"), "<XMI xmi.version=\"1.1\"/>"), m_options);
    EXPECT_EQ(prepared.status, OpenStatus::Ok);
    // The opener must not create the folder on its own either.
    EXPECT_FALSE(QDir(m_options.tempDir).exists());
}

TEST_F(OpenPath, FailuresAreReportedAndNeverGiveAnEmptyDiagram)
{
    // messagePart is the file name the error text must contain: the stylesheet that stopped the
    // chain, or the input when it could not be parsed.
    struct Case {
        const char *what;
        QByteArray text;
        QString configDir;
        OpenStatus status;
        const char *messagePart;
    };
    // A configuration folder in which one stylesheet of the chain is missing and another fails.
    const QString broken = m_folder.filePath(QStringLiteral("broken-config"));
    ASSERT_TRUE(QDir().mkpath(broken));
    // RKV3-Generic.xsl is left out on purpose. A Flow diagram of version 5 gets through RKV1.xsl
    // and then finds its second stylesheet missing.
    for (const char *name : {"XMI-1.2.xsl", "RKV1.xsl"})
        ASSERT_TRUE(QFile::copy(kChain + QLatin1Char('/') + QLatin1String(name), broken + QLatin1Char('/') + QLatin1String(name)));
    QFile failing(broken + QStringLiteral("/XMI2.xsl"));
    ASSERT_TRUE(failing.open(QIODevice::WriteOnly));
    // terminate="yes" aborts the transformation, so the stylesheet compiles but fails while
    // running, after XMI-1.2.xsl has done its part.
    failing.write("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                  "<xsl:template match=\"/\"><xsl:message terminate=\"yes\">no</xsl:message></xsl:template>"
                  "</xsl:stylesheet>");
    // Must come before the first open, or the stylesheet could still sit in the file's buffer when
    // it is read.
    failing.close();

    // The cases with kChain use working stylesheets, so their failures come from the input. The
    // entity case is well-formed XML as such; it is refused for its declaration and reported as
    // NotWellFormed.
    const Case cases[] = {
        {"stylesheet missing", "<diagram type=\"Flow\" languageVersion=\"5\"/>", broken, OpenStatus::ConversionFailed,
         "RKV3-Generic.xsl"},
        {"stylesheet failing", "<XMI xmi.version=\"1.2\"/>", broken, OpenStatus::ConversionFailed, "XMI2.xsl"},
        {"XMI from which no model comes out", "<XMI xmi.version=\"1.2\" empty=\"yes\"/>", kChain,
         OpenStatus::ConversionFailed, "XMI-1.2.xsl"},
        {"not well-formed", "<diagram><node></diagram>", kChain, OpenStatus::NotWellFormed, "input.xml"},
        {"empty file", "", kChain, OpenStatus::NotWellFormed, "input.xml"},
        {"entity declarations are refused",
         "<!DOCTYPE diagram [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><diagram>&x;</diagram>", kChain,
         OpenStatus::NotWellFormed, "input.xml"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_options.configDir = c.configDir;
        const PreparedDiagram prepared = PrepareDiagram(write(QStringLiteral("input.xml"), c.text), m_options);
        EXPECT_EQ(prepared.status, c.status);
        EXPECT_TRUE(prepared.error.text().contains(QLatin1String(c.messagePart))) << prepared.error.text().toStdString();
        // The null document is what keeps a failure from passing as an empty diagram, so every
        // case checks it.
        EXPECT_TRUE(prepared.document.isNull());
    }

    const PreparedDiagram missing = PrepareDiagram(m_folder.filePath(QStringLiteral("absent.osd")), m_options);
    EXPECT_EQ(missing.status, OpenStatus::Unreadable);
    EXPECT_TRUE(missing.error.text().contains(QStringLiteral("absent.osd")));
    // A folder exists but cannot be read as a file; it must give the same status as an absent
    // path.
    EXPECT_EQ(PrepareDiagram(m_folder.path(), m_options).status, OpenStatus::Unreadable);
}

} // namespace

// The UML 2 stylesheets find elements with id(): every namespaced "id" attribute, whatever the
// XMI version's namespace, must be one of the document's ids, and a repeated id stays with the
// first element, as a key's first match did.
TEST(XmiIds, NamespacedIdsBecomeDocumentIdsAndTheFirstOfARepeatedIdWins)
{
    QString error;
    XmlDocument document = XmlDocument::loadXML(
        QByteArrayLiteral("<xmi:XMI xmlns:xmi=\"http://www.omg.org/spec/XMI/20131001\" xmlns:x2=\"http://schema.omg.org/spec/XMI/2.1\">"
                          "<a xmi:id=\"one\"><b x2:id=\"two\"><c xmi:id=\"one\" name=\"repeated\"/></b></a>"
                          "<d id=\"plain\"/><e xmi:id=\"\"/><f xmi:id=\"three\"/></xmi:XMI>"),
        &error);
    ASSERT_FALSE(document.isNull()) << error.toStdString();
    // Counted are "one", "two" and "three". The second "one", the empty id and the "id" without a
    // namespace are left out.
    EXPECT_EQ(RegisterXmiIds(document), 3);
    // xmlGetID returns the attribute registered under the id, and its parent is the element. An id
    // that was not registered gives an empty string.
    const auto elementOf = [&](const char *id) -> std::string {
        const xmlAttrPtr attribute = xmlGetID(document.raw(), BAD_CAST id);
        return attribute && attribute->parent ? reinterpret_cast<const char *>(attribute->parent->name) : "";
    };
    EXPECT_EQ(elementOf("one"), "a");
    EXPECT_EQ(elementOf("two"), "b");
    EXPECT_EQ(elementOf("three"), "f");
    EXPECT_EQ(elementOf("plain"), "");
    // and XPath's id() finds them, as the stylesheets use it
    EXPECT_EQ(document.documentElement().selectSingleNode(QStringLiteral("id('two')/*")).attribute("name"),
              QStringLiteral("repeated"));
}

TEST(XmiNamespaces, EveryXmi2VersionGetsTheSameUriAndOtherNamespacesStay)
{
    QString error;
    XmlDocument document = XmlDocument::loadXML(
        QByteArrayLiteral("<xmi:XMI xmlns:xmi=\"http://www.omg.org/spec/XMI/20131001\" xmlns:uml=\"http://www.eclipse.org/uml2/5.0.0/UML\">"
                          "<uml:Model xmi:id=\"m\"><a xmlns:x2=\"http://schema.omg.org/spec/XMI/2.1\" x2:id=\"two\" x2:type=\"uml:Class\"/>"
                          "<b xmlns:xmi=\"http://www.omg.org/XMI\" xmi:id=\"three\"/>"
                          "<c xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:type=\"uml:Actor\"/></uml:Model></xmi:XMI>"),
        &error);
    ASSERT_FALSE(document.isNull()) << error.toStdString();
    // The document declares three different XMI URIs, so at least two must change before all can
    // be equal. The uml and xsi declarations must not add to the count.
    EXPECT_EQ(UnifyXmiNamespaces(document), 2);
    // Paths start at the root element, so "*" is uml:Model. A path without a match and a node
    // without a namespace both give an empty string.
    const auto uriOf = [&](const char *path) -> std::string {
        const XmlNode node = document.documentElement().selectSingleNode(QString::fromLatin1(path));
        // libxml2 keeps attributes in xmlAttr, reached through a node pointer, so the node's type
        // decides which struct the namespace is read from.
        const xmlNs *ns = node.isNull() ? nullptr : node.raw()->type == XML_ATTRIBUTE_NODE
                                                        ? reinterpret_cast<const xmlAttr *>(node.raw())->ns
                                                        : node.raw()->ns;
        return ns ? reinterpret_cast<const char *>(ns->href) : "";
    };
    // local-name() avoids prefixes in the path, which would have to be bound to one of the URIs
    // under test.
    EXPECT_EQ(uriOf("*/@*[local-name()='id']"), kUnifiedXmiNamespace);
    EXPECT_EQ(uriOf("*/a/@*[local-name()='type']"), kUnifiedXmiNamespace);
    // Namespace declarations are not attributes in XPath, so @* finds only the id of b.
    EXPECT_EQ(uriOf("*/b/@*"), kUnifiedXmiNamespace);
    EXPECT_EQ(uriOf("*"), "http://www.eclipse.org/uml2/5.0.0/UML");
    EXPECT_EQ(uriOf("*/c/@*"), "http://www.w3.org/2001/XMLSchema-instance");
    // and the ids are still registered by any namespace
    EXPECT_EQ(RegisterXmiIds(document), 3);
}
