// Every XMI 2.x and XMI 1.0 file of the third-party corpus (xmi/ and xmi2/): it converts in both
// forms with unique ids and no dangling references, nothing is lost (counted with XPath written for
// the file's own metamodel), and at least 90 % of the classes, actors, use cases and states drawn on
// its diagrams, in the file or in the layout file beside it, get a position.

#include "corpuscheck.h"
#include "documents/diagramopener.h"
#include "documents/xmiroute.h"

#include <QDir>
#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

using namespace documents;

namespace {

/// The XMI 1.0 and 2.x files of both corpus folders, as "folder/name".
std::vector<std::string> corpusFiles()
{
    std::vector<std::string> names;
    for (const char *folder : {"xmi", "xmi2"}) {
        const QDir dir(QDir(corpuscheck::CorpusRoot()).filePath(QLatin1String(folder)));
        // Sorting by name keeps the order of the tests the same from run to run. A folder that
        // does not exist gives an empty list and so adds no tests.
        for (const QString &name : dir.entryList({QStringLiteral("*.xmi"), QStringLiteral("*.uml")}, QDir::Files, QDir::Name)) {
            QString ignored;
            const XmlDocument xmi = XmlDocument::load(dir.filePath(name), &ignored);
            if (xmi.isNull())
                continue;
            const XmiRoute route = ChooseXmiRoute(xmi.documentElement());
            // The first stylesheet tells an XMI 1.0 file from the other versions kept in the same
            // folders; value(0) gives an empty string for a route without stylesheets, which does
            // not match.
            if (route.uml2 || route.stylesheets.value(0) == u"XMI10-to-XMI12.xsl")
                names.push_back(QStringLiteral("%1/%2").arg(QLatin1String(folder), name).toStdString());
        }
    }
    return names;
}

// Every name has a bar on both sides, so a search for "|" + type + "|" matches whole names only:
// "|State|" is not found inside "|SimpleState|".
const QString kConvertedStates = QStringLiteral("|SimpleState|CompositeState|FinalState|Pseudostate|Choice|Junction|Fork|Join|Deep History|Shallow History|");
// Matches an id attribute in any namespace, so the prefix and the XMI version's namespace do not
// matter, while a plain id without a namespace is not taken.
const QString kId = QStringLiteral("@*[local-name()='id'][namespace-uri()]");
// Strips the prefix from a namespaced type: "uml:Class" gives "Class", and a missing attribute
// gives an empty string.
const QString kType = QStringLiteral("substring-after(@*[local-name()='type'][namespace-uri()], ':')");

QString idOf(const XmlNode &node)
{
    return node.selectSingleNode(kId).value();
}

// Reads both ways of writing a reference: an attribute with ids separated by spaces, where
// memberEnd="a b" gives a and b, and child elements with an idref. A child that points into
// another file by href has no idref and adds nothing.
QStringList references(const XmlNode &node, const char *property)
{
    QStringList ids = node.attribute(property).split(u' ', Qt::SkipEmptyParts);
    for (const XmlNode &child : node.selectNodes(QStringLiteral("*[local-name()='%1']/@*[local-name()='idref']").arg(QLatin1String(property))))
        ids << child.value();
    return ids;
}

/// Model elements of a UML 2 file by kind; kindOfId gives "Drawn" for the kinds the layout check covers.
struct Uml2Counts {
    // The keys must be the names convertedCounts uses, because the test looks each one up there.
    QHash<QString, int> byKind;
    QHash<QString, QString> kindOfId;

    explicit Uml2Counts(const XmlDocument &xmi)
    {
        const XmlNode root = xmi.documentElement();
        // Appended to queries to leave out whatever lies inside a tool's Extension element, which
        // may repeat model elements in the tool's own form.
        const QString model = QStringLiteral("[not(ancestor-or-self::*[local-name()='Extension'])]");
        // Filled before anything else is counted, since the relationship checks below use it to
        // tell whether an end lies in this file.
        QSet<QString> known;
        for (const XmlNode &node : root.selectNodes(QStringLiteral("//*[%1]").arg(kId) + model))
            known.insert(idOf(node));
        for (const char *kind : {"Class", "Interface", "Actor", "UseCase"}) {
            // a template's parameters are typed as classes but are no classes of the model
            const QString xpath = QStringLiteral("//*[%1][%2 = '%3'][not(local-name()='ownedParameteredElement')]").arg(kId, kType, QLatin1String(kind)) + model;
            for (const XmlNode &node : root.selectNodes(xpath)) {
                ++byKind[QLatin1String(kind)];
                // Interfaces are counted but not marked as drawn, so the layout check does not ask
                // for their positions.
                if (qstrcmp(kind, "Interface") != 0)
                    kindOfId.insert(idOf(node), QStringLiteral("Drawn"));
            }
        }
        // Here the element name alone says that it is a use case. Requiring that there is no type
        // keeps those already counted by the loop above from being counted twice.
        for (const XmlNode &node : root.selectNodes(QStringLiteral("//*[local-name()='ownedUseCase'][%1][not(@*[local-name()='type'][namespace-uri()])]").arg(kId))) {
            ++byKind[QStringLiteral("UseCase")];
            kindOfId.insert(idOf(node), QStringLiteral("Drawn"));
        }
        for (const XmlNode &node : root.selectNodes(QStringLiteral("//*[local-name()='subvertex' or local-name()='connectionPoint'][%1]").arg(kId) + model)) {
            // All kinds of state go into one total, because the conversion may name them in
            // several ways; convertedCounts adds them up in the same way.
            ++byKind[QStringLiteral("State")];
            kindOfId.insert(idOf(node), QStringLiteral("Drawn"));
        }
        // Relationships count when what they join is in the file.
        for (const XmlNode &node : root.selectNodes(QStringLiteral("//*[local-name()='generalization'][%1]").arg(kId) + model)) {
            const QStringList general = references(node, "general");
            if (!general.isEmpty() && known.contains(general.first()))
                ++byKind[QStringLiteral("Generalization")];
        }
        // An association's end is held either by the association or, as an attribute, by a class.
        // Indexing both by id lets a memberEnd reference be followed wherever the end is kept.
        QHash<QString, XmlNode> ends;
        for (const XmlNode &end : root.selectNodes(QStringLiteral("//*[local-name()='ownedEnd' or local-name()='ownedAttribute'][%1]").arg(kId)))
            ends.insert(idOf(end), end);
        for (const XmlNode &node : root.selectNodes(QStringLiteral("//*[%1][%2 = 'Association']").arg(kId, kType) + model)) {
            QStringList memberEnds = references(node, "memberEnd");
            // Without memberEnd references the association's own ends are used instead.
            if (memberEnds.isEmpty())
                for (const XmlNode &end : node.selectNodes(QStringLiteral("*[local-name()='ownedEnd']")))
                    memberEnds << idOf(end);
            int resolved = 0;
            for (const QString &id : memberEnds) {
                const XmlNode end = ends.value(id);
                const QStringList type = end.isNull() ? QStringList() : references(end, "type");
                // An end counts when it was found and its type is in this file. If one end is
                // typed by a local class and the other by a class of another file, resolved is 1
                // and the association is not expected in the result.
                resolved += !type.isEmpty() && known.contains(type.first()) ? 1 : 0;
            }
            if (resolved >= 2)
                ++byKind[QStringLiteral("Association")];
        }
        // Properties that name an association are ends, not attributes. Of the rest, those without
        // a type or typed as Property count, so a uml:Port is left out.
        byKind[QStringLiteral("Attribute")] = int(root.selectNodes(QStringLiteral(
            "//*[local-name()='ownedAttribute'][not(@association)][not(@*[local-name()='type'][namespace-uri()]) or %1 = 'Property']").arg(kType) + model).size());
        byKind[QStringLiteral("Operation")] = int(root.selectNodes(QStringLiteral("//*[local-name()='ownedOperation']") + model).size());
    }
};

/// The same kinds counted in an XMI 1.0 file, whose elements are named by their metamodel path.
QHash<QString, int> xmi10Counts(const XmlDocument &xmi, QHash<QString, QString> *kindOfId)
{
    // Fills kindOfId as it counts, so both metamodels give the test the same pair of results.
    QHash<QString, int> counts;
    const XmlNode root = xmi.documentElement();
    const QStringList kinds = {QStringLiteral("Foundation.Core.Class=Class"), QStringLiteral("Foundation.Core.Interface=Interface"),
                               QStringLiteral("Behavioral_Elements.Use_Cases.Actor=Actor"), QStringLiteral("Behavioral_Elements.Use_Cases.UseCase=UseCase"),
                               QStringLiteral("Foundation.Core.Association=Association"), QStringLiteral("Foundation.Core.Generalization=Generalization"),
                               QStringLiteral("Foundation.Core.Attribute=Attribute"), QStringLiteral("Foundation.Core.Operation=Operation"),
                               QStringLiteral("Behavioral_Elements.State_Machines.SimpleState=State"),
                               QStringLiteral("Behavioral_Elements.State_Machines.FinalState=State"),
                               QStringLiteral("Behavioral_Elements.State_Machines.Pseudostate=State")};
    // Each entry joins an element name to the kind it counts as: "Foundation.Core.Class=Class" is
    // split at the equals sign. The three state elements share the kind State and add to one
    // total.
    for (const QString &entry : kinds) {
        const QString element = entry.section(u'=', 0, 0);
        // The query below asks for xmi.id because XMI 1.0 writes a reference as an element of the
        // same name with xmi.idref; without that condition each reference would count as another
        // element.
        const QString kind = entry.section(u'=', 1);
        // the root class every export of that tool starts with is not part of the model
        for (const XmlNode &node : root.selectNodes(QStringLiteral("//*[local-name()='%1'][@xmi.id][not(*[local-name()='Foundation.Core.ModelElement.name'] = 'EARootClass')]").arg(element))) {
            ++counts[kind];
            if (kind != u"Interface")
                kindOfId->insert(node.attribute("xmi.id"), QStringLiteral("Drawn"));
        }
    }
    return counts;
}

QHash<QString, int> convertedCounts(const XmlDocument &converted)
{
    QHash<QString, int> result;
    const XmlNode root = converted.documentElement();
    // Leaves out the diagrams and everything in them, where elements appear again as views. The
    // test takes the last seven characters of the type: "Class Diagram" has 13, so the substring
    // starts at 7 and gives "Diagram".
    const QString modelNodes = QStringLiteral("//node[not(ancestor-or-self::node[substring(@type, string-length(@type) - 6) = 'Diagram'])]");
    for (const XmlNode &node : root.selectNodes(modelNodes)) {
        const QString type = node.attribute("type");
        if (kConvertedStates.contains(QLatin1Char('|') + type + QLatin1Char('|')))
            ++result[QStringLiteral("State")];
        else
            ++result[type];
    }
    // Attributes and operations are attribute elements below a node, not nodes, so the loop above
    // does not see them.
    for (const char *feature : {"Attribute", "Operation"})
        result[QLatin1String(feature)] = int(root.selectNodes(modelNodes + QStringLiteral("/attribute[@type='%1']").arg(QLatin1String(feature))).size());
    return result;
}

/// "<diagram id>/<element id>" of the drawn elements of $drawn kinds in each layout form.
QSet<QString> expectedViews(const QList<const XmlDocument *> &documents, const QHash<QString, QString> &kindOfId)
{
    QSet<QString> views;
    // Shapes of other things, such as labels or elements of an uncovered kind, are dropped here,
    // so the callers below can pass whatever they find. The set holds an element once per diagram
    // even if it is drawn there several times.
    const auto add = [&](const QString &diagram, const QString &element) {
        if (kindOfId.value(element) == u"Drawn")
            views.insert(diagram + QLatin1Char('/') + element);
    };
    for (const XmlDocument *document : documents) {
        const XmlNode root = document->documentElement();
        for (const XmlNode &element : root.selectNodes(QStringLiteral("/*/*[local-name()='Extension']/diagrams/diagram/elements/element[@subject]")))
            add(idOf(element.selectSingleNode(QStringLiteral("ancestor::diagram"))), element.attribute("subject"));
        for (const XmlNode &element : root.selectNodes(QStringLiteral("//*[local-name()='Diagram.element']/*[@subject]")))
            add(idOf(element.selectSingleNode(QStringLiteral("ancestor::*[local-name()='Diagram'][1]"))), element.attribute("subject"));
        // Maps the uid of a Sirius element to the model element it stands for. From the href the
        // query goes up two levels, past target, to the uid, and the text after "#" is the model
        // id: "m.uml#traveller" gives "traveller".
        QHash<QString, QString> sirius;
        for (const XmlNode &node : root.selectNodes(QStringLiteral("//*[@uid]/*[local-name()='target']/@href")))
            sirius.insert(node.selectSingleNode(QStringLiteral("../../@uid")).value(), node.value().section(u'#', 1));
        for (const XmlNode &shape : root.selectNodes(QStringLiteral("//*[local-name()='children'][@element or *[local-name()='element']/@href]"))) {
            // Shapes can be nested, so the diagram is the nearest ancestor that has a measurement
            // unit or is typed as a UML diagram.
            const QString diagram = idOf(shape.selectSingleNode(QStringLiteral("ancestor::*[@measurementUnit or @*[local-name()='type'] = 'umlnotation:UMLDiagram'][1]")));
            const QString reference = shape.attribute("element");
            // Without an element attribute the id comes from the href of the child element.
            // Otherwise the attribute is either a Sirius uid, translated by the map, or the model
            // id itself, which value() returns unchanged as its default.
            const QString element = reference.isEmpty() ? shape.selectSingleNode(QStringLiteral("*[local-name()='element']/@href")).value().section(u'#', 1)
                                                        : sirius.value(reference, reference);
            add(diagram, element);
        }
    }
    return views;
}

class Uml2CorpusFile : public ::testing::TestWithParam<std::string>
{
};

TEST_P(Uml2CorpusFile, ConvertsWithNothingLost)
{
    const QString path = QDir(corpuscheck::CorpusRoot()).filePath(QString::fromStdString(GetParam()));
    QString error;
    const XmlDocument xmi = XmlDocument::load(path, &error);
    ASSERT_FALSE(xmi.isNull()) << error.toStdString();
    // The same choice of route that put the file on the list decides which metamodel the elements
    // are counted by.
    const bool uml2 = ChooseXmiRoute(xmi.documentElement()).uml2;

    QHash<QString, QString> kindOfId;
    QHash<QString, int> expected;
    if (uml2) {
        const Uml2Counts counts(xmi);
        expected = counts.byKind;
        kindOfId = counts.kindOfId;
    } else {
        expected = xmi10Counts(xmi, &kindOfId);
    }
    std::vector<XmlDocument> companions;
    for (const QString &companion : LayoutCompanions(path))
        companions.push_back(XmlDocument::load(companion, &error));
    // Pointers to the companions are taken only once the vector is complete; while it grows it may
    // move its documents, which would leave earlier pointers dangling.
    QList<const XmlDocument *> layoutSources{&xmi};
    for (const XmlDocument &companion : companions)
        layoutSources << &companion;
    const QSet<QString> views = expectedViews(layoutSources, kindOfId);

    OpenOptions options;
    options.configDir = QStringLiteral(TALVORA_CONFIG_DIR);
    for (const bool relationshipNodes : {true, false}) {
        SCOPED_TRACE(relationshipNodes ? "relationships as nodes" : "direct connections");
        options.representRelationshipsAsNodes = relationshipNodes;
        const PreparedDiagram prepared = PrepareDiagram(path, options);
        ASSERT_EQ(prepared.status, OpenStatus::Ok) << prepared.error.text().toStdString();
        corpuscheck::ExpectConsistentIds(prepared.document);
        // The counts are compared in the first form only: with direct connections the
        // relationships are not nodes, so associations and generalizations would seem lost.
        if (!relationshipNodes)
            continue;
        const QHash<QString, int> converted = convertedCounts(prepared.document);
        // More than expected is allowed, because the expected counts leave out some elements, such
        // as relationships with an end in another file. A kind missing from the result reads as 0
        // and fails unless 0 was expected.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            EXPECT_GE(converted.value(it.key()), it.value()) << it.key().toStdString() << " lost";

        QSet<QString> placed;
        // A view's id has the form "diagram/element", the same form expectedViews builds, so the
        // two sets can be compared directly.
        for (const XmlNode &node : prepared.document.documentElement().selectNodes(QStringLiteral("//node[location]")))
            placed.insert(node.attribute("id"));
        int located = 0;
        for (const QString &id : views)
            located += placed.contains(id) ? 1 : 0;
        // The 90 % is checked in whole numbers: of 20 views, 18 placed give 180 against 180 and
        // pass, while 17 give 170 and fail. A file without drawn elements compares 0 with 0 and
        // passes.
        EXPECT_GE(located * 10, int(views.size()) * 9) << located << " of " << views.size() << " drawn elements placed";
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, Uml2CorpusFile, ::testing::ValuesIn(corpusFiles()), corpuscheck::TestName);
// GoogleTest reports a parameterized suite without any parameters as a failure; this permits it,
// so a machine without the corpus still passes.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Uml2CorpusFile);

} // namespace
