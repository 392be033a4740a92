// The graphical view's export, the picture the program's stylesheet draws from it, and the
// window that shows the picture: reloading on activation, zoom keys, OK and Escape.
#include "app/diagramsession.h"
#include "documents/diagramwriter.h"
#include "documents/exportforgraphicalview.h"
#include "documents/xmldocument.h"
#include "views/frmdisplay.h"
#include "views/svgcanvas.h"

#include <QAccessible>
#include <QDomDocument>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// The directory macro must expand to a string literal, because the preprocessor joins it with the
// "/" beside it before QStringLiteral sees the text. The result is the full path of one fixture
// file, for example the directory followed by /exits.osd.
QString fixture(const char *name)
{
    return QStringLiteral(TALVORA_FIXTURES_DIR "/") + QString::fromUtf8(name);
}

// Tests that don't pass a stylesheet of their own transform with this file from the data
// directory, so the ids and class names it writes are what the tests below look up.
const QString kStylesheet = QStringLiteral(TALVORA_DATA_DIR "/config/Ostra-SVG.xsl");

// Sets the stylesheet and the folder and leaves the other options at their defaults; a test that
// wants a highlight or the dark scheme sets it on the returned copy. The folder is passed as a
// path only, so the caller's QTemporaryDir has to stay in scope until the written files have been
// read.
documents::GraphicalViewOptions viewOptions(const QString &folder, const QString &stylesheet = kStylesheet)
{
    documents::GraphicalViewOptions options;
    options.stylesheetPath = stylesheet;
    options.tempFolder = folder;
    return options;
}

// A file that can't be opened reads as an empty array, just as an empty file does.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening with WriteOnly truncates, so a second call for the same path replaces the text. The file
// is closed when the function returns, so a reader called next sees all of it. A failing QVERIFY
// here records the failure but leaves this helper only: the calling test goes on.
void writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// The result of setContent is dropped, so text that isn't well-formed goes unreported here. A test
// that must prove well-formedness calls setContent itself, as the box and line test does.
QDomDocument parse(const QByteArray &text)
{
    QDomDocument document;
    document.setContent(text);
    return document;
}

// Compares the whole class attribute, so an element with class "node other" is not found as
// "node". The list keeps document order, and callers rely on that when they pair boxes with their
// texts by index.
QList<QDomElement> elementsWithClass(const QDomDocument &document, const QString &tag, const QString &cls)
{
    QList<QDomElement> found;
    const QDomNodeList all = document.elementsByTagName(tag);
    for (int i = 0; i < all.size(); ++i) {
        const QDomElement e = all.at(i).toElement();
        if (e.attribute(QStringLiteral("class")) == cls)
            found << e;
    }
    return found;
}

// Searches depth first, starting with the element itself. The walk is written out because
// QDomDocument::elementById returns a null element whatever the document holds: Qt's DOM doesn't
// know which attributes are ids.
bool hasElementWithId(const QDomElement &element, const QString &id)
{
    if (element.attribute(QStringLiteral("id")) == id)
        return true;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (hasElementWithId(child, id))
            return true;
    }
    return false;
}

// Both uses of %1 take the width, and %2 places the highlight 30 units before the right edge. With
// width 200 it spans x 170 to 190, so in a view narrower than the picture it is reached only by
// scrolling right.
QByteArray svgOfWidth(int width)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"100\" viewBox=\"0 0 %1 100\">"
                          "<rect id=\"highlight\" x=\"%2\" y=\"40\" width=\"20\" height=\"20\"/></svg>")
        .arg(width)
        .arg(width - 30)
        .toUtf8();
}

} // namespace

// Qt Test runs the private slots as tests, while the private methods above them are plain helpers.
// Each test makes its own session, folder or window, so the slots share no state and any of them
// can run alone. A slot whose name ends in _data isn't a test but fills the table for the slot it
// is named after.
class GraphicalViewTest : public QObject
{
    Q_OBJECT

    app::DiagramSession openFixture(const char *name)
    {
        app::DiagramSession session;
        documents::FileError error;
        // QVERIFY can't be used here, since it expands to a return without a value. A failed open
        // is therefore a warning, and the session is returned as it stands for the test's own
        // checks to judge.
        if (!session.open(fixture(name), false, &error))
            qWarning("%s", qPrintable(error.text()));
        return session;
    }

    // The picture of exits.osd's diagram with `highlight` highlighted; *error gets what failed.
    QByteArray drawOrders(const QString &highlight, QString *error)
    {
        // The fixture must hold a node with the id orders, because the lookup below is
        // dereferenced directly.
        app::DiagramSession session = openFixture("exits.osd");
        QTemporaryDir folder;
        documents::GraphicalViewOptions options = viewOptions(folder.path());
        options.highlightID = highlight;
        documents::GraphicalViewFiles files;
        if (!documents::WriteGraphicalView(session.state(), *session.state().nodeById(QStringLiteral("orders")), options,
                                           &files, error))
            return QByteArray();
        // The bytes are read before the locals are destroyed. QTemporaryDir removes the folder and
        // the picture in it on return, which is why this hands back the content and not the path.
        return readFile(files.svgPath);
    }

    // The picture of a class diagram "d" holding `nodes` (the elements' text).
    QDomDocument drawClassDiagram(const QByteArray &nodes)
    {
        // The nodes go into a real file that the session opens, so they pass through the program's
        // own reader before they are exported. The text must be well-formed XML that fits inside
        // the surrounding node element.
        QTemporaryDir folder;
        writeFile(folder.filePath(QStringLiteral("drawn.osd")),
                  "<diagram languageVersion=\"1000\" type=\"uml\"><node id=\"d\" name=\"D\" type=\"Class Diagram\">" + nodes
                      + "</node></diagram>");
        app::DiagramSession session;
        documents::FileError error;
        if (!session.open(folder.filePath(QStringLiteral("drawn.osd")), false, &error))
            qWarning("%s", qPrintable(error.text()));
        documents::GraphicalViewFiles files;
        // The order of the two conditions matters: the first stops at a missing node before the
        // second dereferences the lookup. In either case the caller gets an empty document, in
        // which the element searches find nothing.
        if (!session.state().nodeById(QStringLiteral("d"))
            || !documents::WriteGraphicalView(session.state(), *session.state().nodeById(QStringLiteral("d")),
                                              viewOptions(folder.path()), &files, nullptr))
            return QDomDocument();
        return parse(readFile(files.svgPath));
    }

private slots:
    void exportWritesEachExitTargetInOrder()
    {
        // Exits to A, to an end held by B, and to A again: A, B, A, with display names.
        app::DiagramSession session = openFixture("exits.osd");
        const auto diagram = session.state().nodeById(QStringLiteral("orders"));
        QVERIFY(diagram);
        // The built document is turned into text and parsed again, so the checks see what a reader
        // of the exported file would see and not the writer's objects.
        const QDomDocument document = parse(documents::BuildGraphicalViewDocument(session.state(), *diagram).toByteArray());
        const QDomElement root = document.documentElement();
        QCOMPARE(root.tagName(), QStringLiteral("diagram"));
        QCOMPARE(root.attribute(QStringLiteral("languageVersion")), QStringLiteral("1000"));
        QCOMPARE(root.attribute(QStringLiteral("type")), QStringLiteral("uml"));
        QStringList ids;
        QStringList names;
        // The loop visits children of any tag name, so an unexpected element fails the tag check
        // instead of being skipped.
        for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            QCOMPARE(e.tagName(), QStringLiteral("node"));
            QVERIFY2(e.firstChildElement(QStringLiteral("node")).isNull(), "no child nodes are exported");
            ids << e.attribute(QStringLiteral("id"));
            names << e.attribute(QStringLiteral("name"));
        }
        // Compared as a list and not as a set, since both the order and the repeated entry matter:
        // two exits to the same node must give two exported nodes.
        QCOMPARE(ids, (QStringList{"order", "places", "order"}));
        QCOMPARE(names, (QStringList{"Order: Class", "places: Association", "Order: Class"}));
        // The connection's name in "relationship", its type beside it for the drawing.
        const QDomElement connection = root.firstChildElement().firstChildElement(QStringLiteral("connection"));
        const auto order = session.state().nodeById(QStringLiteral("order"));
        // The first connection element exported for Order is compared with the model's connection
        // at index 1, so positions in the export don't line up with positions in the node's own
        // list.
        QCOMPARE(connection.attribute(QStringLiteral("relationship")), order->connections().at(1)->name);
        QCOMPARE(connection.attribute(QStringLiteral("type")), QStringLiteral("Generalization"));
    }

    void nodeWithoutExitsExportsItsChildren()
    {
        app::DiagramSession session = openFixture("zoo.osd");
        const auto animals = session.state().nodeById(QStringLiteral("animals"));
        // Confirms the precondition: with an exit present, the export would list exit targets and
        // the fallback to child nodes would not be exercised.
        QVERIFY(animals && animals->exits().isEmpty());
        const QDomDocument document = parse(documents::BuildGraphicalViewDocument(session.state(), *animals).toByteArray());
        QStringList ids;
        QStringList cells;
        for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            ids << e.attribute(QStringLiteral("id"));
            // A missing attribute reads as an empty string. The joined text below is therefore
            // empty only if none of the four nodes carries a cell.
            cells << e.attribute(QStringLiteral("cell"));
        }
        QCOMPARE(ids.size(), 4); // Cat, Dog, Keeper and feeds
        QVERIFY(ids.contains(QStringLiteral("cat")) && ids.contains(QStringLiteral("feeds")));
        // Every child of zoo.osd's diagram is placed: no grid cells.
        QCOMPARE(cells.join(QString()), QString());
    }

    // The export writes composed names such as "Order: Class". Saving from the same session
    // afterwards shows that they were made for the export alone and did not reach the stored
    // nodes.
    void saveAfterTheViewWritesStoredNames()
    {
        app::DiagramSession session = openFixture("exits.osd");
        const auto diagram = session.state().nodeById(QStringLiteral("orders"));
        QTemporaryDir folder;
        documents::GraphicalViewOptions options = viewOptions(folder.path());
        // Both output pointers are null here: a caller that needs neither the paths nor the error
        // text may leave them out.
        QVERIFY(documents::WriteGraphicalView(session.state(), *diagram, options, nullptr, nullptr));
        QString error;
        QVERIFY2(session.save(folder.filePath(QStringLiteral("saved.osd")), &error), qPrintable(error));
        const QByteArray saved = readFile(folder.filePath(QStringLiteral("saved.osd")));
        // This looks for raw bytes, so it also depends on the writer putting type directly after
        // name, with one space between them.
        QVERIFY(saved.contains("name=\"Order\" type=\"Class\""));
        QVERIFY(!saved.contains("Order: Class"));
        QVERIFY(saved.contains("relationship=\"Generalization\""));
    }

    void pictureHasOneLabelledBoxPerNodeAndOneLinePerConnection()
    {
        QString error;
        const QByteArray svg = drawOrders(QStringLiteral("places"), &error);
        // Checking the picture alone would not be enough: the export can succeed and still report
        // an error, with something other than the stylesheet's drawing in the picture file.
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QDomDocument picture;
        QVERIFY2(picture.setContent(svg), "the picture is well-formed XML");
        QCOMPARE(picture.documentElement().tagName(), QStringLiteral("svg"));
        QVERIFY(QSvgRenderer(svg).isValid());

        // Boxes with a title and description each; their texts, name over type, in the layer
        // above the boxes and in the same order.
        const QList<QDomElement> boxes = elementsWithClass(picture, QStringLiteral("g"), QStringLiteral("node"));
        // Names and types are collected separately from the boxes, because they sit in another
        // layer. The equal counts checked below make it valid to use one index for all three
        // lists.
        const QList<QDomElement> names = elementsWithClass(picture, QStringLiteral("text"), QStringLiteral("label"));
        const QList<QDomElement> types = elementsWithClass(picture, QStringLiteral("text"), QStringLiteral("type"));
        QCOMPARE(names.size(), boxes.size());
        QCOMPARE(types.size(), boxes.size());
        QStringList titles;
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            // The title inside a box must equal the two visible texts joined, so "Order" and
            // "Class" have to give "Order: Class". This catches texts drawn in a different order
            // from the boxes.
            titles << boxes[i].firstChildElement(QStringLiteral("title")).text();
            QVERIFY(!boxes[i].firstChildElement(QStringLiteral("desc")).isNull());
            QVERIFY(!boxes[i].firstChildElement(QStringLiteral("rect")).isNull());
            QCOMPARE(names[i].text() + QStringLiteral(": ") + types[i].text(), titles.last());
        }
        QCOMPARE(titles, (QStringList{"Order: Class", "places: Association", "Order: Class"}));
        for (const QString &layer : QStringList{"lines", "relationships", "boxes", "labels"})
            QVERIFY2(hasElementWithId(picture.documentElement(), layer), qPrintable(layer));

        // Lines: Order's generalization leads out of the picture (Document is not exported);
        // places' two ends lead to Customer (not exported) and to Order. Order is drawn twice,
        // and a line is drawn from each copy.
        const QList<QDomElement> lines = elementsWithClass(picture, QStringLiteral("g"), QStringLiteral("connection"));
        // Only the end from places to Order has both of its nodes in the picture. It gives one
        // line although Order has two boxes, and neither copy of Order adds one for the
        // generalization.
        QCOMPARE(lines.size(), 1);
        QVERIFY(!lines.first().firstChildElement(QStringLiteral("line")).isNull());

        // The highlighted node's first box carries the frame the window scrolls to.
        int litCount = 0;
        for (const QDomElement &box : boxes) {
            // The highlight frame is looked for as the last rect of a box. In a box that isn't
            // highlighted the last rect simply has another id or none, and the box is passed over.
            const QDomElement frame = box.lastChildElement(QStringLiteral("rect"));
            if (frame.attribute(QStringLiteral("id")) == u"highlight") {
                // The loop counts on after the first match, so a second frame with the same id is
                // caught. Order of the boxes doesn't matter here, but the title must be that of
                // places.
                ++litCount;
                QCOMPARE(box.firstChildElement(QStringLiteral("title")).text(), QStringLiteral("places: Association"));
            }
        }
        QCOMPARE(litCount, 1);
    }

    // The test slot runs once for each row and reads the colours by position, 0 to 5, so a colour
    // added or moved here needs the same change in the indexes there.
    void schemesColourEveryLayer_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QStringList>("colours"); // ground, lines, box fill, box frame, texts, highlight fill
        QTest::newRow("light") << false << QStringList{"#ffffff", "#000000", "#ffffff", "#000000", "#000000", "#ffff00"};
        QTest::newRow("dark") << true << QStringList{"#000000", "#ffff00", "#000000", "#ffffff", "#ffffff", "#0000a0"};
    }

    void schemesColourEveryLayer()
    {
        QFETCH(bool, dark);
        QFETCH(QStringList, colours);
        app::DiagramSession session = openFixture("zoo.osd");
        QTemporaryDir folder;
        documents::GraphicalViewOptions options = viewOptions(folder.path());
        options.darkScheme = dark;
        // Without a highlighted node there would be no highlight element, and the last colour of
        // the row would have nothing to be compared with.
        options.highlightID = QStringLiteral("dog");
        documents::GraphicalViewFiles files;
        QVERIFY(documents::WriteGraphicalView(session.state(), *session.state().nodeById(QStringLiteral("animals")), options,
                                              &files, nullptr));
        const QDomDocument picture = parse(readFile(files.svgPath));
        QHash<QString, QDomElement> byId;
        // A std::function is used because the lambda calls itself: it captures its own variable by
        // reference, which a variable declared with auto could not do.
        const std::function<void(const QDomElement &)> collect = [&](const QDomElement &element) {
            if (element.hasAttribute(QStringLiteral("id")))
                byId.insert(element.attribute(QStringLiteral("id")), element);
            for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
                collect(child);
        };
        collect(picture.documentElement());
        // An id that isn't in the picture yields a null element, whose attributes read as empty. A
        // missing layer thus shows up as a colour mismatch and not as a crash.
        const auto attribute = [&](const char *id, const char *name) {
            return byId.value(QString::fromLatin1(id)).attribute(QString::fromLatin1(name));
        };
        QCOMPARE(attribute("ground", "fill"), colours[0]);
        QCOMPARE(attribute("lines", "stroke"), colours[1]);
        QCOMPARE(attribute("boxes", "fill"), colours[2]);
        QCOMPARE(attribute("boxes", "stroke"), colours[3]);
        QCOMPARE(attribute("labels", "fill"), colours[4]);
        QCOMPARE(attribute("highlight", "fill"), colours[5]);
        // The relationships' texts on the ground's colour, in the texts' colour.
        QCOMPARE(attribute("relationships", "fill"), colours[0]);
        // Each relationship text needs a fill of its own, because its layer is filled in the
        // ground's colour and a text that inherited that would vanish into the ground.
        const QList<QDomElement> texts = elementsWithClass(picture, QStringLiteral("text"), QStringLiteral("relationship"));
        // With no texts the loop below would pass without checking anything.
        QVERIFY(!texts.isEmpty());
        for (const QDomElement &text : texts)
            QCOMPARE(text.attribute(QStringLiteral("fill")), colours[4]);
    }

    void pictureMarksRelationshipKinds()
    {
        // zoo.osd: Cat depends on Dog (dashed, arrow) and is associated through feeds' ends.
        app::DiagramSession session = openFixture("zoo.osd");
        const auto animals = session.state().nodeById(QStringLiteral("animals"));
        QTemporaryDir folder;
        documents::GraphicalViewFiles files;
        QVERIFY(documents::WriteGraphicalView(session.state(), *animals, viewOptions(folder.path()), &files, nullptr));
        const QDomDocument picture = parse(readFile(files.svgPath));
        // Cat's two connections (to Dog and to the end feeds-cat, which is no drawn node),
        // and feeds' two ends (to Keeper and Cat).
        const QList<QDomElement> lines = elementsWithClass(picture, QStringLiteral("g"), QStringLiteral("connection"));
        // Cat and feeds have two connections each, four in all; the one to feeds-cat is dropped
        // because its target isn't drawn, which leaves three.
        QCOMPARE(lines.size(), 3);
        // This takes the first line as the one from Cat to Dog, so it relies on the lines
        // following the order of the exported nodes and of their connections.
        QCOMPARE(lines.first().firstChildElement(QStringLiteral("line")).attribute(QStringLiteral("stroke-dasharray")),
                 QStringLiteral("12,8"));
        QCOMPARE(elementsWithClass(picture, QStringLiteral("polyline"), QStringLiteral("arrow")).size(), 1);
    }

    void unplacedNodesGetCellsOfTheirOwn()
    {
        // Four unplaced nodes side by side in one row: four different x, one y.
        QByteArray nodes;
        // The nodes are unplaced because they have no location element. Their ids run from n0 to
        // n3.
        for (int i = 0; i < 4; ++i)
            nodes += QStringLiteral("<node id=\"n%1\" name=\"N%1\" type=\"Class\"/>").arg(i).toUtf8();
        const QList<QDomElement> cells = elementsWithClass(drawClassDiagram(nodes), QStringLiteral("rect"), QStringLiteral("box"));
        QCOMPARE(cells.size(), 4);
        // Sets drop repeated values, so their sizes count the distinct coordinates: four columns
        // and a single row. The values are compared as written, not as numbers.
        QSet<QString> xs, ys;
        for (const QDomElement &cell : cells) {
            xs << cell.attribute(QStringLiteral("x"));
            ys << cell.attribute(QStringLiteral("y"));
        }
        QCOMPARE(xs.size(), 4);
        QCOMPARE(ys.size(), 1);
    }

    void picturesExtentHoldsEveryBoxAndText()
    {
        // A long relationship text between two close boxes reaches past both, to the right.
        const QDomDocument picture = drawClassDiagram(
            "<node id=\"a\" name=\"A\" type=\"Class\"><location x=\"0\" y=\"0\"/>"
            "<connection href=\"b\" relationship=\"Association whose name runs well past the box it leads to\"/></node>"
            "<node id=\"b\" name=\"B\" type=\"Class\"><location x=\"150\" y=\"10\"/></node>"
            "<node id=\"c\" name=\"C\" type=\"Class\"/>");
        // The split is at single spaces, so the viewBox has to be written as four numbers with one
        // space between each. The size check keeps the indexing below in range.
        const QStringList view = picture.documentElement().attribute(QStringLiteral("viewBox")).split(u' ');
        QCOMPARE(view.size(), 4);
        const QRectF extent(view[0].toDouble(), view[1].toDouble(), view[2].toDouble(), view[3].toDouble());
        const QList<QDomElement> texts =
            elementsWithClass(picture, QStringLiteral("rect"), QStringLiteral("label-ground"));
        const QList<QDomElement> boxes = elementsWithClass(picture, QStringLiteral("rect"), QStringLiteral("box"));
        QCOMPARE(texts.size(), 1);
        // The third box belongs to c, which has no location, so the extent must also take in a box
        // the stylesheet placed itself.
        QCOMPARE(boxes.size(), 3);
        double rightmostBox = 0;
        for (const QDomElement &rect : texts + boxes) {
            const QRectF area(rect.attribute(QStringLiteral("x")).toDouble(), rect.attribute(QStringLiteral("y")).toDouble(),
                              rect.attribute(QStringLiteral("width")).toDouble(),
                              rect.attribute(QStringLiteral("height")).toDouble());
            // Touching the edge still counts as contained. A rect of zero width or height is
            // contained in nothing, so a missing size attribute, which reads as 0, fails here as
            // well.
            QVERIFY2(extent.contains(area), qPrintable(rect.attribute(QStringLiteral("class"))));
            if (rect.attribute(QStringLiteral("class")) == u"box")
                rightmostBox = std::max(rightmostBox, area.right());
        }
        // Confirms that the setup does what it is meant to: if the text ended before the rightmost
        // box, an extent computed from the boxes alone would pass too.
        const QDomElement text = texts.first();
        QVERIFY(text.attribute(QStringLiteral("x")).toDouble() + text.attribute(QStringLiteral("width")).toDouble() > rightmostBox);
    }

    // The two rows put B beside A and below A, so the texts are tested along a mostly horizontal
    // and a mostly vertical connection.
    void textsOfOppositeConnectionsStayApart_data()
    {
        QTest::addColumn<QPoint>("second"); // where B stands, A being at 0, 0
        QTest::newRow("across") << QPoint(220, 10);
        QTest::newRow("down") << QPoint(10, 160);
    }

    void textsOfOppositeConnectionsStayApart()
    {
        // A and B close together, each with a long-named connection to the other.
        QFETCH(QPoint, second);
        const QDomDocument picture = drawClassDiagram(
            QStringLiteral("<node id=\"a\" name=\"A\" type=\"Class\"><location x=\"0\" y=\"0\"/>"
                           "<connection href=\"b\" relationship=\"Association from A to B with a long name\"/></node>"
                           "<node id=\"b\" name=\"B\" type=\"Class\"><location x=\"%1\" y=\"%2\"/>"
                           "<connection href=\"a\" relationship=\"Association from B to A with a long name\"/></node>")
                .arg(second.x())
                .arg(second.y())
                .toUtf8());
        // The rect behind each text is measured, because it carries a width and a height that can
        // be read from the XML without laying out a font.
        const QList<QDomElement> grounds = elementsWithClass(picture, QStringLiteral("rect"), QStringLiteral("label-ground"));
        QCOMPARE(grounds.size(), 2);
        const auto area = [](const QDomElement &rect) {
            return QRectF(rect.attribute(QStringLiteral("x")).toDouble(), rect.attribute(QStringLiteral("y")).toDouble(),
                          rect.attribute(QStringLiteral("width")).toDouble(), rect.attribute(QStringLiteral("height")).toDouble());
        };
        // Rects that merely share an edge don't intersect in Qt, so texts placed directly against
        // each other are accepted.
        QVERIFY(!area(grounds[0]).intersects(area(grounds[1])));
    }

    void failuresStillWriteWhatTheyCan()
    {
        app::DiagramSession session = openFixture("exits.osd");
        const auto diagram = session.state().nodeById(QStringLiteral("orders"));
        QTemporaryDir folder;
        documents::GraphicalViewFiles files;
        QString error;

        // No stylesheet: the picture file holds the untransformed export.
        QVERIFY(documents::WriteGraphicalView(session.state(), *diagram,
                                              viewOptions(folder.path(), folder.filePath(QStringLiteral("missing.xsl"))), &files,
                                              &error));
        // The call returned true although the transformation failed. Success means that the files
        // were written; whether the picture is the intended one has to be read from the error
        // text.
        QVERIFY(!error.isEmpty());
        QCOMPARE(readFile(files.svgPath), readFile(files.exportPath));
        // The comparison above would also hold for two empty files, so this makes sure that there
        // is an export to compare.
        QVERIFY(readFile(files.svgPath).startsWith("<diagram"));

        // A result that is not XML: an empty picture file.
        const QString textSheet = folder.filePath(QStringLiteral("text.xsl"));
        // The text output method writes the entity as a plain character, so the result is "not
        // <xml", which no XML parser accepts. The stylesheet itself is valid, which makes this a
        // different failure from the missing one above.
        writeFile(textSheet, "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                             "<xsl:output method=\"text\"/><xsl:template match=\"/\">not &lt;xml</xsl:template>"
                             "</xsl:stylesheet>");
        // The folder is the one already used above, so the untransformed export from the first
        // part must not survive as the picture.
        QVERIFY(documents::WriteGraphicalView(session.state(), *diagram, viewOptions(folder.path(), textSheet), &files, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(readFile(files.svgPath), QByteArray());
    }

    void highlightIsTakenAsPlainText()
    {
        // An id is data: quotes and XPath in it neither break nor steer the stylesheet.
        QString error;
        // If the quote ended a string inside an XPath expression, '1'='1' would hold for each node
        // and a box would be highlighted. Taken as plain text, the value equals no node's id, so
        // the picture is drawn with no highlight at all.
        const QByteArray svg = drawOrders(QStringLiteral("x' or '1'='1\" | document('/etc/passwd')"), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(svg.startsWith("<svg"));
        QVERIFY(!svg.contains("id=\"highlight\""));
    }

    void windowReloadsThePictureWhenActivated()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("temp.svg"));
        writeFile(path, svgOfWidth(200));
        // A second window is needed to take the activation away, since the reload happens when the
        // display window becomes active again.
        QWidget other;
        other.show();
        views::frmDisplay display;
        display.SetPicture(path, QStringLiteral("highlight"));
        display.show();
        display.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&display));
        // The default size comes from the width and height attributes of the svg element, so it
        // tells which version of the file is loaded without comparing pixels.
        QCOMPARE(display.picture()->renderer()->defaultSize(), QSize(200, 100));

        writeFile(path, svgOfWidth(500));
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // Neither the changed file nor the loss of activation triggers a reload; the renderer
        // still holds the 200-wide picture.
        QCOMPARE(display.picture()->renderer()->defaultSize(), QSize(200, 100)); // not yet
        display.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&display));
        QCOMPARE(display.picture()->renderer()->defaultSize(), QSize(500, 100));
    }

    void zoomKeysChangeTheScaleAndPanningFollows()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("temp.svg"));
        writeFile(path, svgOfWidth(2000));
        views::frmDisplay display;
        display.resize(600, 400);
        display.SetPicture(path, QStringLiteral("highlight"));
        display.show();
        display.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&display));
        // The keys below are sent to the scroll area, so it gets the focus first, as it would have
        // for a user who is reading the picture.
        display.scrollArea()->setFocus();
        QVERIFY(display.fitsWindow());
        // The fitted scale can be no more than about 600 / 2000 = 0.3, and it serves as the base
        // for the zoom checks that follow.
        const double fitted = display.scale();
        QVERIFY(fitted < 1.0); // a 2000-wide picture shrinks into a 600-wide window
        QVERIFY(display.picture()->width() <= display.scrollArea()->viewport()->width());

        QTest::keyClick(display.scrollArea(), Qt::Key_Plus, Qt::ControlModifier);
        QVERIFY(!display.fitsWindow());
        QCOMPARE(display.scale(), fitted * 1.25);
        // Ctrl with the equals key zooms in like Ctrl with plus. Together with the step above,
        // these five make six steps of 1.25, a factor of about 3.8, which takes a fitted scale
        // near 0.3 past 1.
        QTest::keyClick(display.scrollArea(), Qt::Key_Equal, Qt::ControlModifier);
        QTest::keyClick(display.scrollArea(), Qt::Key_Equal, Qt::ControlModifier);
        QTest::keyClick(display.scrollArea(), Qt::Key_Equal, Qt::ControlModifier);
        QTest::keyClick(display.scrollArea(), Qt::Key_Equal, Qt::ControlModifier);
        QTest::keyClick(display.scrollArea(), Qt::Key_Equal, Qt::ControlModifier);
        QVERIFY(display.scale() > 1.0);
        QVERIFY(display.picture()->width() > display.scrollArea()->viewport()->width());

        // Arrow keys pan a picture larger than the window.
        QScrollBar *horizontal = display.scrollArea()->horizontalScrollBar();
        horizontal->setValue(0);
        QTest::keyClick(display.scrollArea(), Qt::Key_Right);
        QVERIFY(horizontal->value() > 0);

        // The highlighted element (at the far right) is scrolled into view on reload.
        horizontal->setValue(0);
        // The highlight ends 10 units before the right edge of the 2000-wide picture, so bringing
        // it into view from the far left is expected to take the scroll bar to its end. The zoom
        // chosen by the keys stays in force across the reload.
        display.Reload();
        QCOMPARE(horizontal->value(), horizontal->maximum());

        const double zoomed = display.scale();
        QTest::keyClick(display.scrollArea(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(display.scale(), zoomed / 1.25);
        QTest::keyClick(display.scrollArea(), Qt::Key_0, Qt::ControlModifier);
        // Ctrl with 0 goes back to fitting. The window hasn't been resized in between, so the
        // scale must be the one measured at the start.
        QVERIFY(display.fitsWindow());
        QCOMPARE(display.scale(), fitted);
    }

    void smallPicturesLeaveOutTheirTextsOnly()
    {
        // A layered picture far too wide for its widget: at that scale the texts go, and the
        // lines and boxes land exactly where the whole picture has them.
        const QByteArray svg =
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8000\" height=\"4000\" viewBox=\"-500 -200 8000 4000\">"
            "<rect x=\"-500\" y=\"-200\" width=\"8000\" height=\"4000\" fill=\"#ffffff\"/>"
            "<g id=\"lines\" stroke=\"#000000\" stroke-width=\"40\"><line x1=\"0\" y1=\"0\" x2=\"6000\" y2=\"3000\"/></g>"
            "<g id=\"labels\"><text x=\"3000\" y=\"1000\" font-size=\"400\">TEXT</text></g>"
            "<g id=\"boxes\"><rect x=\"5000\" y=\"500\" width=\"1500\" height=\"800\" fill=\"#000000\"/></g>"
            "</svg>";
        views::SvgCanvas canvas;
        canvas.load(svg);
        canvas.resize(400, 200); // 0.05 pixels per unit
        // grab() paints the widget at once, even though it is never shown, so paintedOutline()
        // afterwards describes this very paint.
        const QImage outline = canvas.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QVERIFY(canvas.paintedOutline());

        // Replacing the letters in a copy keeps the text element but gives it nothing to draw, so
        // the reference has the same layers and the same geometry.
        QByteArray withoutText = svg;
        withoutText.replace("TEXT", "");
        QImage expected(canvas.size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::white);
        QPainter painter(&expected);
        QSvgRenderer(withoutText).render(&painter, QRectF(QPointF(0, 0), QSizeF(canvas.size())));
        // The painter must finish before the image's pixels are read.
        painter.end();
        int differing = 0;
        // Dividing by 64 sorts the greys into four bands, so small differences in antialiasing
        // mostly don't count. Up to one pixel in a hundred may differ, which is 800 of the 400 by
        // 200 pixels.
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x)
                differing += qGray(expected.pixel(x, y)) / 64 != qGray(outline.pixel(x, y)) / 64;
        }
        QVERIFY2(differing < expected.width() * expected.height() / 100, qPrintable(QString::number(differing)));
        // The box's centre is at 5750, 900. Subtracting the viewBox origin of -500, -200 and
        // scaling by 0.05 gives pixel 312, 55, which must be pure black.
        QCOMPARE(qGray(outline.pixel(int((5750 + 500) * 0.05), int((900 + 200) * 0.05))), 0); // inside the box

        // The same canvas is resized without loading again, so the choice between outline and
        // whole picture is made anew for the current size.
        canvas.resize(4000, 2000); // 0.5: readable, painted whole
        canvas.grab();
        QVERIFY(!canvas.paintedOutline());
    }

    void readablePicturesDrawOnlyTheTextsNearThePaintedPart()
    {
        // Texts grouped in squares of 1000 units: one starts in square 0_0 and runs on into
        // 1_0; another lies far off, in 3_1.
        const QByteArray svg =
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4000\" height=\"2000\" viewBox=\"0 0 4000 2000\">"
            "<g id=\"text-squares-1000\"/><rect id=\"ground\" x=\"0\" y=\"0\" width=\"4000\" height=\"2000\" fill=\"#ffffff\"/>"
            "<g id=\"lines\" stroke=\"#000000\" stroke-width=\"20\"><line x1=\"100\" y1=\"100\" x2=\"3900\" y2=\"1900\"/></g>"
            "<g id=\"relationships\" font-size=\"120\"><g id=\"relationships-0_0\">"
            "<text x=\"700\" y=\"600\">RUNS ON FAR</text></g></g>"
            "<g id=\"boxes\"><rect x=\"2200\" y=\"200\" width=\"600\" height=\"300\" fill=\"#000000\"/></g>"
            "<g id=\"labels\" font-size=\"160\"><g id=\"labels-3_1\"><text x=\"3100\" y=\"1500\">FAR</text></g></g>"
            "</svg>";
        // The empty group's id gives the size of the squares, and each text group's id ends in
        // column and row. The text at 3100, 1500 lies in column 3, row 1, hence 3_1, and the one
        // at 700, 600 in 0_0.
        views::SvgCanvas canvas;
        canvas.load(svg);
        canvas.resize(2000, 1000); // 0.5 pixels per unit: readable
        QImage whole(canvas.size(), QImage::Format_ARGB32_Premultiplied);
        whole.fill(Qt::white);
        QPainter painter(&whole);
        QSvgRenderer(svg).render(&painter, QRectF(QPointF(0, 0), QSizeF(canvas.size())));
        painter.end();

        // The whole widget, then only x 1000 to 1999 and y 0 to 999 of the picture, where
        // square 0_0's text ends and square 3_1's is out of reach.
        const QList<std::pair<QRect, int>> parts{{QRect(QPoint(0, 0), canvas.size()), 2}, {QRect(500, 0, 500, 500), 1}};
        // In the second part, square 0_0 lies wholly to the left of the painted area, yet its text
        // must be drawn because it runs on past x 1000. Choosing squares only by where they lie
        // would cut that text off, and the pixel comparison would show it.
        for (const auto &[part, squares] : parts) {
            QImage painted(canvas.size(), QImage::Format_ARGB32_Premultiplied);
            painted.fill(Qt::white);
            // The region is painted at its own top left corner, so each pixel has the same
            // coordinates in this image as in the reference and the two can be compared directly.
            canvas.render(&painted, part.topLeft(), QRegion(part));
            QVERIFY(!canvas.paintedOutline());
            QCOMPARE(canvas.paintedTextSquares(), squares);
            int differing = 0, ink = 0;
            // QRect's bottom() and right() are the last row and column inside the rect, so both
            // loops include them.
            for (int y = part.top(); y <= part.bottom(); ++y) {
                for (int x = part.left(); x <= part.right(); ++x) {
                    differing += qGray(whole.pixel(x, y)) / 64 != qGray(painted.pixel(x, y)) / 64;
                    ink += qGray(painted.pixel(x, y)) < 128;
                }
            }
            // Stricter than in the outline test: one pixel in two hundred may differ, which is
            // 10000 for the whole widget and 1250 for the 500 by 500 part.
            QVERIFY2(differing < part.width() * part.height() / 200, qPrintable(QString::number(differing)));
            // An image left entirely white has no ink, so this shows that the part was really
            // painted.
            QVERIFY(ink > 0);
        }
    }

    void okEnterAndEscapeHideTheWindow()
    {
        views::frmDisplay display;
        QCOMPARE(display.windowTitle(), QStringLiteral("Display diagram"));
        // The buddy ties the label to the scroll area, and the accessible name checked below is
        // expected to match that label.
        QCOMPARE(display.findChild<QLabel *>(QStringLiteral("lblDisplay"))->buddy(), display.scrollArea());
        QAccessibleInterface *area = QAccessible::queryAccessibleInterface(display.scrollArea());
        QVERIFY(area);
        QCOMPARE(area->text(QAccessible::Name), QStringLiteral("Display"));
        QVERIFY(display.okButton()->isDefault());
        // One window serves both keys, so the second round also shows that it can be shown again
        // after it was hidden.
        for (const int key : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
            display.show();
            display.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&display));
            display.scrollArea()->setFocus();
            // The key goes to the scroll area and not to the button, so Return has to close the
            // window while the picture has the focus.
            QTest::keyClick(display.scrollArea(), Qt::Key(key));
            QVERIFY2(!display.isVisible(), qPrintable(QString::number(key, 16)));
        }
    }
};

// Supplies main() with the application object that the widgets need. The moc include has to follow
// the class, because the class and its Q_OBJECT macro are in this source file and not in a header.
QTEST_MAIN(GraphicalViewTest)
#include "tst_graphicalview.moc"
