// The XMI conversions' keys filed in C++ must be libxslt's own tables, entry for entry and in the
// same order, on a fixture of the awkward forms and on every corpus file: the UML 2 first step's
// keys on the XMI 2 file, the XMI 1.x keys on what that step writes, the relationship step's keys
// on what the XMI 1.x step writes.

#include "corpuscheck.h"
#include "documents/xmikeyindex.h"
#include "documents/xmiroute.h"
#include "documents/xsltstylesheet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <libxml/hash.h>
#include <libxslt/keys.h>
#include <libxslt/transform.h>

#include <gtest/gtest.h>

#include <map>

using namespace documents;

namespace {

// Default list for expectLibxsltKeys: the keys that must be known and equal in size when an XMI
// 1.x stylesheet is compared.
const std::vector<const char *> kXmi1KeyNames = {"id", "refs", "viewsByElement", "diagramsByOwner", "umbrello", "viewIn"};

// A failed load is recorded with EXPECT, because gtest's ASSERT macros cannot be used in a
// function that returns a value. The null stylesheet is therefore still handed to the caller and
// the test runs on.
XsltStylesheet loadStylesheet(const QString &name)
{
    QString error;
    XsltStylesheet stylesheet = XsltStylesheet::load(QStringLiteral(TALVORA_CONFIG_DIR "/") + name, &error);
    EXPECT_FALSE(stylesheet.isNull()) << error.toStdString();
    return stylesheet;
}

// The running result for one key table, handed through the single void pointer of xmlHashScan. The
// index is borrowed and must outlive the scan; a fresh Comparison per table keeps the counts
// separate.
struct Comparison {
    const XmiKeyIndex *index = nullptr;
    std::string key;
    int entries = 0;
    int differing = 0;
    std::string firstDiffering;
};

// Callback for xmlHashScan, run once per value libxslt filed under the key. The payload is the
// node set for that value. Nodes are compared by address, so both sides must have been built over
// the same document.
void compareEntry(void *payload, void *data, const xmlChar *value)
{
    auto *comparison = static_cast<Comparison *>(data);
    const auto *expected = static_cast<const xmlNodeSet *>(payload);
    const std::vector<xmlNodePtr> *filed = comparison->index->find(comparison->key, reinterpret_cast<const char *>(value));
    // As a vector, the set can be compared in one step: first the length, then each pointer in
    // turn, so the same nodes in another order count as a difference.
    const std::vector<xmlNodePtr> wanted(expected->nodeTab, expected->nodeTab + expected->nodeNr);
    ++comparison->entries;
    // A value the index does not hold at all counts as differing; the null test must come first
    // because the second half dereferences the result.
    if (!filed || *filed != wanted) {
        // The old count is tested, so only the first mismatch is named. First means first in the
        // hash table's scan order, not in document order.
        if (comparison->differing++ == 0)
            comparison->firstDiffering = reinterpret_cast<const char *>(value);
    }
}

/// libxslt files every key of the stylesheet over the document; the index must hold the same.
void expectLibxsltKeys(const XsltStylesheet &stylesheet, const XmlDocument &document,
                       const std::vector<const char *> &keyNames = kXmi1KeyNames)
{
    // A failed ASSERT leaves only this function; the calling test carries on with its next
    // statement.
    ASSERT_TRUE(stylesheet.hasNativeKeys()) << "a key of the stylesheet is not one XmiKeyIndex files";
    xsltTransformContextPtr context = xsltNewTransformContext(stylesheet.raw(), document.raw());
    ASSERT_NE(context, nullptr);
    // Files all keys of the stylesheet for the main document without running a transformation;
    // otherwise the tables walked below would not be filled.
    xsltInitCtxtKeys(context, context->document);
    const XmiKeyIndex index(document.raw(), stylesheet.raw());
    std::map<std::string, int> libxsltSizes;
    // The document keeps its tables as an untyped pointer to a linked list, hence the cast.
    for (auto *table = static_cast<xsltKeyTablePtr>(context->document->keys); table; table = table->next) {
        Comparison comparison;
        comparison.index = &index;
        comparison.key = reinterpret_cast<const char *>(table->name);
        xmlHashScan(table->keys, compareEntry, &comparison);
        EXPECT_EQ(comparison.differing, 0) << "key " << comparison.key << ": " << comparison.differing << " of "
                                           << comparison.entries << " entries differ, first '" << comparison.firstDiffering << "'";
        // The scan only visits values libxslt has, so surplus values in the index would go unseen.
        // Keeping the size allows the check below: if every libxslt value matches and the counts
        // are equal, neither side holds anything extra.
        libxsltSizes[comparison.key] = comparison.entries;
    }
    for (const char *name : keyNames) {
        // Checked apart from the count, since a key the index does not know and a key with no
        // values could both look empty.
        EXPECT_TRUE(index.hasKey(name)) << name;
        // The map yields 0 for a key libxslt made no table for, so the index must then hold no
        // values under it either.
        EXPECT_EQ(index.valueCount(name), std::size_t(libxsltSizes[name])) << "values filed under key " << name;
    }
    // Releases the key tables with the context, so this has to follow the last use of them. The
    // document stays with the caller.
    xsltFreeTransformContext(context);
}

} // namespace

// Agreement with libxslt would also hold if both sides had filed nothing, so a few fixed lookups
// follow the full comparison.
TEST(XmiKeyIndex, FilesWhatLibxsltFilesOnEveryForm)
{
    const XsltStylesheet stylesheet = loadStylesheet(QStringLiteral("XMI-1.2.xsl"));
    QString error;
    const XmlDocument document = XmlDocument::load(QStringLiteral(TALVORA_CONVERSION_FIXTURES "/key-forms.xmi"), &error);
    ASSERT_FALSE(document.isNull()) << error.toStdString();
    expectLibxsltKeys(stylesheet, document);

    // The forms the fixture exists for really are filed.
    const XmiKeyIndex index(document.raw(), stylesheet.raw());
    ASSERT_NE(index.find("id", "CShop"), nullptr);
    EXPECT_EQ(index.find("id", "W"), nullptr) << "a widget is not a model element";
    ASSERT_NE(index.find("viewsByElement", "U"), nullptr);
    EXPECT_EQ(index.find("viewsByElement", "U")->size(), 5u) << "three views, then the two pgml groups that are not views as well";
    // The value of this key has two parts joined by a line break, here "pgml-2" and "U"; a lookup
    // must build exactly the same string.
    ASSERT_NE(index.find("viewIn", "pgml-2\nU"), nullptr);
}

TEST(XmiKeyIndex, ServesOnlyKeysItKnowsWordForWord)
{
    EXPECT_TRUE(loadStylesheet(QStringLiteral("XMI-1.1.xsl")).hasNativeKeys());
    EXPECT_TRUE(loadStylesheet(QStringLiteral("UML2-to-XMI12.xsl")).hasNativeKeys());
    EXPECT_TRUE(loadStylesheet(QStringLiteral("XMI2.xsl")).hasNativeKeys());

    // The same key name with another pattern is left to libxslt, which then gives the answer.
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("other-key.xsl"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // This "id" takes in any element with an xmi.id, so it files the widget W, which the key of
    // XMI-1.2.xsl leaves out. The transformation must print 1; an answer taken from the native
    // index would give 0.
    file.write(R"xsl(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="text"/>
  <xsl:key name="id" match="*[@xmi.id]" use="@xmi.id"/>
  <xsl:template match="/"><xsl:value-of select="count(key('id', 'W'))"/></xsl:template>
</xsl:stylesheet>)xsl");
    // Closing flushes the buffered text, which must be on disk before the stylesheet is loaded by
    // its path.
    file.close();
    QString error;
    const XsltStylesheet other = XsltStylesheet::load(path, &error);
    ASSERT_FALSE(other.isNull()) << error.toStdString();
    EXPECT_FALSE(other.hasNativeKeys());
    const XmlDocument document = XmlDocument::load(QStringLiteral(TALVORA_CONVERSION_FIXTURES "/key-forms.xmi"), &error);
    EXPECT_EQ(other.transform(document, &error), QByteArray("1")) << error.toStdString();
}

// The parameter is a file path relative to the corpus root, beginning with "xmi/" or "xmi2/".
class CorpusKeys : public ::testing::TestWithParam<std::string>
{
};

// The document variable is replaced as the route advances, so each comparison sees the tree that
// its stylesheet would be given.
TEST_P(CorpusKeys, FilesWhatLibxsltFiles)
{
    const QString path = QDir(corpuscheck::CorpusRoot()).filePath(QString::fromStdString(GetParam()));
    if (!QFileInfo::exists(path))
        GTEST_SKIP() << path.toStdString() << " is not there (TALVORA_CORPUS)";
    QString error;
    XmlDocument document = XmlDocument::load(path, &error);
    ASSERT_FALSE(document.isNull()) << error.toStdString();
    const XmiRoute route = ChooseXmiRoute(document.documentElement());
    // The emptiness test must stay first, as last() may not be called on an empty list.
    if (route.stylesheets.isEmpty() || (route.stylesheets.last() != u"XMI-1.1.xsl" && route.stylesheets.last() != u"XMI-1.2.xsl"))
        GTEST_SKIP() << "not read by the XMI 1.x stylesheets";
    if (route.uml2) {
        // with its layout files under the root, as the open path places them
        for (const QString &companion : LayoutCompanions(path)) {
            const XmlDocument layout = XmlDocument::load(companion, &error);
            ASSERT_FALSE(layout.isNull()) << error.toStdString();
            // The layout document is gone at the end of each pass, so its root is copied deeply
            // into the target document, which then owns the copy.
            xmlAddChild(document.documentElement().raw(), xmlDocCopyNode(layout.documentElement().raw(), document.raw(), 1));
        }
        // Runs after the layouts are attached, so that it works on the joined tree, and before the
        // keys are filed over it.
        PrepareUml2Document(document);
        expectLibxsltKeys(loadStylesheet(route.stylesheets.first()), document, {"applied", "sirius"});
    }
    // Runs every stylesheet but the last: a route of three runs steps 0 and 1, a route of one runs
    // none and the loaded document is compared directly.
    for (qsizetype step = 0; step + 1 < route.stylesheets.size(); ++step) {
        document = loadStylesheet(route.stylesheets[step]).transformToDocument(document, {}, &error);
        ASSERT_FALSE(document.isNull()) << error.toStdString();
    }
    const XsltStylesheet last = loadStylesheet(route.stylesheets.last());
    expectLibxsltKeys(last, document);
    // what the relationship step reads in the default mode
    const XmlDocument converted = last.transformToDocument(document, {{QByteArrayLiteral("relationshipNodes"), QStringLiteral("no")}}, &error);
    ASSERT_FALSE(converted.isNull()) << error.toStdString();
    expectLibxsltKeys(loadStylesheet(QStringLiteral("XMI2.xsl")), converted, {"removed"});
}

namespace {

// Called while gtest registers the tests, before any of them runs. A folder that does not exist
// simply lists nothing, and sorting by name keeps the order of the cases stable.
std::vector<std::string> corpusFiles()
{
    std::vector<std::string> names;
    const QDir root(corpuscheck::CorpusRoot());
    for (const QString &folder : {QStringLiteral("xmi"), QStringLiteral("xmi2")}) {
        for (const QString &name : QDir(root.filePath(folder)).entryList({QStringLiteral("*.xmi"), QStringLiteral("*.uml")}, QDir::Files, QDir::Name))
            names.push_back((folder + u'/' + name).toStdString());
    }
    return names;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Xmi, CorpusKeys, ::testing::ValuesIn(corpusFiles()), corpuscheck::TestName);
// Without a corpus the list is empty, which gtest would otherwise report as a failure of the
// suite.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CorpusKeys);
