// Tactile graphics: braille labels as liblouis writes them, lines of at least 1 mm, the key
// of codes for long names, one page of the chosen size, and the English fallback table.
#include "app/diagramsession.h"
#include "views/brailletranslator.h"
#include "views/tactilegraphic.h"

#include <QDomDocument>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// TALVORA_FIXTURES_DIR has to be defined by the build as a string literal, because the
// preprocessor joins it to the "/" beside it.
QString fixture(const char *name)
{
    return QStringLiteral(TALVORA_FIXTURES_DIR "/") + QString::fromUtf8(name);
}

// Searches the whole document at any depth and keeps document order, which the tests rely on when
// they take nodes[0] or first(). An empty `cls` accepts every element with that tag.
QList<QDomElement> elements(const QDomDocument &document, const QString &tag, const QString &cls = QString())
{
    QList<QDomElement> found;
    const QDomNodeList all = document.elementsByTagName(tag);
    for (int i = 0; i < all.size(); ++i) {
        const QDomElement e = all.at(i).toElement();
        if (cls.isEmpty() || e.attribute(QStringLiteral("class")) == cls)
            found << e;
    }
    return found;
}

// What the command-line translator of liblouis makes of `text` with `tables`.
QString louTranslate(const QString &tables, const QString &text)
{
    // Gives an empty string when the program cannot be started, so the caller has to check
    // beforehand that it is installed.
    QProcess process;
    process.start(QStringLiteral("lou_translate"), {QStringLiteral("--forward"), tables});
    if (!process.waitForStarted())
        return QString();
    process.write(text.toUtf8() + '\n');
    // End of input is what lets the translator finish. With the channel left open,
    // waitForFinished() would sit until its timeout.
    process.closeWriteChannel();
    process.waitForFinished();
    // trimmed() takes off the line end. Blank braille cells (U+2800) are not white space to Qt, so
    // they stay.
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, after initTestCase(). The zoo
// diagram is opened once there and then only drawn from; tests that need another diagram write a
// file and open it in a session of their own.
class TactileTest : public QObject
{
    Q_OBJECT
    app::DiagramSession m_zoo;

    // Draws the zoo's "animals" diagram and parses the SVG back, so the tests look at elements and
    // not at text. The node is dereferenced without a check, so initTestCase() must have
    // succeeded. `messages` is overwritten, not appended to.
    QDomDocument drawAnimals(const views::TactileOptions &options, QStringList *messages = nullptr)
    {
        const views::TactileGraphic graphic(m_zoo.state(), *m_zoo.state().nodeById(QStringLiteral("animals")), options);
        if (messages)
            *messages = graphic.messages();
        QDomDocument document;
        document.setContent(graphic.svg());
        return document;
    }

private slots:
    void initTestCase()
    {
        // A failure here keeps Qt Test from running the test functions, none of which could draw
        // without the zoo.
        documents::FileError error;
        QVERIFY2(m_zoo.open(fixture("zoo.osd"), false, &error), qPrintable(error.text()));
    }

    void labelsAreTheLiblouisTranslationOfTheNames_data()
    {
        // Qt Test calls this first and then runs the function of the same name once per row.
        // `table` is written out here so that the expected braille does not depend on the table
        // the program itself picks.
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("grade");
        QTest::addColumn<QString>("table");
        QTest::newRow("English 1") << "English" << 1 << "en-ueb-g1.ctb";
        QTest::newRow("English 2") << "English" << 2 << "en-ueb-g2.ctb";
        QTest::newRow("Italian") << "Italian" << 1 << "it-it-comp6.utb";
        QTest::newRow("Dutch") << "Dutch" << 1 << "nl-NL-g0.utb";
        QTest::newRow("German 1") << "German" << 1 << "de-g0.utb";
        QTest::newRow("German, own name") << "Deutsch" << 2 << "de-g2.ctb";
    }
    void labelsAreTheLiblouisTranslationOfTheNames()
    {
        QFETCH(QString, language);
        QFETCH(int, grade);
        QFETCH(QString, table);
        if (QStandardPaths::findExecutable(QStringLiteral("lou_translate")).isEmpty())
            QSKIP("lou_translate (Debian liblouis-bin) is not installed");
        QStringList messages;
        // The third option chooses Letter paper, so false draws on A4.
        const QDomDocument picture = drawAnimals({language, grade, false}, &messages);
        // A fallback to another table is reported as a message, so an empty list shows that the
        // language asked for was found.
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
        const QList<QDomElement> nodes = elements(picture, QStringLiteral("g"), QStringLiteral("node"));
        QCOMPARE(nodes.size(), 4); // Cat, Dog, Keeper, feeds
        for (const QDomElement &node : nodes) {
            // The title holds the plain name and the first child group holds the braille label, so
            // each node carries both the input and the result to compare.
            const QString name = node.firstChildElement(QStringLiteral("title")).text();
            const QDomElement label = node.firstChildElement(QStringLiteral("g"));
            const QString braille = label.attribute(QStringLiteral("data-braille"));
            // unicode.dis makes lou_translate write Unicode braille patterns, the same form as
            // data-braille.
            QCOMPARE(braille, louTranslate(QStringLiteral("unicode.dis,") + table, name));
            // One dot per raised point of the cells.
            int dots = 0;
            // In the Unicode braille block the offset from U+2800 has one bit per raised dot.
            // U+2809 has offset 9, binary 1001, so it adds two dots; a blank cell adds none.
            for (const QChar cell : braille)
                dots += qPopulationCount(quint32(cell.unicode() - 0x2800));
            QCOMPARE(label.elementsByTagName(QStringLiteral("circle")).size(), dots);
        }
    }

    void everyLineIsAtLeastOneMillimetreAndNothingIsFilled()
    {
        const QDomDocument picture = drawAnimals({});
        const QDomElement svg = picture.documentElement();
        // The view box is A4 in millimetres, so one SVG unit is 1 mm and the stroke widths and
        // positions below can be read as millimetres.
        QCOMPARE(svg.attribute(QStringLiteral("viewBox")), QStringLiteral("0 0 210.00 297.00"));
        int stroked = 0;
        for (const char *tag : {"rect", "line", "polyline", "polygon"}) {
            for (const QDomElement &e : elements(picture, QString::fromLatin1(tag))) {
                // The page's own rectangle is not one of the drawing's lines, so the stroke and
                // fill rules are not applied to it.
                if (e.attribute(QStringLiteral("class")) == u"page")
                    continue;
                ++stroked;
                // A missing stroke-width reads as 0 and fails as well.
                QVERIFY2(e.attribute(QStringLiteral("stroke-width")).toDouble() >= 1.0, tag);
                QVERIFY2(e.attribute(QStringLiteral("fill")) != u"#ffffff", "white fill would hide lines below");
            }
        }
        QCOMPARE(elements(picture, QStringLiteral("g"), QStringLiteral("connection")).size(), 3);
        // Four node boxes and three connections give at least seven stroked shapes. Without this
        // count the loop would also pass on a picture with no shapes.
        QVERIFY(stroked >= 4 + 3);
        // Everything inside the 25 mm margins.
        for (const QDomElement &circle : elements(picture, QStringLiteral("circle"))) {
            // The limits are the A4 size less the margin: 210 - 25 = 185 and 297 - 25 = 272. The
            // centre of each dot is what is measured.
            const double x = circle.attribute(QStringLiteral("cx")).toDouble();
            const double y = circle.attribute(QStringLiteral("cy")).toDouble();
            QVERIFY(x >= 25 && x <= 185 && y >= 25 && y <= 272);
        }
    }

    void longNamesAreCodedAndListedInTheKey()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("long.osd"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<diagram languageVersion=\"1000\" type=\"uml\"><node id=\"d\" name=\"D\" type=\"Class Diagram\">"
                   "<node id=\"a\" name=\"Short\" type=\"Class\"><location x=\"0\" y=\"0\"/></node>"
                   "<node id=\"b\" name=\"A name much too long for one box\" type=\"Class\"><location x=\"200\" y=\"0\"/></node>"
                   "</node></diagram>");
        // Closing flushes the text to disk before the session reads it by path.
        file.close();
        app::DiagramSession session;
        documents::FileError error;
        QVERIFY2(session.open(path, false, &error), qPrintable(error.text()));
        const views::TactileGraphic graphic(session.state(), *session.state().nodeById(QStringLiteral("d")), {});
        QDomDocument picture;
        QVERIFY(picture.setContent(graphic.svg()));
        const views::BrailleTranslator english(QStringLiteral("English"));
        const QList<QDomElement> nodes = elements(picture, QStringLiteral("g"), QStringLiteral("node"));
        QCOMPARE(nodes.size(), 2);
        QCOMPARE(nodes[0].firstChildElement(QStringLiteral("g")).attribute(QStringLiteral("data-braille")),
                 english.translate(QStringLiteral("Short")));
        // This "a" is the code given to the first long name. It has nothing to do with the id "a"
        // in the file, which belongs to the node Short.
        QCOMPARE(nodes[1].firstChildElement(QStringLiteral("g")).attribute(QStringLiteral("data-braille")),
                 english.translate(QStringLiteral("a")));
        const QList<QDomElement> key = elements(picture, QStringLiteral("g"), QStringLiteral("key"));
        QCOMPARE(key.size(), 1);
        const QDomElement first = key.first().firstChildElement(QStringLiteral("g"));
        QCOMPARE(first.firstChildElement(QStringLiteral("title")).text(), QStringLiteral("a A name much too long for one box"));
        // The entry is wrapped to the page's width: its lines together are the translation.
        QString entry;
        // Walks all the following sibling groups, so the joined text matches only if the key holds
        // this one entry.
        for (QDomElement line = first; !line.isNull(); line = line.nextSiblingElement(QStringLiteral("g"))) {
            // 27 cells take 26 steps, 156 mm from the first cell to the last, which leaves 4 mm
            // for the last cell. A 28th would start at 162 mm.
            QVERIFY(line.attribute(QStringLiteral("data-braille")).size() <= 27); // 160 mm of 6 mm cells
            entry += line.attribute(QStringLiteral("data-braille"));
        }
        // The lines are joined with nothing between them, so a blank cell dropped at a line break
        // would make this fail.
        QCOMPARE(entry, english.translate(QStringLiteral("a A name much too long for one box")));
    }

    void boxesNeverTouch()
    {
        // Three nodes at one place and one near it: four boxes apart from each other.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("heap.osd"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<diagram languageVersion=\"1000\" type=\"uml\"><node id=\"d\" name=\"D\" type=\"Class Diagram\">"
                   "<node id=\"a\" name=\"A\" type=\"Class\"><location x=\"0\" y=\"0\"/></node>"
                   "<node id=\"b\" name=\"B\" type=\"Class\"><location x=\"0\" y=\"0\"/></node>"
                   "<node id=\"c\" name=\"C\" type=\"Class\"><location x=\"0\" y=\"0\"/></node>"
                   "<node id=\"e\" name=\"E\" type=\"Class\"><location x=\"400\" y=\"5\"/></node>"
                   "</node></diagram>");
        file.close();
        app::DiagramSession session;
        documents::FileError error;
        QVERIFY2(session.open(path, false, &error), qPrintable(error.text()));
        const views::TactileGraphic graphic(session.state(), *session.state().nodeById(QStringLiteral("d")), {});
        QVERIFY(graphic.messages().isEmpty());
        QDomDocument picture;
        QVERIFY(picture.setContent(graphic.svg()));
        QList<QRectF> rects;
        for (const QDomElement &node : elements(picture, QStringLiteral("g"), QStringLiteral("node"))) {
            const QDomElement r = node.firstChildElement(QStringLiteral("rect"));
            rects << QRectF(r.attribute(QStringLiteral("x")).toDouble(), r.attribute(QStringLiteral("y")).toDouble(),
                            r.attribute(QStringLiteral("width")).toDouble(), r.attribute(QStringLiteral("height")).toDouble());
        }
        QCOMPARE(rects.size(), 4);
        for (qsizetype i = 0; i < rects.size(); ++i) {
            // Moving boxes apart must not push them past the bottom margin, 297 - 25 = 272 mm.
            QVERIFY(rects[i].bottom() <= 272);
            // Starting below i compares each pair once, six pairs for four boxes, and never a box
            // with itself.
            for (qsizetype j = 0; j < i; ++j)
                QVERIFY2(!rects[i].intersects(rects[j]), qPrintable(QStringLiteral("%1 and %2").arg(i).arg(j)));
        }
    }

    void pdfHasOnePageOfTheChosenSize_data()
    {
        // Sizes are in points of 1/72 inch, rounded: 210 mm / 25.4 * 72 is about 595 and 297 mm
        // about 842. Letter is 8.5 by 11 inches, 612 by 792.
        QTest::addColumn<bool>("letter");
        QTest::addColumn<QSizeF>("points");
        QTest::newRow("A4") << false << QSizeF(595, 842);
        QTest::newRow("Letter") << true << QSizeF(612, 792);
    }
    void pdfHasOnePageOfTheChosenSize()
    {
        QFETCH(bool, letter);
        QFETCH(QSizeF, points);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("zoo.pdf"));
        const views::TactileGraphic graphic(m_zoo.state(), *m_zoo.state().nodeById(QStringLiteral("animals")),
                                            {QStringLiteral("English"), 1, letter});
        QString error;
        QVERIFY2(graphic.save(path, &error), qPrintable(error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Latin-1 turns every byte into one character, so binary streams in the PDF cannot upset
        // the text searches below.
        const QString pdf = QString::fromLatin1(file.readAll());
        QVERIFY(pdf.startsWith(QStringLiteral("%PDF-")));
        // The [^s] leaves out the /Pages object, the root of the page tree, so that only real
        // pages are counted.
        QCOMPARE(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 1);
        const QRegularExpressionMatch box = QRegularExpression(QStringLiteral("/MediaBox\\s*\\[([^\\]]*)\\]")).match(pdf);
        QVERIFY(box.hasMatch());
        // simplified() reduces line breaks and runs of spaces to single spaces, so the split gives
        // no empty parts.
        const QStringList corners = box.captured(1).simplified().split(u' ');
        QCOMPARE(corners.size(), 4);
        // A media box lists the lower left corner and then the upper right one. With the lower
        // left at 0 0, the last two numbers are the width and height.
        QCOMPARE(QSizeF(corners[2].toDouble(), corners[3].toDouble()), points);
    }

    void unknownLanguageFallsBackToEnglishWithAMessage()
    {
        QStringList messages;
        const QDomDocument picture = drawAnimals({QStringLiteral("Klingon"), 1, false}, &messages);
        // One message for the whole drawing, although several labels are translated with the
        // fallback table.
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages.first().contains(QStringLiteral("Klingon")));
        QVERIFY(messages.first().contains(QStringLiteral("en-ueb-g1.ctb")));
        const views::BrailleTranslator english(QStringLiteral("English"));
        const QDomElement cat = elements(picture, QStringLiteral("g"), QStringLiteral("node")).first();
        QCOMPARE(cat.firstChildElement(QStringLiteral("g")).attribute(QStringLiteral("data-braille")),
                 english.translate(cat.firstChildElement(QStringLiteral("title")).text()));
        // Two empty strings would also compare equal above, so this makes sure that the English
        // table really yields braille.
        QVERIFY(!english.translate(QStringLiteral("Cat")).isEmpty());
    }
};

// Supplies main(). The .moc include after it is needed because a class with Q_OBJECT is defined in
// a .cpp file.
QTEST_MAIN(TactileTest)
#include "tst_tactile.moc"
