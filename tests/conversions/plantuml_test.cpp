// PlantUML text opened through the plantuml program. The tests that need the real program skip with
// a message when it is not installed; the time-out and the missing-program message use stand-ins.

#include "documents/diagramopener.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace documents;

namespace {

// Each test gets its own temporary folder and open options. A test writes its source there with
// write(), hands the returned path and m_options to PrepareDiagram, and reads the converted
// document through node().
class PlantUml : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works with a
        // folder that could not be created.
        ASSERT_TRUE(m_folder.isValid());
        m_options.configDir = QStringLiteral(TALVORA_CONFIG_DIR);
        // The class and state tests query relationships as nodes, such as
        // //node[@type='Association'], so they depend on this form being chosen.
        m_options.representRelationshipsAsNodes = true;
    }

    // The QFile is closed, and so flushed, when it goes out of scope at the return; the bytes are
    // on disk before the caller opens or runs the file. WriteOnly truncates, so a second write
    // under the same name replaces the first. A failed open is recorded, but the path is still
    // returned.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    static bool installed() { return !QStandardPaths::findExecutable(QStringLiteral("plantuml")).isEmpty(); }

    // Gives the value of the first match. The "<missing>" marker makes a query without a match
    // show up in the failure text instead of looking like an empty attribute.
    QString node(const PreparedDiagram &prepared, const QString &xpath) const
    {
        const XmlNode found = prepared.document.documentElement().selectSingleNode(xpath);
        return found.isNull() ? QStringLiteral("<missing>") : found.value();
    }

    QTemporaryDir m_folder;
    OpenOptions m_options;
};

// This has to be a macro: GTEST_SKIP returns from the function it is expanded in, so inside a
// helper it would leave only the helper and the test would go on.
#define REQUIRE_PLANTUML() \
    if (!installed()) \
        GTEST_SKIP() << "plantuml is not installed (Debian package plantuml)";

// Point is never declared, only named in the association, so the tests also rely on PlantUML
// creating a class from its first use.
const QByteArray kClasses = "@startuml\ninterface Shape\nabstract class Base\nclass Circle\nBase <|-- Circle\n"
                            "Shape <|.. Circle\nCircle \"1\" -- \"*\" Point : has\n@enduml\n";

TEST(PlantUmlText, IsRecognisedByNameOrFirstLine)
{
    // The first three cases have no text, so the file name alone must decide, in mixed case too.
    // The .txt cases turn on the content: blank space or a UTF-8 byte order mark may precede
    // @startuml, but other words may not.
    const struct {
        const char *path;
        QByteArray text;
        bool plantUml;
    } cases[] = {{"a.puml", "", true}, {"a.PlantUML", "", true}, {"a.pu", "", true},
                 {"a.txt", "  \n@startuml\nA -> B\n@enduml", true}, {"a.txt", "\xEF\xBB\xBF@startuml\n", true},
                 {"a.xmi", "<XMI xmi.version=\"1.2\"/>", false}, {"a.txt", "text mentioning @startuml later", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(IsPlantUmlText(QLatin1String(c.path), c.text), c.plantUml);
    }
}

TEST_F(PlantUml, AMissingProgramNamesThePackageToInstall)
{
    // The folder is new and nothing creates this file, so starting it fails whether or not the
    // real program is installed.
    m_options.plantUml.program = m_folder.filePath(QStringLiteral("no-such-plantuml"));
    const PreparedDiagram prepared = PrepareDiagram(write(QStringLiteral("c.puml"), kClasses), m_options);
    EXPECT_EQ(prepared.status, OpenStatus::ConversionFailed);
    EXPECT_TRUE(prepared.error.text().contains(QStringLiteral("install the Debian package plantuml"))) << prepared.error.text().toStdString();
}

TEST_F(PlantUml, AHungProgramIsStoppedAtTheTimeOut)
{
    // With exec the shell is replaced by sleep, so the process that was started is the one that
    // hangs, and stopping it leaves no child behind.
    const QString hung = write(QStringLiteral("hung-plantuml"), "#!/bin/sh\nexec sleep 30\n");
    // A newly written file is not executable; without the owner's execute bit this would test a
    // failed start, not a time-out.
    QFile::setPermissions(hung, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_options.plantUml.program = hung;
    // The value is in milliseconds and the message gives seconds: 300 becomes "0.3 seconds".
    m_options.plantUml.timeoutMs = 300;
    QElapsedTimer timer;
    timer.start();
    const PreparedDiagram prepared = PrepareDiagram(write(QStringLiteral("c.puml"), kClasses), m_options);
    // The bound leaves a slow machine far more than the 300 ms, yet stays below the 30 seconds of
    // sleep, so waiting for the program to end by itself would fail here.
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_EQ(prepared.status, OpenStatus::ConversionFailed);
    EXPECT_TRUE(prepared.error.text().contains(QStringLiteral("did not finish within 0.3 seconds"))) << prepared.error.text().toStdString();
}

TEST_F(PlantUml, AClassDiagramOpensAsTheXmiPlantUmlWritesForIt)
{
    REQUIRE_PLANTUML();
    QProcess plantuml;
    plantuml.start(QStringLiteral("plantuml"), {QStringLiteral("-txmi:star"), QStringLiteral("-pipe")});
    ASSERT_TRUE(plantuml.waitForStarted());
    plantuml.write(kClasses);
    // With -pipe the program reads its standard input to the end; while the channel stays open it
    // would wait for more text and the test would run into the 60 seconds below.
    plantuml.closeWriteChannel();
    ASSERT_TRUE(plantuml.waitForFinished(60000));
    const QString xmi = write(QStringLiteral("classes.xmi"), plantuml.readAllStandardOutput());

    const PreparedDiagram fromText = PrepareDiagram(write(QStringLiteral("classes.puml"), kClasses), m_options);
    const PreparedDiagram fromXmi = PrepareDiagram(xmi, m_options);
    ASSERT_EQ(fromText.status, OpenStatus::Ok) << fromText.error.text().toStdString();
    ASSERT_EQ(fromXmi.status, OpenStatus::Ok) << fromXmi.error.text().toStdString();
    // Comparing the bytes covers ids and order as well as content: the text route must give just
    // what the exported XMI gives.
    EXPECT_EQ(fromText.document.toByteArray(), fromXmi.document.toByteArray());
    EXPECT_EQ(node(fromText, QStringLiteral("//node[@name='Shape']/@type")), QStringLiteral("Interface"));
    EXPECT_EQ(node(fromText, QStringLiteral("//node[@type='Association']/connectionEnd[2]/@href")),
              node(fromText, QStringLiteral("//node[@name='Point']/@id")));
    EXPECT_EQ(node(fromText, QStringLiteral("//node[@type='Generalization']/connection[@relationship='Specialized by']/@href")),
              node(fromText, QStringLiteral("//node[@name='Circle']/@id")));
}

TEST_F(PlantUml, StatesJoinedByLabelledAssociationsAreStatesAndTransitions)
{
    REQUIRE_PLANTUML();
    const PreparedDiagram prepared = PrepareDiagram(
        write(QStringLiteral("states.puml"), "@startuml\n[*] --> Idle\nIdle --> Busy : start\nBusy --> [*]\n@enduml\n"), m_options);
    ASSERT_EQ(prepared.status, OpenStatus::Ok) << prepared.error.text().toStdString();
    EXPECT_EQ(node(prepared, QStringLiteral("//node[@name='Idle']/@type")), QStringLiteral("SimpleState"));
    // The marker [*] is one symbol in the text but stands for the start as a source and the end as
    // a target, hence two nodes.
    EXPECT_EQ(int(prepared.document.documentElement().selectNodes(QStringLiteral("//node[@type='Pseudostate' or @type='FinalState']")).size()), 2);
    EXPECT_EQ(node(prepared, QStringLiteral("//node[@name='Idle']/attribute[@type='Diagram text']/@name")), QStringLiteral("Transition start to Busy"));
    EXPECT_TRUE(prepared.document.documentElement().selectNodes(QStringLiteral("//node[@type='Association']")).empty());
}

TEST_F(PlantUml, FailuresSayWhatPlantUmlFound)
{
    REQUIRE_PLANTUML();
    const struct {
        const char *what;
        QByteArray text;
        const char *message;
    } cases[] = {{"syntax error", "@startuml\nclass A\nA ->-> B\n@enduml\n", "PlantUML found an error in line 3: Syntax Error?"},
                 {"sequence diagram", "@startuml\nAlice -> Bob : hello\n@enduml\n", "PlantUML cannot export sequence diagrams to XMI"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const PreparedDiagram prepared = PrepareDiagram(write(QStringLiteral("bad.puml"), c.text), m_options);
        EXPECT_EQ(prepared.status, OpenStatus::ConversionFailed);
        EXPECT_TRUE(prepared.error.text().contains(QLatin1String(c.message))) << prepared.error.text().toStdString();
    }
}

} // namespace
