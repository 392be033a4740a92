// Every reason a failed open gives is a plain sentence that each shipped language translates.
#include "languagefixture.h"

#include "documents/diagramopener.h"
#include "documents/xmlsafety.h"
#include "localisation/clanguage.h"

#include <QDir>

using localisation::cLanguage;
using namespace localisation::testing;

namespace {

// One way for an open to fail, with the reason and line it must report. Either `content` or `path`
// describes the input.
struct OpenFailure {
    const char *what;
    QByteArray content; // written to the file opened, unless `path` is given
    QString path;
    QString reason;
    // Counted from 1; 0 stands for a failure that belongs to no line, such as a missing file or a
    // failed conversion.
    int line;
};

// Works in two halves: the first provokes the failures and collects the reasons actually reported,
// the second looks each of them up in the shipped languages. A reworded reason therefore fails
// here until the expectation and the tables agree with it.
TEST_F(LanguageTest, EveryReasonAnOpenFailsWithIsPlainAndTranslated)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // One level more than the limit. The tags are never closed, so the depth must be noticed
    // before the end of the input, or the reason would be that of an incomplete file.
    const QByteArray deep = QByteArray("<e>").repeated(documents::kMaxElementDepth + 1);
    // The line is where reading stopped: in "cut short inside a tag" two line breaks come before
    // the unfinished tag, which gives 3. The bytes \xe9 are é in Latin-1 but malformed in the
    // declared UTF-8. Some faults share a reason on purpose, such as an attribute without quotes
    // and one without a value, so the list of collected reasons holds duplicates; that is
    // harmless, as they are just looked up again.
    const OpenFailure failures[] = {
        {"empty", "", {}, QStringLiteral("The file is empty"), 1},
        {"not XML", "hello", {}, QStringLiteral("The file is not an XML document"), 1},
        {"cut short inside a tag", "<diagram>\n<node id=\"a\">\n<node id=\"b\" na", {},
         QStringLiteral("The file is not a complete diagram: it ends in the middle of an element"), 3},
        {"cut short between elements", "<diagram>\n<node id=\"a\">\n", {},
         QStringLiteral("The file is not a complete diagram: it ends in the middle of an element"), 3},
        {"a second root", "<diagram/>\n<diagram/>", {}, QStringLiteral("The file goes on after its last element"), 2},
        {"end tag of another", "<diagram>\n<node>\n</diagram>", {},
         QStringLiteral("An element of the file is closed by the end tag of another"), 3},
        {"not the declared encoding", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<diagram name=\"\xe9t\xe9\"/>", {},
         QStringLiteral("The file is not in the encoding it declares"), 2},
        {"an unknown encoding", "<?xml version=\"1.0\" encoding=\"no-such-code\"?><diagram/>", {},
         QStringLiteral("The file declares an encoding that the program does not know"), 1},
        {"a control character", QByteArray("<diagram>\x01</diagram>"), {},
         QStringLiteral("The file holds a character that is not allowed in a diagram file"), 1},
        {"an attribute without quotes", "<diagram name=Shop/>", {},
         QStringLiteral("An attribute in the file is written without its value in quotes"), 1},
        {"an attribute without a value", "<diagram re>", {},
         QStringLiteral("An attribute in the file is written without its value in quotes"), 1},
        {"an attribute twice", "<diagram a=\"1\" a=\"2\"/>", {},
         QStringLiteral("An element of the file has the same attribute twice"), 1},
        {"an entity never declared", "<diagram>&nbsp;</diagram>", {},
         QStringLiteral("The file refers to an entity that it does not declare"), 1},
        {"an entity declaration", "<!DOCTYPE diagram [<!ENTITY x \"y\">]>\n<diagram>&x;</diagram>", {},
         QStringLiteral("The file declares entities, which the program does not read"), 1},
        {"too deep", deep, {}, QStringLiteral("The file nests elements more than 1024 levels deep"), 1},
        {"an XMI file without a model", "<XMI xmi.version=\"1.2\"><XMI.content><Gadget xmi.id=\"g\"/></XMI.content></XMI>", {},
         QStringLiteral("The file could not be converted into a diagram"), 0},
        {"PlantUML without the plantuml program", "@startuml\nclass A\n@enduml\n", {},
         QStringLiteral("The PlantUML text could not be converted into a diagram"), 0},
        {"missing", {}, folder.filePath(QStringLiteral("absent.osd")), QStringLiteral("The file does not exist"), 0},
        {"a folder", {}, folder.path(), QStringLiteral("This is a folder, not a file"), 0},
    };
    documents::OpenOptions options;
    options.configDir = QStringLiteral(TALVORA_DATA_DIR "/config");
    // Points to a program that does not exist in the new folder, so the PlantUML row fails in the
    // same way on a machine that has plantuml installed.
    options.plantUml.program = folder.filePath(QStringLiteral("no-plantuml"));
    // Two texts that are not reasons themselves but need a translation as well. The %1 is part of
    // the key and is looked up unfilled.
    QStringList reasons{QStringLiteral("(line %1)"), QStringLiteral("Details:")};
    for (const OpenFailure &failure : failures) {
        SCOPED_TRACE(failure.what);
        QString path = failure.path;
        // Rows with a path of their own are opened as they stand: one names a file that was never
        // created, the other the folder itself.
        if (path.isEmpty()) {
            path = folder.filePath(QStringLiteral("input.osd"));
            // Declared inside this block so that it is closed, and its content flushed, before
            // PrepareDiagram opens the same path. Truncate clears the previous row's input.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(failure.content);
        }
        const documents::PreparedDiagram prepared = documents::PrepareDiagram(path, options);
        // Fatal, because an input that opens has no reason to collect.
        ASSERT_NE(prepared.status, documents::OpenStatus::Ok);
        EXPECT_EQ(prepared.error.path, QDir::toNativeSeparators(path));
        EXPECT_EQ(prepared.error.reason, failure.reason) << prepared.error.text().toStdString();
        EXPECT_EQ(prepared.error.line, failure.line) << prepared.error.text().toStdString();
        // Takes the reported reason and not the expected one, so the second half checks what a
        // user would really be shown.
        reasons << prepared.error.reason;
    }

    // Reads the shipped table instead of the fixture's folder, which stays empty in this test.
    cLanguage language(QStringLiteral(TALVORA_DATA_DIR));
    for (const QString &name : {QStringLiteral("English"), QStringLiteral("Italian"), QStringLiteral("Dutch"),
                                QStringLiteral("German")}) {
        ASSERT_TRUE(language.LoadLanguage(name)) << language.errorString().toStdString();
        for (const QString &reason : reasons) {
            const QString shown = language.GetText(reason);
            // The keys are the English sentences, so English must answer the text unchanged. In
            // the other languages GetText answers the key when an entry is missing, so an
            // unchanged text means a missing translation.
            if (name == u"English") {
                EXPECT_EQ(shown, reason);
            } else if (reason != u"Details:") { // the same word in Dutch and German
                EXPECT_NE(shown, reason) << name.toStdString() << " lacks \"" << reason.toStdString() << '"';
            }
        }
    }
}

} // namespace
