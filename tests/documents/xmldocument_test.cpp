/*
 * Checks the XML layer from both ends: which input it opens or refuses, how nodes are read,
 * searched and built, and how a document is written to disk. Refused input must give a null
 * document and an error text, which starts with the file's path when a file was loaded. Several
 * tests also bound time or memory, since hostile input must be turned away before it is expanded.
 * The save test lowers the file size limit of the whole process for a moment and restores it
 * before checking results.
 */
#include "documents/xmldocument.h"
#include "documents/xmlsafety.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "testfiles.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>

using documents::XmlDocument;
using documents::XmlNode;

using documentstest::readFile;
using documentstest::writeFile;

namespace {

// The highest resident size so far, in KiB on Linux. It never falls, so the difference between two
// calls shows only growth beyond the earlier peak.
long peakMemoryKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Nine levels of entities, each naming the one below ten times: lol9 would expand to 10^9 copies
// of "lol", about 3 GB, from less than 1 KB of text.
QByteArray billionLaughs()
{
    QByteArray text = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol0 \"lol\">\n";
    for (int i = 1; i <= 9; ++i)
        text += QStringLiteral("<!ENTITY lol%1 \"%2\">\n").arg(i).arg(QStringLiteral("&lol%1;").arg(i - 1).repeated(10)).toUtf8();
    return text + "]>\n<diagram>&lol9;</diagram>";
}

// One entity of 20000 bytes used 20000 times would expand to 400 MB from about 80 KB of text.
// Nothing is nested, so a limit on entity depth alone would not catch it.
QByteArray quadraticBlowup()
{
    return "<!DOCTYPE d [<!ENTITY a \"" + QByteArray(20000, 'x') + "\">]><diagram>" + QByteArray("&a;").repeated(20000)
        + "</diagram>";
}

// Resident memory now, from /proc (0 where it cannot be read).
long residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field is the number of resident pages. With pages of 4096 bytes, 2000 pages give
    // 2000 * 4 = 8000 KiB.
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

struct BadInput {
    const char *label;
    // A byte array with its own length and not a C string, because the binary case contains zero
    // bytes.
    QByteArray content;
    const char *expected; // part of the error after the file name
};

} // namespace

TEST(XmlDocumentLoad, RefusesBadAndHostileFilesQuicklyWithAClearError)
{
    QTemporaryDir dir;
    // The marker stands in a file that the external entities point to; finding it in an error
    // would prove that the file had been read.
    const QString secretPath = writeFile(dir, "secret.txt", "TOP-SECRET");
    const QByteArray externalEntity = "<!DOCTYPE d [<!ENTITY x SYSTEM \"file://" + secretPath.toUtf8()
        + "\">]><diagram>&x;</diagram>";
    // A parameter entity is expanded inside the DTD itself, so it would be fetched even though the
    // document's content never refers to it.
    const QByteArray parameterEntity = "<!DOCTYPE d [<!ENTITY % p SYSTEM \"file://" + secretPath.toUtf8()
        + "\"> %p;]><diagram/>";
    const std::vector<BadInput> cases = {
        {"empty", QByteArray(), "The file is empty"},
        {"binary", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe\x01", 20), "(line 1)"},
        {"not well-formed", "<diagram>\n<node id='a'>\n</diagram>", "closed by the end tag of another (line 3) - Opening and ending tag mismatch"},
        {"two roots", "<diagram/><diagram/>", "goes on after its last element (line 1) - Extra content"},
        // Faults that do not stop the parse give way to the one that does.
        {"undeclared prefix, then a mismatch", "<diagram>\n<x:a/>\n<node>\n</diagram>",
         "closed by the end tag of another (line 4) - Opening and ending tag mismatch"},
        {"repeated xml:id, then a mismatch", "<diagram>\n<a xml:id='q'/><b xml:id='q'/>\n<node>\n</diagram>",
         "closed by the end tag of another (line 4) - Opening and ending tag mismatch"},
        {"billion laughs", billionLaughs(), "The file declares entities"},
        {"quadratic blowup", quadraticBlowup(), "The file declares entities"},
        {"external entity", externalEntity, "The file declares entities"},
        {"parameter entity", parameterEntity, "The file declares entities"},
    };
    for (const BadInput &bad : cases) {
        SCOPED_TRACE(bad.label);
        const QString path = writeFile(dir, QStringLiteral("bad.osd"), bad.content);
        const long memoryBefore = peakMemoryKiB();
        QElapsedTimer timer;
        timer.start();
        QString error;
        const XmlDocument document = XmlDocument::load(path, &error);
        // One second and 64 MiB are far below what expanding either entity bomb would take, so a
        // parser that starts to expand them and gives up late fails here.
        EXPECT_LT(timer.elapsed(), 1000);
        EXPECT_LT(peakMemoryKiB() - memoryBefore, 64 * 1024);
        EXPECT_TRUE(document.isNull());
        EXPECT_TRUE(document.documentElement().isNull());
        EXPECT_TRUE(error.startsWith(QDir::toNativeSeparators(path) + u':')) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(bad.expected))) << error.toStdString();
        EXPECT_FALSE(error.contains(u"TOP-SECRET"));
        // Setting this variable prints the messages, so that their wording can be read as a user
        // would see it.
        if (std::getenv("TALVORA_SHOW_ERRORS"))
            std::printf("%s\n", qPrintable(error));
    }
}

// A large document is many small blocks; once it is gone, the memory it held must go back to
// the system, not stay with the program. A few MiB of text show it as well as a huge file would.
TEST(XmlDocumentLoad, ALargeDocumentGivesItsMemoryBackWhenFreed)
{
    QByteArray text = "<diagram>";
    for (int i = 0; i < 25000; ++i)
        text += "<node id=\"n" + QByteArray::number(i) + "\" name=\"Node\" type=\"Class\"><location x=\"1\" y=\"2\"/></node>";
    text += "</diagram>";
    const long before = residentKiB();
    if (before == 0)
        GTEST_SKIP() << "no /proc/self/statm here";
    // Declared outside the block below, because the document has to be destroyed at the end of
    // that block while the figure is still needed.
    long loaded = 0;
    {
        QString error;
        const XmlDocument document = XmlDocument::loadXML(text, &error);
        ASSERT_FALSE(document.isNull()) << error.toStdString();
        // Measured while the document is still alive.
        loaded = residentKiB();
    }
    const long after = residentKiB();
    // Without real growth the next check would mean nothing, so this one has to pass first.
    ASSERT_GT(loaded - before, 8 * 1024) << "the document should take several MiB";
    // Up to a quarter may stay behind: if loading took 20 MiB, less than 5 MiB of it may remain.
    EXPECT_LT(after - before, (loaded - before) / 4) << "before " << before << " KiB, loaded " << loaded
                                                     << " KiB, after " << after << " KiB";
}

TEST(XmlDocumentLoad, NotWellFormedNamesTheLineOfTheFirstFault)
{
    QString error;
    XmlDocument::loadXML("<diagram>\n<node>\n<note>a</node>\n</diagram>", &error);
    EXPECT_TRUE(error.contains(u"(line 3)")) << error.toStdString();
}

// Our own depth limit replaces libxml2's fixed 256 levels: exactly the limit opens, one more
// is refused with a message that says so.
TEST(XmlDocumentLoad, NestingIsLimitedToTheDocumentedDepth)
{
    const auto nested = [](int depth) {
        return QByteArray("<e>").repeated(depth) + QByteArray("</e>").repeated(depth);
    };
    QString error;
    EXPECT_FALSE(XmlDocument::loadXML(nested(documents::kMaxElementDepth), &error).isNull()) << error.toStdString();
    // Cleared so that the text checked below can come only from the second load.
    error.clear();
    EXPECT_TRUE(XmlDocument::loadXML(nested(documents::kMaxElementDepth + 1), &error).isNull());
    EXPECT_TRUE(error.contains(QStringLiteral("more than %1 levels deep (line 1)").arg(documents::kMaxElementDepth)))
        << error.toStdString();
}

TEST(XmlDocumentLoad, MissingFileNamesTheFile)
{
    QString error;
    const XmlDocument document = XmlDocument::load(QStringLiteral("/nonexistent/x.osd"), &error);
    EXPECT_TRUE(document.isNull());
    EXPECT_TRUE(error.startsWith(u"/nonexistent/x.osd: ")) << error.toStdString();
}

TEST(XmlDocumentLoad, ExternalDtdIsNeverRead)
{
    QTemporaryDir dir;
    writeFile(dir, "evil.dtd", "<!ENTITY x \"TOP-SECRET\">");
    // The DTD lies next to the document, where its relative name would lead, and it alone defines
    // the entity x.
    const QString path = writeFile(dir, "a.osd", "<!DOCTYPE diagram SYSTEM \"evil.dtd\">\n<diagram><node name='n'/>&x;</diagram>");
    QString error;
    const XmlDocument document = XmlDocument::load(path, &error);
    // Whatever the parser makes of the undeclared entity, the DTD's text never arrives.
    if (!document.isNull()) {
        EXPECT_FALSE(document.documentElement().text().contains(u"TOP-SECRET"));
    }
    EXPECT_FALSE(error.contains(u"TOP-SECRET"));
}

TEST(XmlDocumentLoad, ReadsDeclaredEncodings)
{
    QString error;
    // Byte 0xE9 is é and byte 0x80 the euro sign in windows-1252. In Latin-1 0x80 is a control
    // character, so the second one shows that the declared encoding is used and not a near
    // relative.
    const XmlDocument document = XmlDocument::loadXML("<?xml version=\"1.0\" encoding=\"windows-1252\"?><a n=\"caf\xe9 \x80\"/>", &error);
    ASSERT_FALSE(document.isNull()) << error.toStdString();
    EXPECT_EQ(document.documentElement().attribute("n"), QString::fromUtf8("caf\u00e9 \u20ac"));
}

TEST(XmlDocumentLoad, DropsWhitespaceOnlyTextUnlessPreserved)
{
    QString error;
    const XmlDocument document = XmlDocument::loadXML(
        "<a>\n  <b>x</b>\r\n\t<c> y </c> <d xml:space=\"preserve\"> <e> </e></d><f><![CDATA[ ]]></f>\n</a>", &error);
    ASSERT_FALSE(document.isNull()) << error.toStdString();
    const std::vector<XmlNode> children = document.documentElement().children();
    // Only the four elements are left: the line breaks and blanks between them are gone.
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children[0].name(), u"b");
    // Blanks around other text stay; only text made up wholly of whitespace is dropped.
    EXPECT_EQ(children[1].text(), u" y ");
    const XmlNode d = children[2];
    // The blank before e counts as a child here, and the one inside e stays too, since xml:space
    // applies to everything below the element that carries it.
    ASSERT_EQ(d.children().size(), 2u);
    EXPECT_TRUE(d.children()[0].isText());
    EXPECT_EQ(d.firstChildElement("e").text(), u" ");
    // A blank in a CDATA section is kept even without xml:space.
    EXPECT_EQ(children[3].text(), u" ");
}

TEST(XmlNodeAttributes, ReadQualifiedNamesAndReferences)
{
    QString error;
    const XmlDocument document = XmlDocument::loadXML(
        "<XMI xmlns:UML=\"u\"><UML:Class xmi.id=\"c1\" name=\"a&amp;b&#x41;\" empty=\"\"/><Class/><UML:Class/></XMI>", &error);
    ASSERT_FALSE(document.isNull()) << error.toStdString();
    const XmlNode root = document.documentElement();
    // Names are matched with their prefix as written, so "UML:Class" finds two elements and
    // "Class" only the one without a prefix.
    ASSERT_EQ(root.childElements("UML:Class").size(), 2u);
    EXPECT_EQ(root.childElements("Class").size(), 1u);
    const XmlNode type = root.firstChildElement("UML:Class");
    EXPECT_EQ(type.name(), u"UML:Class");
    EXPECT_EQ(type.attribute("xmi.id"), u"c1");
    // References are resolved while reading: &amp; gives "&" and &#x41; gives "A".
    EXPECT_EQ(type.attribute("name"), u"a&bA");
    bool present = false;
    // An empty attribute and a missing one both read as empty text. The flag tells them apart, and
    // a missing one is also a null string.
    EXPECT_TRUE(type.attribute("empty", &present).isEmpty());
    EXPECT_TRUE(present);
    EXPECT_TRUE(type.attribute("missing", &present).isNull());
    EXPECT_FALSE(present);
    EXPECT_FALSE(type.hasAttribute("id"));
}

TEST(XmlNodeBuilding, KeepsAttributeOrderAndWritesUtf8WithoutDeclaration)
{
    QString error;
    XmlDocument document = XmlDocument::loadXML("<diagram></diagram>", &error);
    XmlNode root = document.documentElement();
    root.setAttribute("languageVersion", QStringLiteral("1000"));
    root.setAttribute("type", QStringLiteral("uml"));
    root.setAttribute("languageVersion", QStringLiteral("999")); // replaced in place
    XmlNode node = root.appendChild(document.createElement("node"));
    node.appendAttribute("name", QString::fromUtf8("\u00e4 <\"&\">\r\nb\x01"));
    // A null string is written as an empty attribute, not left out.
    node.appendAttribute("id", QString());
    XmlNode note = node.appendChild(document.createElement("note"));
    note.appendChild(document.createTextNode(QStringLiteral("a")));
    note.appendChild(document.createTextNode(QStringLiteral("b")));
    note.appendChild(document.createElement("br"));
    EXPECT_EQ(note.children().size(), 3u); // adjacent text nodes stay apart

    const QByteArray text = document.toByteArray();
    // CR and LF in an attribute are written as references, because a parser would otherwise turn
    // them into blanks. The character 0x01 has no place in XML and is dropped. The two text nodes
    // run together as "ab".
    EXPECT_EQ(text, QByteArray("<diagram languageVersion=\"999\" type=\"uml\"><node name=\"\xc3\xa4 &lt;&quot;&amp;&quot;&gt;&#13;&#10;b\" "
                               "id=\"\"><note>ab<br/></note></node></diagram>\n"));
    const XmlDocument reread = XmlDocument::loadXML(text, &error);
    ASSERT_FALSE(reread.isNull()) << error.toStdString();
    EXPECT_EQ(reread.documentElement().firstChildElement("node").attribute("name"), QString::fromUtf8("\u00e4 <\"&\">\r\nb"));
}

TEST(XmlNodeBuilding, AppendChildCopiesForeignNodesAndRefusesCycles)
{
    QString error;
    XmlDocument first = XmlDocument::loadXML("<a><b/></a>", &error);
    XmlDocument second = XmlDocument::loadXML("<c/>", &error);
    XmlNode b = first.documentElement().firstChildElement("b");
    // The node belongs to another document, so a copy is attached and the original stays where it
    // was.
    const XmlNode copy = second.documentElement().appendChild(b);
    EXPECT_FALSE(copy.isNull());
    EXPECT_NE(copy.raw(), b.raw());
    EXPECT_EQ(first.documentElement().children().size(), 1u);
    // The root is an ancestor of b; placing it below b would close a cycle, so the call gives back
    // a null node and changes nothing.
    EXPECT_TRUE(b.appendChild(first.documentElement()).isNull());
    EXPECT_EQ(second.toByteArray(), QByteArray("<c><b/></c>\n"));
    first.createElement("never-attached"); // freed with its document
}

TEST(XmlNodeXPath, SelectsRelativeToTheNode)
{
    QString error;
    const XmlDocument document = XmlDocument::loadXML(
        "<diagram><node id='1'><node id='2' type='Class'/><node id='3' type='Actor'/><node id=\"it's &quot;x&quot;\"/></node></diagram>",
        &error);
    const XmlNode top = document.documentElement().firstChildElement("node");
    // The path starts at the node with id 1, not at the document. It picks the two children that
    // have a type and yields their id attributes as nodes; the third child has no type and is
    // passed over.
    const std::vector<XmlNode> ids = top.selectNodes(QStringLiteral("node[@type]/@id"));
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0].value(), u"2");
    EXPECT_EQ(ids[1].text(), u"3");
    EXPECT_TRUE(top.selectSingleNode(QStringLiteral("bookmarks")).isNull());
    EXPECT_EQ(document.documentElement().selectSingleNode(QStringLiteral("node")).attribute("id"), u"1");
    EXPECT_TRUE(top.selectNodes(QStringLiteral("node[@id=")).empty()); // malformed: nothing, no crash

    // XPath 1.0 has no escape for a quote inside a string, so a value with both kinds cannot be
    // written as one plain literal. The helper has to build an expression that yields it.
    const QString awkward = QStringLiteral("it's \"x\"");
    const XmlNode found = top.selectSingleNode(QStringLiteral("node[@id=%1]").arg(documents::xpathStringLiteral(awkward)));
    EXPECT_EQ(found.attribute("id"), awkward);
}

TEST(XmlDocumentSave, WritesTheFileAndKeepsTheOldOneWhenWritingFails)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "a.osd", "old contents");
    QString error;
    XmlDocument document = XmlDocument::loadXML("<diagram></diagram>", &error);
    XmlNode root = document.documentElement();
    // Each element takes at least 14 bytes, so the document is over 28000 bytes, well past the
    // limit of 4096 set below.
    for (int i = 0; i < 2000; ++i)
        root.appendChild(document.createElement("node")).appendAttribute("id", QString::number(i));

    // A full disk, simulated with a file size limit (root may write anywhere).
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit tiny = old;
    tiny.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &tiny);
    const bool saved = document.save(path, &error);
    // Restored before the checks, so that nothing they write is cut short.
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(error.startsWith(QDir::toNativeSeparators(path) + QStringLiteral(": "))) << error.toStdString();
    // The path and ": " take up path.size() + 2 characters, so there must be a reason after them.
    EXPECT_GT(error.size(), path.size() + 2);
    EXPECT_EQ(readFile(path), QByteArray("old contents"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.osd")});

    // The failed attempt must leave the document usable: the same object saves once the limit is
    // gone.
    ASSERT_TRUE(document.save(path, &error)) << error.toStdString();
    EXPECT_EQ(readFile(path), document.toByteArray());
}

TEST(XmlDocumentSave, ReadOnlyTargetsStayUnchanged)
{
    // Root may write regardless of permissions, so the saves below would succeed.
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root: file permissions do not stop writing";
    QTemporaryDir dir;
    const QString path = writeFile(dir, "a.osd", "old contents");
    // The directory stays writable, so swapping in a new file by renaming would still be possible.
    // The save must refuse all the same.
    QFile::setPermissions(path, QFile::ReadOwner);
    QString error;
    const XmlDocument document = XmlDocument::loadXML("<diagram></diagram>", &error);
    EXPECT_FALSE(document.save(path, &error));
    EXPECT_TRUE(error.startsWith(QDir::toNativeSeparators(path)));
    EXPECT_EQ(readFile(path), QByteArray("old contents"));
    // Now the directory is closed to writing, so a new file cannot be created in it.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_FALSE(document.save(dir.filePath("b.osd"), &error));
    // Given back so that QTemporaryDir can delete its contents at the end.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(XmlDocumentLoad, ReadsEveryCorpusFile)
{
    const QByteArray configured = qgetenv("TALVORA_CORPUS");
    // The environment variable takes precedence; without it the corpus is looked for beside the
    // source tree.
    const QDir corpus(configured.isEmpty() ? QStringLiteral(TALVORA_SOURCE_DIR "/../shared/corpus") : QString::fromLocal8Bit(configured));
    const QStringList files = QDir(corpus.filePath("xmi")).entryList({QStringLiteral("*.xmi"), QStringLiteral("*.xml")}, QDir::Files);
    if (files.isEmpty())
        GTEST_SKIP() << "no corpus at " << corpus.absolutePath().toStdString() << " (set TALVORA_CORPUS)";
    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        QElapsedTimer timer;
        timer.start();
        QString error;
        const XmlDocument document = XmlDocument::load(corpus.filePath("xmi/" + name), &error);
        EXPECT_FALSE(document.isNull()) << error.toStdString();
        // The time limit applies to each file on its own, not to the whole run.
        EXPECT_LT(timer.elapsed(), 1000);
        if (!document.isNull()) {
            EXPECT_FALSE(document.documentElement().name().isEmpty());
        }
    }
}
