// Every file of the third-party XMI corpus: XMI 1.1/1.2 converts, in both forms, with unique ids, no
// dangling references and nothing lost (counted with XPath over the XMI itself), and where the file
// stores layout, at least 90 % of the classes, actors, use cases and states drawn get a position.
// The counts here are those of UML 1.x; the XMI 1.0 and 2.x files are counted by uml2corpus_test.
// The corpus is found through TALVORA_CORPUS; without it the tests skip.

#include "analysis/loaddiagram.h"
#include "analysis/outline.h"
#include "corpuscheck.h"
#include "documents/diagramopener.h"
#include "model/idsource.h"
#include "documents/xmiroute.h"
#include "documents/xsltstylesheet.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace documents;

namespace {

QString corpusFolder()
{
    return QDir(corpuscheck::CorpusRoot()).filePath(QStringLiteral("xmi"));
}

std::vector<std::string> corpusFiles()
{
    std::vector<std::string> names;
    for (const QString &name : QDir(corpusFolder()).entryList({QStringLiteral("*.xmi")}, QDir::Files, QDir::Name))
        names.push_back(name.toStdString());
    return names;
}

const QString kUmlStates = QStringLiteral("|SimpleState|CompositeState|FinalState|Pseudostate|ActionState|SubmachineState|SubactivityState|CallState|ObjectFlowState|SynchState|StubState|");
const QString kConvertedStates = QStringLiteral("|SimpleState|CompositeState|FinalState|Pseudostate|Choice|Junction|Fork|Join|Deep History|Shallow History|");

bool inList(const QString &list, const QString &name)
{
    return list.contains(QLatin1Char('|') + name + QLatin1Char('|'));
}

/// The version of an XMI the program does not read; empty for those it reads.
QString refusedVersion(const XmlNode &root)
{
    const XmiRoute route = ChooseXmiRoute(root);
    return route.stylesheets.isEmpty() ? route.version : QString();
}

/// Distinct model elements of the XMI, by kind; an element written twice under one id counts once.
struct XmiCounts {
    QHash<QString, int> byKind;
    QHash<QString, QString> kindOfId; // element id -> local name, for the layout check

    explicit XmiCounts(const XmlDocument &xmi)
    {
        QHash<QString, QSet<QString>> ids;
        int anonymous = 0;
        const auto count = [&](const QString &kind, const XmlNode &node) {
            const QString id = node.attribute("xmi.id");
            ids[kind].insert(id.isEmpty() ? QStringLiteral("#%1").arg(++anonymous) : id);
        };
        const XmlNode root = xmi.documentElement();
        const QString outsideLayout = QStringLiteral("[not(ancestor::*[local-name()='XMI.extension' or local-name()='diagrams'])]");
        for (const XmlNode &node : root.selectNodes(QStringLiteral("//*[@xmi.id]") + outsideLayout))
            kindOfId.insert(node.attribute("xmi.id"), QString::fromUtf8(reinterpret_cast<const char *>(node.raw()->name)));
        for (const XmlNode &node : root.selectNodes(QStringLiteral("//*[@xmi.id]") + outsideLayout)) {
            const QString name = kindOfId.value(node.attribute("xmi.id"));
            if (name == u"Class" && node.attribute("name") == u"EARootClass")
                continue;
            // A class may come out as an interface or an enumeration, as its stereotype says.
            if (name == u"Class" || name == u"Interface")
                count(QStringLiteral("Classifier"), node);
            if (name == u"Actor" || name == u"UseCase" || name == u"Association" || name == u"Generalization")
                count(name, node);
            // The top state of a machine is its frame, not a state the user reads.
            if (inList(kUmlStates, name) && !node.selectSingleNode(QStringLiteral("parent::*[local-name()='StateMachine.top']")).isNull())
                continue;
            if (inList(kUmlStates, name))
                count(QStringLiteral("State"), node);
        }
        // Features are definitions inside a classifier; some exporters give them no id.
        for (const char *feature : {"Attribute", "Operation"}) {
            const QString xpath = QStringLiteral("//*[local-name()='%1'][parent::*[local-name()='Classifier.feature' or local-name()='Class']]").arg(QLatin1String(feature)) + outsideLayout;
            for (const XmlNode &node : root.selectNodes(xpath))
                count(QLatin1String(feature), node);
        }
        for (auto it = ids.cbegin(); it != ids.cend(); ++it)
            byKind.insert(it.key(), int(it.value().size()));
    }
};

/// The same kinds in the converted document's model tree (views on diagrams left out).
QHash<QString, int> convertedCounts(const XmlDocument &converted)
{
    QHash<QString, int> result;
    const XmlNode root = converted.documentElement();
    const QString modelNodes = QStringLiteral("//node[not(ancestor-or-self::node[substring(@type, string-length(@type) - 6) = 'Diagram'])]");
    for (const XmlNode &node : root.selectNodes(modelNodes)) {
        const QString type = node.attribute("type");
        if (type == u"Class" || type == u"Interface" || type == u"Enumeration")
            ++result[QStringLiteral("Classifier")];
        if (type == u"Actor" || type == u"UseCase" || type == u"Association" || type == u"Generalization")
            ++result[type];
        if (inList(kConvertedStates, type))
            ++result[QStringLiteral("State")];
    }
    for (const char *feature : {"Attribute", "Operation"})
        result[QLatin1String(feature)] = int(root.selectNodes(modelNodes + QStringLiteral("/attribute[@type='%1']").arg(QLatin1String(feature))).size());
    // the attributes of a class stereotyped as an enumeration are its literals
    result[QStringLiteral("Attribute")] += int(root.selectNodes(modelNodes + QStringLiteral("/attribute[starts-with(@name, 'Literal ')]")).size());
    return result;
}

/// Ids of the views the stylesheets must write for classes, actors, use cases and states drawn on a
/// diagram, found in each tool's layout form: "<diagram id>/<element or widget id>".
QSet<QString> expectedViews(const XmlDocument &xmi, const XmiCounts &counts)
{
    const auto drawnKind = [&](const QString &id) {
        const QString kind = counts.kindOfId.value(id);
        return kind == u"Class" || kind == u"Actor" || kind == u"UseCase" || inList(kUmlStates, kind);
    };
    QSet<QString> views;
    const XmlNode root = xmi.documentElement();
    for (const XmlNode &widget : root.selectNodes(QStringLiteral(
             "//diagram/widgets/*[local-name()='classwidget' or local-name()='actorwidget' or local-name()='usecasewidget'"
             " or local-name()='statewidget' or local-name()='ConceptWidget']"))) {
        views.insert(widget.selectSingleNode(QStringLiteral("ancestor::diagram[1]/@xmi.id")).value() + QLatin1Char('/')
                     + widget.attribute("xmi.id"));
    }
    for (const XmlNode &element : root.selectNodes(QStringLiteral("//*[local-name()='DiagramElement'][contains(@geometry, 'Left=')]"))) {
        if (drawnKind(element.attribute("subject")))
            views.insert(element.selectSingleNode(QStringLiteral("ancestor::*[local-name()='Diagram'][1]/@xmi.id")).value()
                         + QLatin1Char('/') + element.attribute("subject"));
    }
    for (const XmlNode &view : root.selectNodes(QStringLiteral("//mdOwnedDiagrams/mdElement//mdElement[elementID][geometry]"))) {
        const QString element = view.selectSingleNode(QStringLiteral("elementID/@xmi.idref")).value();
        if (drawnKind(element))
            views.insert(view.selectSingleNode(QStringLiteral("ancestor::mdElement[parent::mdOwnedDiagrams]/@xmi.id")).value()
                         + QLatin1Char('/') + element);
    }
    for (const XmlNode &node : root.selectNodes(QStringLiteral("//*[local-name()='Diagram']//*[local-name()='GraphNode']"))) {
        const QString element = node.selectSingleNode(QStringLiteral(
            "*[local-name()='GraphElement.semanticModel']/*/*[local-name()='Uml1SemanticModelBridge.element']/*/@xmi.idref")).value();
        if (drawnKind(element))
            views.insert(node.selectSingleNode(QStringLiteral("ancestor::*[local-name()='Diagram'][1]/@xmi.id")).value()
                         + QLatin1Char('/') + element);
    }
    int pgml = 0;
    for (const XmlNode &diagram : root.selectNodes(QStringLiteral("/*/pgml"))) {
        ++pgml;
        for (const XmlNode &group : diagram.childElements("group")) {
            if (drawnKind(group.attribute("href")))
                views.insert(QStringLiteral("pgml-%1/").arg(pgml) + group.attribute("href"));
        }
    }
    return views;
}

TEST(Corpus, IsPresent)
{
    if (corpusFiles().empty())
        GTEST_SKIP() << "no XMI corpus in " << corpusFolder().toStdString() << " (set TALVORA_CORPUS to the folder holding xmi/)";
    SUCCEED();
}

class CorpusFile : public ::testing::TestWithParam<std::string>
{
protected:
    // The file of this test, parsed; the test is skipped when the corpus does not hold it.
    void SetUp() override
    {
        path = QDir(corpusFolder()).filePath(QString::fromStdString(GetParam()));
        if (!QFileInfo::exists(path))
            GTEST_SKIP() << path.toStdString() << " is not there (TALVORA_CORPUS)";
        QString error;
        xmi = XmlDocument::load(path, &error);
        ASSERT_FALSE(xmi.isNull()) << error.toStdString();
    }

    QString path;
    XmlDocument xmi;
};

TEST_P(CorpusFile, ConvertsWithNothingLost)
{

    OpenOptions options;
    options.configDir = QStringLiteral(TALVORA_CONFIG_DIR);
    const QString refused = refusedVersion(xmi.documentElement());
    if (!refused.isEmpty()) {
        const PreparedDiagram prepared = PrepareDiagram(path, options);
        EXPECT_EQ(prepared.status, OpenStatus::UnsupportedXmiVersion) << "XMI " << refused.toStdString();
        return;
    }

    const XmiCounts counts(xmi);
    for (const bool relationshipNodes : {true, false}) {
        SCOPED_TRACE(relationshipNodes ? "relationships as nodes" : "direct connections");
        options.representRelationshipsAsNodes = relationshipNodes;
        const PreparedDiagram prepared = PrepareDiagram(path, options);
        ASSERT_EQ(prepared.status, OpenStatus::Ok) << prepared.error.text().toStdString();
        EXPECT_EQ(prepared.diagramKind, 0);
        corpuscheck::ExpectConsistentIds(prepared.document);
        if (!relationshipNodes) {
            EXPECT_TRUE(prepared.document.documentElement().selectNodes(QStringLiteral("//node[@relationshipNode] | //direct")).empty());
            continue;
        }

        const QHash<QString, int> converted = convertedCounts(prepared.document);
        for (auto it = counts.byKind.cbegin(); it != counts.byKind.cend(); ++it)
            EXPECT_GE(converted.value(it.key()), it.value()) << it.key().toStdString() << " lost";

        const QSet<QString> views = expectedViews(xmi, counts);
        if (views.isEmpty())
            continue;
        QSet<QString> placed;
        for (const XmlNode &node : prepared.document.documentElement().selectNodes(QStringLiteral("//node[location]")))
            placed.insert(node.attribute("id"));
        int located = 0;
        for (const QString &id : views)
            located += placed.contains(id) ? 1 : 0;
        EXPECT_GE(located * 10, int(views.size()) * 9) << located << " of " << views.size() << " drawn elements placed";
    }
}

/// An association end's multiplicity as the conversion prints it; empty when unspecified.
QString multiplicityOf(const XmlNode &end)
{
    bool present = false;
    const QString written = end.attribute("multiplicity", &present);
    if (present)
        return written.trimmed();
    QStringList ranges;
    for (const XmlNode &range : end.selectNodes(QStringLiteral(
             "*[local-name()='AssociationEnd.multiplicity']/*/*[local-name()='Multiplicity.range']/*"))) {
        const QString lower = range.attribute("lower");
        const QString upper = range.attribute("upper");
        if ((lower == u"-1" || lower.isEmpty()) && (upper == u"-1" || upper.isEmpty()))
            continue;
        if (lower == upper)
            ranges << lower;
        else if (upper == u"-1")
            ranges << (lower == u"0" ? QStringLiteral("*") : lower + QStringLiteral("..*"));
        else
            ranges << lower + QStringLiteral("..") + upper;
    }
    return ranges.join(u',');
}

// What a reader of the default outline learns: every association end's role and multiplicity, every
// composition and aggregation by name, headings without ids, and every state of the model.
TEST_P(CorpusFile, OutlineTellsWhatTheModelSays)
{
    if (!refusedVersion(xmi.documentElement()).isEmpty())
        GTEST_SKIP() << "not XMI 1.1 or 1.2";

    OpenOptions options;
    options.configDir = QStringLiteral(TALVORA_CONFIG_DIR);
    PreparedDiagram prepared = PrepareDiagram(path, options);
    ASSERT_EQ(prepared.status, OpenStatus::Ok) << prepared.error.text().toStdString();
    QSet<QString> stateNodes;
    for (const XmlNode &node : prepared.document.documentElement().selectNodes(QStringLiteral("//node")))
        stateNodes.insert(node.attribute("id"));
    model::DiagramState state;
    state.takeNodesOf(prepared.read.nodes);
    analysis::LoadDiagram(prepared.read.document, state, model::IdSource::system());
    model::CNode *const root = prepared.read.document.root;
    ASSERT_TRUE(root);
    const QStringList lines = analysis::BuildContents(*root, state.nodeIndex).text.split(QStringLiteral("\r\n"));

    const XmlNode top = xmi.documentElement();
    const QString outsideLayout = QStringLiteral("[not(ancestor::*[local-name()='XMI.extension' or local-name()='diagrams'])]");
    const auto nameOf = [&](const XmlNode &end) {
        QString id = end.attribute("type");
        if (id.isEmpty())
            id = end.attribute("participant");
        if (id.isEmpty())
            id = end.selectSingleNode(QStringLiteral("*[local-name()='AssociationEnd.participant']/*/@xmi.idref")).value();
        const XmlNode element = id.isEmpty() ? XmlNode() : top.selectSingleNode(QStringLiteral("//*[@xmi.id=%1]").arg(xpathStringLiteral(id)));
        return element.isNull() ? QString() : element.attribute("name").simplified();
    };
    int ends = 0;
    for (const XmlNode &end : top.selectNodes(QStringLiteral("//*[local-name()='AssociationEnd']") + outsideLayout)) {
        const QString role = end.attribute("name").simplified();
        const QString multiplicity = multiplicityOf(end);
        if (role.isEmpty() && (multiplicity.isEmpty() || multiplicity == u"1"))
            continue;
        ++ends;
        const QString wanted = (role.isEmpty() ? QString() : role + u' ')
                               + (multiplicity.isEmpty() ? QString() : u'[' + multiplicity + u']');
        const bool found = std::any_of(lines.cbegin(), lines.cend(), [&](const QString &line) {
            return (line.startsWith(QLatin1String("Association")) || line.startsWith(QLatin1String("Composition"))
                    || line.startsWith(QLatin1String("Aggregation")))
                   && line.contains(wanted.trimmed());
        });
        EXPECT_TRUE(found) << "no outline line says " << wanted.toStdString() << " (end of " << nameOf(end).toStdString() << ")";
    }
    for (const XmlNode &end : top.selectNodes(QStringLiteral("//*[local-name()='AssociationEnd'][@aggregation='composite' or @aggregation='aggregate' or @aggregation='shared']") + outsideLayout)) {
        const QString kind = end.attribute("aggregation") == u"composite" ? QStringLiteral("Composition") : QStringLiteral("Aggregation");
        const QString whole = nameOf(end);
        if (whole.isEmpty())
            continue;
        const bool found = std::any_of(lines.cbegin(), lines.cend(), [&](const QString &line) {
            return line.startsWith(kind) && line.contains(QStringLiteral(" whole")) && line.endsWith(u' ' + whole);
        });
        EXPECT_TRUE(found) << "no " << kind.toStdString() << " line leads to its whole " << whole.toStdString();
    }

    // Ids with a digit and eight characters or more never show in a heading.
    QSet<QString> ids;
    for (const XmlNode &id : top.selectNodes(QStringLiteral("//@xmi.id"))) {
        if (id.value().size() >= 8 && id.value().contains(QRegularExpression(QStringLiteral("[0-9]"))))
            ids.insert(id.value());
    }
    static const QRegularExpression separators(QStringLiteral("[\\s\\[\\]]+"));
    for (const QString &line : lines) {
        if (!line.startsWith(u'['))
            continue;
        for (QString word : line.split(separators, Qt::SkipEmptyParts)) {
            if (word.endsWith(u':'))
                word.chop(1);
            EXPECT_FALSE(ids.contains(word)) << "id in heading " << line.toStdString();
        }
    }

    // Every state of a machine is a node of its own.
    for (const XmlNode &vertex : top.selectNodes(QStringLiteral("//*[@xmi.id][contains('|SimpleState|CompositeState|FinalState|Pseudostate|ActionState|SubmachineState|SubactivityState|CallState|ObjectFlowState|SynchState|StubState|', concat('|', local-name(), '|'))][not(parent::*[local-name()='StateMachine.top'])]") + outsideLayout))
        EXPECT_TRUE(stateNodes.contains(vertex.attribute("xmi.id"))) << "state " << vertex.attribute("xmi.id").toStdString() << " is no node";
    RecordProperty("ends", ends);
}

/// The file through its route's stylesheets, told `relationshipNodes`, then through XMI2.xsl.
QByteArray withoutRelationshipNodes(const QString &path, const QString &relationshipNodes)
{
    QString error;
    XmlDocument document = XmlDocument::load(path, &error);
    const XmiRoute route = ChooseXmiRoute(document.documentElement());
    if (route.uml2)
        PrepareUml2Document(document);
    const QStringList stages = route.stylesheets + QStringList{QStringLiteral("XMI2.xsl")};
    for (const QString &name : stages) {
        const XsltStylesheet stylesheet = XsltStylesheet::load(QDir(QStringLiteral(TALVORA_CONFIG_DIR)).filePath(name), &error);
        document = stylesheet.transformToDocument(document, {{QByteArrayLiteral("relationshipNodes"), relationshipNodes}}, &error);
        if (document.isNull())
            return error.toUtf8();
    }
    return document.toByteArray();
}

// Told that XMI2.xsl takes the relationship nodes away, the first stage writes them as placeholders;
// what XMI2.xsl makes of them must be what it makes of the full nodes.
TEST_P(CorpusFile, PlaceholdersOfRelationshipsChangeNothing)
{
    if (!refusedVersion(xmi.documentElement()).isEmpty())
        GTEST_SKIP() << "not read";
    const QByteArray full = withoutRelationshipNodes(path, QStringLiteral("yes"));
    ASSERT_TRUE(full.startsWith("<diagram")) << full.left(200).toStdString();
    EXPECT_TRUE(full == withoutRelationshipNodes(path, QStringLiteral("no")));
}

INSTANTIATE_TEST_SUITE_P(Xmi, CorpusFile, ::testing::ValuesIn(corpusFiles()), corpuscheck::TestName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CorpusFile);

} // namespace
