// The one open path of the window and the command line: what a successful open leaves in the
// diagram state, and that a file which cannot be opened says why and leaves the open diagram
// exactly as it was.

#include "app/opendiagramfile.h"

#include "../documents/testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

using documents::OpenStatus;

namespace {

class OpenDiagramFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_folders = app::ProgramFolders{QStringLiteral(TALVORA_DATA_DIR), m_folder.filePath(QStringLiteral("temp"))};
        QDir().mkpath(m_folders.tempFolder);
    }

    QString write(const QString &name, const QByteArray &text) { return documentstest::writeFile(m_folder, name, text); }

    /// The program's folders with a configuration folder `name` of the test's own, holding
    /// `templates` as the only stylesheet, XMI-1.2.xsl.
    app::ProgramFolders withFirstStage(const QString &name, const QByteArray &templates)
    {
        app::ProgramFolders folders = m_folders;
        folders.applicationFolder = m_folder.filePath(name);
        EXPECT_TRUE(QDir().mkpath(folders.applicationFolder + QStringLiteral("/config")));
        write(name + QStringLiteral("/config/XMI-1.2.xsl"),
              "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">" + templates
                  + "</xsl:stylesheet>");
        return folders;
    }

    app::OpenedDiagram open(const QString &path, model::DiagramState &state)
    {
        return app::OpenDiagramFile(path, m_folders, false, state);
    }

    QTemporaryDir m_folder;
    app::ProgramFolders m_folders;
};

const QByteArray kShop = "<diagram languageVersion=\"1000\" type=\"uml\"><node id=\"m\" name=\"Shop\" type=\"Model\">"
                         "<node id=\"c\" name=\"Customer\" type=\"Class\"/></node>"
                         "<bookmarks><bookmark name=\"\" target=\"\"/><bookmark name=\"Customer: Class\" target=\"c\"/>"
                         "</bookmarks></diagram>";

// A diagram of about 1 MB: parsed in many reads.
QByteArray largeDiagram()
{
    QByteArray text = "<diagram languageVersion=\"1000\" type=\"uml\"><node id=\"m\" name=\"Big\" type=\"Model\">";
    for (int i = 0; i < 20000; ++i)
        text += "<node id=\"n" + QByteArray::number(i) + "\" name=\"Node\" type=\"Class\"/>";
    return text + "</node></diagram>";
}

TEST_F(OpenDiagramFile, ASuccessfulOpenReplacesTheDiagramButKeepsTheForwardHistory)
{
    model::DiagramState state;
    ASSERT_TRUE(open(write(QStringLiteral("first.osd"), kShop), state).opened());
    state.backStack = {QStringLiteral("m")};
    state.forwardStack = {QStringLiteral("c")};

    const app::OpenedDiagram opened = open(write(QStringLiteral("second.osd"), kShop), state);
    ASSERT_TRUE(opened.opened()) << opened.error.text().toStdString();
    EXPECT_TRUE(opened.error.reason.isEmpty());
    ASSERT_TRUE(state.rootNode);
    EXPECT_EQ(state.rootID, QStringLiteral("m"));
    EXPECT_EQ(state.rootNode->name(), QStringLiteral("Shop"));
    EXPECT_EQ(state.diagramKind, model::UmlDiagram);
    EXPECT_TRUE(state.nodeById(QStringLiteral("c")));
    EXPECT_EQ(state.nodeRegistry.count(), 2);
    EXPECT_TRUE(state.backStack.isEmpty());
    EXPECT_EQ(state.forwardStack, QStringList{QStringLiteral("c")});
    // The placeholder keeps its place, hidden; the bookmark after it is numbered by position.
    ASSERT_EQ(opened.bookmarkMenu.size(), 2u);
    EXPECT_FALSE(opened.bookmarkMenu[0].visible);
    EXPECT_TRUE(opened.bookmarkMenu[1].visible);
    EXPECT_EQ(opened.bookmarkMenu[1].caption, QStringLiteral("&2 Customer: Class"));
    EXPECT_EQ(state.bookmarks, (QMap<QString, QString>{{QStringLiteral("1"), QStringLiteral("c")}}));
}

TEST_F(OpenDiagramFile, AFileThatCannotBeOpenedSaysWhyAndLeavesTheDiagramAlone)
{
    const QByteArray editionLine = "\r\n<!DOCTYPE diagram SYSTEM \"ostra2.dtd\">";
    struct Case {
        const char *name;
        QString path;
        OpenStatus status;
        const char *reasonPart;
        int line;
    };
    const Case cases[] = {
        {"missing", m_folder.filePath(QStringLiteral("absent.osd")), OpenStatus::Unreadable, "does not exist", 0},
        {"a folder", m_folder.path(), OpenStatus::Unreadable, "a folder, not a file", 0},
        {"not well-formed", write(QStringLiteral("broken.osd"), "<diagram>\n<node id=\"a\">\n</diagram>"),
         OpenStatus::NotWellFormed, "", 3},
        // Parsed from memory once the edition line is gone, yet still reported as the file.
        {"not well-formed after an edition line",
         write(QStringLiteral("edition.xml"), "<?xml version=\"1.0\"?>" + editionLine + "\n<diagram>\n<node>\n</diagram>"),
         OpenStatus::NotWellFormed, "", 4},
        {"empty", write(QStringLiteral("empty.osd"), ""), OpenStatus::NotWellFormed, "empty", 1},
        {"XMI 2.0", write(QStringLiteral("v20.xmi"), "<XMI xmi.version=\"2.0\"/>"), OpenStatus::UnsupportedXmiVersion,
         "Unsupported XMI version", 0},
    };

    model::DiagramState state;
    ASSERT_TRUE(open(write(QStringLiteral("shop.osd"), kShop), state).opened());
    state.backStack = {QStringLiteral("m")};
    const model::CNode *const root = state.rootNode;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const app::OpenedDiagram opened = open(c.path, state);
        EXPECT_FALSE(opened.opened());
        EXPECT_EQ(opened.status, c.status);
        EXPECT_EQ(opened.error.path, QDir::toNativeSeparators(c.path));
        EXPECT_FALSE(opened.error.reason.isEmpty());
        EXPECT_TRUE(opened.error.reason.contains(QLatin1String(c.reasonPart))) << opened.error.reason.toStdString();
        EXPECT_EQ(opened.error.line, c.line) << opened.error.text().toStdString();
        EXPECT_TRUE(opened.bookmarkMenu.empty());

        EXPECT_EQ(state.rootNode, root);
        EXPECT_EQ(state.rootID, QStringLiteral("m"));
        EXPECT_EQ(state.nodeRegistry.count(), 2);
        EXPECT_EQ(state.backStack, QStringList{QStringLiteral("m")});
        EXPECT_EQ(state.bookmarks.value(QStringLiteral("1")), QStringLiteral("c"));
    }
}

// The open tells how far it has come, only ever forward, and stops when told to: at once, half-way
// through parsing a large file, before a conversion stylesheet, while one runs, or while the load
// passes run. A cancelled open leaves the open diagram as it was, down to its generation.
TEST_F(OpenDiagramFile, ProgressGoesForwardAndCancellingLeavesTheDiagramAlone)
{
    const QByteArray large = largeDiagram();
    const QByteArray xmi = "<XMI xmi.version=\"1.2\" xmlns:UML=\"org.omg.xmi.namespace.UML\"><XMI.content>"
                           "<UML:Model xmi.id=\"m\" name=\"M\"><UML:Namespace.ownedElement>"
                           "<UML:Class xmi.id=\"c\" name=\"C\"/></UML:Namespace.ownedElement></UML:Model>"
                           "</XMI.content></XMI>";
    // A first conversion stage of some tenths of a second: a loop inside a loop over 600 elements.
    const app::ProgramFolders slow = withFirstStage(
        QStringLiteral("slow"),
        "<xsl:template match=\"/\"><diagram><xsl:for-each select=\"//e\"><xsl:for-each select=\"//e\">"
        "<xsl:if test=\"position() = last()\"><x/></xsl:if></xsl:for-each></xsl:for-each></diagram>"
        "</xsl:template>");
    const QByteArray manyElements =
        "<XMI xmi.version=\"1.2\"><XMI.content>" + QByteArray("<e/>").repeated(600) + "</XMI.content></XMI>";
    struct Case {
        const char *what;
        QByteArray text;
        const app::ProgramFolders *folders;
        int cancelAt; // the first percentage answered with false; 101: never
        int cancelledBelow; // the last percentage told when cancelled is below this
        OpenStatus status;
    };
    const Case cases[] = {
        {"runs to its end", large, &m_folders, 101, 0, OpenStatus::Ok},
        {"an XMI file runs to its end", xmi, &m_folders, 101, 0, OpenStatus::Ok},
        {"cancelled at once", large, &m_folders, 0, 1, OpenStatus::Cancelled},
        {"cancelled while parsing", large, &m_folders, 30, 53, OpenStatus::Cancelled},
        {"cancelled before a stylesheet", xmi, &m_folders, 54, 85, OpenStatus::Cancelled},
        // Parsing ends at 53 and the first stage's share ends at 68: only a running stylesheet
        // tells what lies between.
        {"cancelled while a stylesheet runs", manyElements, &slow, 54, 68, OpenStatus::Cancelled},
        {"cancelled while the load passes run", large, &m_folders, 90, 100, OpenStatus::Cancelled},
    };
    model::DiagramState state;
    ASSERT_TRUE(open(write(QStringLiteral("shop.osd"), kShop), state).opened());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        model::CNode *const before = state.rootNode;
        const quint64 generation = state.generation();
        std::vector<int> told;
        const app::OpenedDiagram opened = app::OpenDiagramFile(
            write(QStringLiteral("next.xml"), c.text), *c.folders, false, state, model::IdSource::system(),
            [&](int percent) {
                told.push_back(percent);
                return percent < c.cancelAt;
            });
        EXPECT_EQ(opened.status, c.status) << opened.error.text().toStdString();
        ASSERT_FALSE(told.empty());
        EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
        EXPECT_LE(told.back(), 100);
        if (c.status == OpenStatus::Cancelled) {
            EXPECT_GE(told.back(), c.cancelAt);
            EXPECT_LT(told.back(), c.cancelledBelow);
            EXPECT_EQ(state.rootNode, before);
            EXPECT_EQ(state.rootID, QStringLiteral("m"));
            EXPECT_EQ(state.nodeRegistry.count(), 2);
            EXPECT_EQ(state.generation(), generation);
        } else {
            EXPECT_EQ(told.back(), 100);
            EXPECT_GT(told.size(), 3u); // parsing reports as it goes
            EXPECT_EQ(state.generation(), generation + 1);
            ASSERT_TRUE(open(write(QStringLiteral("shop.osd"), kShop), state).opened());
        }
    }
}

// Faults on the way: a conversion stylesheet that recurses for ever, a file cut short by
// another program while it is read, and one replaced once it has been read. Each ends in a
// clear message, quickly, or in the diagram as it was read; a failed open leaves the open
// diagram, and the file on disk is left as the other program made it.
TEST_F(OpenDiagramFile, FaultsDuringTheOpenEndInAMessageAndLeaveTheDiagramAlone)
{
    model::DiagramState state;
    ASSERT_TRUE(open(write(QStringLiteral("shop.osd"), kShop), state).opened());
    model::CNode *const root = state.rootNode;

    // A stylesheet of its own folder that calls itself without end.
    const app::ProgramFolders looping = withFirstStage(
        QStringLiteral("looping"),
        "<xsl:template match=\"/\"><xsl:call-template name=\"again\"/></xsl:template>"
        "<xsl:template name=\"again\"><xsl:call-template name=\"again\"/></xsl:template>");
    const app::OpenedDiagram loop =
        app::OpenDiagramFile(write(QStringLiteral("model.xmi"), "<XMI xmi.version=\"1.2\"><XMI.content/></XMI>"),
                             looping, false, state);
    EXPECT_EQ(loop.status, OpenStatus::ConversionFailed);
    EXPECT_EQ(loop.error.reason, QStringLiteral("The file could not be converted into a diagram"));
    EXPECT_TRUE(loop.error.detail.contains(QStringLiteral("XMI-1.2.xsl"))) << loop.error.text().toStdString();
    EXPECT_EQ(state.rootNode, root);

    // Another program cuts the file short once the first part of it has been read.
    const QByteArray large = largeDiagram();
    const QString changing = write(QStringLiteral("changing.osd"), large);
    const QByteArray cutTo = large.left(200);
    bool cut = false;
    const app::OpenedDiagram changed =
        app::OpenDiagramFile(changing, m_folders, false, state, model::IdSource::system(), [&](int percent) {
            if (percent > 0 && !cut) {
                QFile file(changing);
                cut = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(cutTo) == cutTo.size();
            }
            return true;
        });
    ASSERT_TRUE(cut);
    EXPECT_EQ(changed.status, OpenStatus::NotWellFormed);
    EXPECT_EQ(changed.error.reason,
              QStringLiteral("The file is not a complete diagram: it ends in the middle of an element"));
    EXPECT_EQ(state.rootNode, root);
    QFile onDisk(changing);
    ASSERT_TRUE(onDisk.open(QIODevice::ReadOnly));
    EXPECT_EQ(onDisk.readAll(), cutTo);

    // Another program writes an XMI file in its place once all of it has been read: the file
    // is recognised and read from the one text read, so the diagram is the one that was there.
    const QString replaced = write(QStringLiteral("replaced.osd"), large);
    bool written = false;
    const app::OpenedDiagram whole =
        app::OpenDiagramFile(replaced, m_folders, false, state, model::IdSource::system(), [&](int percent) {
            if (percent >= 6 && !written) { // parsing: the file is read
                QFile file(replaced);
                written = file.open(QIODevice::WriteOnly | QIODevice::Truncate)
                    && file.write("<XMI xmi.version=\"1.2\"><XMI.content/></XMI>") > 0;
            }
            return true;
        });
    ASSERT_TRUE(written);
    ASSERT_TRUE(whole.opened()) << whole.error.text().toStdString();
    EXPECT_EQ(state.rootNode->name(), u"Big");
    EXPECT_EQ(state.nodeRegistry.count(), 20001);
}

TEST(FileError, NamesTheFileAndTheLineOnlyWhenThereIsOneAndTheDetailLast)
{
    EXPECT_EQ((documents::FileError{QStringLiteral("/d/a.osd"), QStringLiteral("bad tag"), 3}).text(),
              QStringLiteral("/d/a.osd: bad tag (line 3)"));
    EXPECT_EQ((documents::FileError{QStringLiteral("/d/a.osd"), QStringLiteral("no such file"), 0}).text(),
              QStringLiteral("/d/a.osd: no such file"));
    EXPECT_EQ((documents::FileError{QString(), QStringLiteral("bad tag"), 2}).text(), QStringLiteral("bad tag (line 2)"));
    EXPECT_EQ((documents::FileError{QStringLiteral("/d/a.osd"), QStringLiteral("bad tag"), 2, QStringLiteral("mismatch")}).text(),
              QStringLiteral("/d/a.osd: bad tag (line 2) - mismatch"));
}

} // namespace
