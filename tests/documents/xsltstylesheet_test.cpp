/*
 * Runs XSLT stylesheets over small inputs and checks both the text they give and the failures they
 * report. Each test writes its stylesheets into a temporary folder, loads them by path and
 * transforms a document parsed from memory. The short cases keep text and error side by side in
 * one result, so a refusal shows as empty text with a message. The cache test compares compiled
 * stylesheets by address, and the last two tests share a slow transformation so that a progress
 * callback is called while it runs.
 */
#include "documents/stylesheetcache.h"
#include "documents/xsltstylesheet.h"

#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "testfiles.h"

using documents::XmlDocument;
using documents::XsltStylesheet;

using documentstest::writeFile;

namespace {

// The text output method keeps an XML declaration out of the result, so tests can compare bare
// bytes such as "hello". The output element stands before the body, which suits xsl:include and
// templates; an xsl:import in the body would come too late, as XSLT wants imports before all other
// children.
QByteArray stylesheet(const QByteArray &body, const QByteArray &output = "<xsl:output method=\"text\"/>")
{
    return "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">" + output + body
        + "</xsl:stylesheet>";
}

struct Transformed {
    QByteArray text;
    QString error;
};

// One error string goes through loading, parsing and transforming, so a caller finds the message
// in the same place whichever step failed. A stylesheet that does not load ends the run early,
// with empty text and the loader's message.
Transformed run(const QString &stylesheetPath, const QByteArray &input)
{
    Transformed result;
    const XsltStylesheet style = XsltStylesheet::load(stylesheetPath, &result.error);
    if (style.isNull())
        return result;
    const XmlDocument document = XmlDocument::loadXML(input, &result.error);
    result.text = style.transform(document, &result.error);
    return result;
}

} // namespace

TEST(XsltStylesheet, TransformsToTextAsTheOutputElementSays)
{
    QTemporaryDir dir;
    const QString xml = writeFile(dir, "x.xsl", stylesheet(
        "<xsl:template match=\"/\"><diagram languageVersion=\"1000\"><xsl:for-each select=\"//c\"><node name=\"{@n}\"/>"
        "</xsl:for-each><xsl:text> </xsl:text></diagram></xsl:template>",
        "<xsl:output method=\"xml\" omit-xml-declaration=\"yes\"/>"));
    // The two escaped bytes are the UTF-8 form of U+00E4. The line break between the elements must
    // not show up in the result, since the template selects only the c elements.
    const Transformed result = run(xml, "<m><c n=\"A\"/>\n<c n=\"\xc3\xa4\"/></m>");
    ASSERT_TRUE(result.text.startsWith("<diagram languageVersion=\"1000\"><node name=\"A\"/>")) << result.error.toStdString();
    EXPECT_FALSE(result.text.startsWith("<?xml"));
    QString error;
    // The result is parsed again instead of compared byte by byte, because a serializer may write
    // the umlaut as raw bytes or as a character reference and both mean the same name.
    const XmlDocument reread = XmlDocument::loadXML(result.text, &error);
    const std::vector<documents::XmlNode> nodes = reread.documentElement().childElements("node");
    ASSERT_EQ(nodes.size(), 2u) << error.toStdString();
    EXPECT_EQ(nodes[1].attribute("name"), QString::fromUtf8("\u00e4"));
    EXPECT_TRUE(result.text.endsWith("/> </diagram>\n")); // xsl:text keeps its white space
}

TEST(XsltStylesheet, ImportsResolveBesideTheStylesheet)
{
    QTemporaryDir dir;
    writeFile(dir, "common.xsl", stylesheet("<xsl:template name=\"hello\">hello</xsl:template>"));
    // The include is a bare file name, so it is found only if it is resolved against the folder of
    // main.xsl and not against the working directory of the test.
    const QString main = writeFile(dir, "main.xsl", stylesheet(
        "<xsl:include href=\"common.xsl\"/><xsl:template match=\"/\"><xsl:call-template name=\"hello\"/></xsl:template>"));
    EXPECT_EQ(run(main, "<a/>").text, QByteArray("hello"));
}

TEST(XsltStylesheet, CompiledOnceUntilAFileOfItChanges)
{
    QTemporaryDir dir;
    writeFile(dir, "common.xsl", stylesheet("<xsl:template name=\"hello\">hello</xsl:template>"));
    const QString main = writeFile(dir, "main.xsl", stylesheet(
        "<xsl:include href=\"common.xsl\"/><xsl:template match=\"/\"><xsl:call-template name=\"hello\"/></xsl:template>"));
    // A null stylesheet gives empty bytes, so a failed compilation shows up as a failed comparison
    // and not as a crash.
    const auto sayHello = [&](const std::shared_ptr<const XsltStylesheet> &compiled) {
        QString error;
        const XmlDocument document = XmlDocument::loadXML("<a/>", &error);
        return compiled ? compiled->transform(document, &error) : QByteArray();
    };
    QString error;
    // This pointer is held to the end of the test. Besides being used again below, it keeps the
    // first object alive, so a newly compiled one cannot land on the same address and pass for it.
    const auto first = documents::CompiledStylesheet(main, &error);
    ASSERT_TRUE(first) << error.toStdString();
    EXPECT_EQ(documents::CompiledStylesheet(main, &error), first) << "compiled again though nothing changed";

    // An included file changed on disk: the next open reads it.
    writeFile(dir, "common.xsl", stylesheet("<xsl:template name=\"hello\">hello again</xsl:template>"));
    const auto changed = documents::CompiledStylesheet(main, &error);
    EXPECT_NE(changed, first);
    EXPECT_EQ(sayHello(changed), QByteArray("hello again"));
    EXPECT_EQ(sayHello(first), QByteArray("hello")) << "a stylesheet in use stays as it was compiled";

    // A stylesheet that no longer compiles is refused, not served from before.
    writeFile(dir, "common.xsl", "<xsl:stylesheet");
    // Only common.xsl is broken here and main.xsl is as before, so the message has to name the
    // included file for a reader to find the cause.
    EXPECT_FALSE(documents::CompiledStylesheet(main, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("common.xsl"))) << error.toStdString();
}

TEST(XsltStylesheet, RefusesWritingFilesAndFolders)
{
    QTemporaryDir dir;
    // The folder "sub" does not exist beforehand, so creating it on the way to the file would be
    // noticed as well as the file itself.
    const QByteArray target = dir.filePath("sub/written.txt").toUtf8();
    // The xsl:document element belongs to XSLT 1.1, so the stylesheet is written out here; the
    // helper would declare version 1.0.
    const QString path = writeFile(dir, "w.xsl",
        "<xsl:stylesheet version=\"1.1\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><xsl:template match=\"/\">"
        "<xsl:document href=\"" + target + "\" method=\"text\">owned</xsl:document>x</xsl:template></xsl:stylesheet>");
    const Transformed result = run(path, "<a/>");
    // The template also outputs a plain "x" after the refused element. Empty text shows that the
    // refusal fails the whole transformation and does not merely skip one instruction.
    EXPECT_TRUE(result.text.isEmpty());
    EXPECT_TRUE(result.error.startsWith(path + u':')) << result.error.toStdString();
    EXPECT_FALSE(QFile::exists(QString::fromUtf8(target)));
    EXPECT_FALSE(QFile::exists(dir.filePath("sub")));
}

TEST(XsltStylesheet, DocumentFunctionReadsLocalFilesSafely)
{
    QTemporaryDir dir;
    const QString secret = writeFile(dir, "secret.txt", "TOP-SECRET");
    writeFile(dir, "plain.xml", "<d>local</d>");
    // The entity points at the secret file by its absolute path, so expanding it would put the
    // file's text inside the d element.
    writeFile(dir, "evil.xml", "<!DOCTYPE d [<!ENTITY x SYSTEM \"file://" + secret.toUtf8() + "\">]><d>&x;</d>");
    const QString path = writeFile(dir, "d.xsl", stylesheet(
        "<xsl:template match=\"/\">[<xsl:value-of select=\"document('plain.xml')\"/>]"
        "[<xsl:value-of select=\"document('evil.xml')\"/>]</xsl:template>"));
    const Transformed result = run(path, "<a/>");
    // The brackets make an empty value visible: the plain file gives "local", the entity gives
    // nothing, and the transformation still runs to its end.
    EXPECT_EQ(result.text, QByteArray("[local][]")) << result.error.toStdString();
}

TEST(XsltStylesheet, DocumentFunctionNeverUsesTheNetwork)
{
    QTemporaryDir dir;
    QTcpServer server;
    // The server really listens, on a free port the system picks, so an attempt to fetch the
    // address would reach it and be seen below.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QByteArray url = "http://127.0.0.1:" + QByteArray::number(server.serverPort()) + "/x.xml";
    const QString path = writeFile(dir, "n.xsl", stylesheet(
        "<xsl:template match=\"/\">[<xsl:value-of select=\"document('" + url + "')\"/>]</xsl:template>"));
    const Transformed result = run(path, "<a/>");
    EXPECT_TRUE(result.text.isEmpty());
    EXPECT_TRUE(result.error.contains(u"refused")) << result.error.toStdString();
    // A connection made during the run would still be pending now, so a short wait of 50 ms is
    // enough to notice it.
    EXPECT_FALSE(server.waitForNewConnection(50));
}

TEST(XsltStylesheet, ReportsBadStylesheetsAndFailedTransformations)
{
    QTemporaryDir dir;
    const QString notXslt = writeFile(dir, "a.xsl", "<notxsl/>");
    // The entity is declared but not used, so the declaration alone is what gets the stylesheet
    // refused.
    const QString withEntity = writeFile(dir, "b.xsl", "<!DOCTYPE x [<!ENTITY nbsp \"&#160;\">]>" + stylesheet(""));
    const QString terminates = writeFile(dir, "c.xsl", stylesheet(
        "<xsl:template match=\"/\"><xsl:message terminate=\"yes\">cannot convert this</xsl:message></xsl:template>"));
    QString error;
    EXPECT_TRUE(XsltStylesheet::load(notXslt, &error).isNull());
    EXPECT_TRUE(error.startsWith(notXslt + u':')) << error.toStdString();
    EXPECT_TRUE(XsltStylesheet::load(withEntity, &error).isNull());
    EXPECT_TRUE(error.contains(u"The file declares entities")) << error.toStdString();
    const Transformed result = run(terminates, "<a/>");
    EXPECT_TRUE(result.text.isEmpty());
    EXPECT_TRUE(result.error.contains(u"cannot convert this")) << result.error.toStdString();
}

namespace {

// A transformation of about half a second: each of 6000 elements, in document order, does a loop of a
// hundred steps.
struct LongTransformation {
    QTemporaryDir dir;
    XsltStylesheet style;
    XmlDocument input;

    // For each e element the loop visits the 100 t elements and writes last() at the final one
    // only, which gives "100". The whole result is therefore 6000 times 3 bytes, a length the
    // tests use to tell a complete run from a partial one.
    LongTransformation()
    {
        QString error;
        style = XsltStylesheet::load(writeFile(dir, "long.xsl", stylesheet(
            "<xsl:template match=\"/\"><xsl:apply-templates select=\"r/e\"/></xsl:template>"
            "<xsl:template match=\"e\"><xsl:for-each select=\"/r/s/t\">"
            "<xsl:if test=\"position() = last()\"><xsl:value-of select=\"last()\"/></xsl:if></xsl:for-each>"
            "</xsl:template>")), &error);
        QByteArray text = "<r><s>" + QByteArray("<t/>").repeated(100) + "</s>";
        for (int i = 0; i < 6000; ++i)
            text += "<e/>";
        input = XmlDocument::loadXML(text + "</r>", &error);
    }
};

} // namespace

// While a stylesheet runs it tells how far through its input it is, only ever forward, and its
// result is what it is without being watched.
TEST(XsltStylesheet, TellsHowFarARunningTransformationHasCome)
{
    const LongTransformation run;
    ASSERT_FALSE(run.style.isNull());
    QString error;
    const QByteArray unwatched = run.style.transform(run.input, {}, &error);
    ASSERT_EQ(unwatched.size(), 6000 * 3) << error.toStdString();

    std::vector<int> told;
    const QByteArray watched = run.style.transform(run.input, {}, &error, [&](int percent) {
        told.push_back(percent);
        return true;
    });
    EXPECT_EQ(watched, unwatched);
    // Two reports are the least that can show movement, and front() and back() need a filled
    // vector, so the test stops here otherwise.
    ASSERT_GE(told.size(), 2u);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_GE(told.front(), 0);
    EXPECT_LE(told.back(), 100);
    // The walk's place in the input moves on; the inner loop over the first few elements does not
    // hold it back, nor does it count as having reached the end.
    EXPECT_GT(told.back(), told.front());
    EXPECT_LT(told.front(), 90);
}

// Answering false stops the transformation where it is: nothing more is done or reported, and
// the failure says it was stopped.
TEST(XsltStylesheet, AProgressThatAnswersFalseStopsTheTransformationHalfWay)
{
    const LongTransformation run;
    ASSERT_FALSE(run.style.isNull());
    int told = 0;
    int lastPercent = -1;
    QString error;
    const QByteArray text = run.style.transform(run.input, {}, &error, [&](int percent) {
        lastPercent = percent;
        // The first call counts to 1 and goes on, the second counts to 2 and answers false. A
        // count still at 2 afterwards shows that no further report followed the refusal.
        return ++told < 2;
    });
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(told, 2);
    EXPECT_LT(lastPercent, 100);
    EXPECT_TRUE(error.contains(QLatin1String("stopped before its end"))) << error.toStdString();
    // The same stylesheet runs to its end again afterwards.
    EXPECT_EQ(run.style.transform(run.input, {}, &error).size(), 6000 * 3);
}
