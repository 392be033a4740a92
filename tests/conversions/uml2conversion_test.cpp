// UML 2 files (XMI 2.x) and XMI 1.0 files through the shipped stylesheets, on small fixtures written
// in the style of each tool family (fixtures/uml2): what the tree holds and where the diagrams
// place it.

#include "openedxmi.h"

#include <QFile>
#include <QTemporaryDir>

using namespace xmitest;

namespace {

std::unique_ptr<Opened> openUml2(const char *fixture, bool relationshipNodes = true)
{
    auto opened = open((QByteArray("uml2/") + fixture).constData(), relationshipNodes);
    if (opened->prepared.status == OpenStatus::Ok)
        expectConsistentIds(*opened);
    return opened;
}

QString attr(const XmlNode &node, const char *name)
{
    return node.isNull() ? QStringLiteral("<missing>") : node.attribute(name);
}

/// "x,y" of the view of `element` on `diagram`, or "none".
QString placed(const Opened &opened, const QString &diagram, const QString &element)
{
    const XmlNode location = opened.element(diagram + QLatin1Char('/') + element).firstChildElement("location");
    return location.isNull() ? QStringLiteral("none") : location.attribute("x") + QLatin1Char(',') + location.attribute("y");
}

TEST(Uml2Structure, ClassifiersFeaturesAndLibraryTypes)
{
    const auto opened = openUml2("papyrus-shop.uml");
    ASSERT_EQ(opened->prepared.status, OpenStatus::Ok);
    const struct {
        const char *id;
        const char *type;
        const char *name;
    } nodes[] = {{"m", "Model", "Shop"}, {"sales", "Package", "Sales"}, {"order", "Class", "Order"},
                 {"payable", "Interface", "Payable"}, {"money", "Data Type", "Money"}, {"state", "Enumeration", "OrderState"},
                 {"note", "Comment", "An order a customer places."}};
    for (const auto &n : nodes) {
        SCOPED_TRACE(n.id);
        EXPECT_EQ(attr(opened->element(QLatin1String(n.id)), "type"), QLatin1String(n.type));
        EXPECT_EQ(attr(opened->element(QLatin1String(n.id)), "name"), QLatin1String(n.name));
    }
    EXPECT_EQ(opened->values(QStringLiteral("//node[@id='state']/attribute/@name")), QStringList({"Literal Open", "Literal Paid"}));

    // Library types are named by the fragment of their href, nothing is loaded; multiplicity from
    // lowerValue (no value: 0) and upperValue, the default value after "=".
    EXPECT_EQ(opened->values(QStringLiteral("//node[@id='order']/attribute[@type='Attribute']/@value")),
              QStringList({"Integer [0..1] = 0", "String"}));
    EXPECT_EQ(opened->values(QStringLiteral("//node[@id='order']/attribute[@name='total']/@visibility")), QStringList{"private"});
    EXPECT_EQ(opened->values(QStringLiteral("//node[@id='order']/attribute[@name='addLine']/parameter/@kind")), QStringList({"in", "return"}));
    EXPECT_EQ(opened->values(QStringLiteral("//node[@id='order']/attribute[@name='addLine']/parameter/@type")),
              QStringList({"OrderLine", "Boolean"}));
    EXPECT_EQ(opened->values(QStringLiteral("//node[@id='order']/note")), QStringList{"An order a customer places."});
    EXPECT_EQ(opened->values(QStringLiteral("//node[@id='order']/attribute[starts-with(@name, 'Constraint')]/@name")),
              QStringList{"Constraint positive: total >= 0"});
}

TEST(Uml2Structure, StereotypeApplicationsAndOutsideTypes)
{
    // Announced by its namespace alone; the stereotype is applied after the model; a type in a
    // file that is not there is named by that file, one of the standard library by its name.
    const auto opened = openUml2("magicdraw-di.xmi");
    ASSERT_EQ(opened->prepared.status, OpenStatus::Ok);
    EXPECT_EQ(opened->values(QStringLiteral("//node[@id='_19_0_axle']/attribute[@type='Stereotype']/@name")), QStringList{"Block"});
    EXPECT_EQ(opened->values(QStringLiteral("//node[@id='_19_0_axle']/attribute[@type='Attribute']/@value")),
              QStringList({"Real", "type from ISO-80000.mdzip"}));
}

TEST(Uml2Structure, RelationshipsKeepTheirEnds)
{
    const auto opened = openUml2("papyrus-shop.uml");
    ASSERT_EQ(opened->prepared.status, OpenStatus::Ok);
    // The composite property is held by Order and typed by OrderLine: the whole is Order's end.
    const XmlNode orderEnd = opened->prepared.document.documentElement().selectSingleNode(QStringLiteral("//node[@id='has']/connectionEnd[@href='order']"));
    const XmlNode lineEnd = opened->prepared.document.documentElement().selectSingleNode(QStringLiteral("//node[@id='has']/connectionEnd[@href='line']"));
    EXPECT_EQ(attr(orderEnd, "aggregation"), QStringLiteral("composite"));
    EXPECT_EQ(attr(lineEnd, "aggregation"), QStringLiteral("none"));
    EXPECT_EQ(attr(lineEnd, "multiplicity"), QStringLiteral("1..*"));
    // An end a class owns is navigable; the association's own end is not.
    EXPECT_EQ(attr(lineEnd, "navigable"), QStringLiteral("True"));
    EXPECT_EQ(attr(orderEnd, "navigable"), QStringLiteral("False"));
    EXPECT_EQ(opened->values(QStringLiteral("//node[@id='has']/attribute/@name")), QStringList({"Role lines of OrderLine", "Role order of Order"}));

    const struct {
        const char *id;
        const char *type;
        const char *first;
        const char *second;
    } relationships[] = {{"gen", "Generalization", "document", "order"}, {"real", "Realization", "order", "payable"},
                         {"uses", "Usage", "order", "money"}};
    for (const auto &r : relationships) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(attr(opened->element(QLatin1String(r.id)), "type"), QLatin1String(r.type));
        EXPECT_EQ(opened->values(QStringLiteral("//node[@id='%1']/connection/@href").arg(QLatin1String(r.id))),
                  QStringList({QLatin1String(r.first), QLatin1String(r.second)}));
    }
    // A dependency on an element of another file cannot be shown: it is left out, nothing dangles.
    EXPECT_TRUE(opened->element(QStringLiteral("dep")).isNull());
}

TEST(Uml2Layout, PositionsFromEachToolsLayoutForm)
{
    const struct {
        const char *fixture;
        const char *diagram;
        const char *element;
        const char *position;
        const char *diagramType;
    } cases[] = {
        // GMF shapes lie inside their container's box: Sales at (100, 200), the class 10, 20 into it
        {"papyrus-shop.uml", "d1", "order", "160,250", "Class Diagram"},
        // a shape without a size is placed at its corner
        {"papyrus-shop.uml", "d1", "line", "600,40", "Class Diagram"},
        {"ea-behaviour.xmi", "EAID_d1", "EAID_member", "145,90", "Use Case Diagram"},
        {"vp-classes.xmi", "vd", "car", "60,40", "Class Diagram"},
        // hundredths of a millimetre, GMF's default unit, at 96 pixels to the inch
        {"rsa-interaction.xmi", "dg", "player", "144,240", "Sequence Diagram"},
        // an .aird shape names a Sirius element, which names the model element
        {"sirius-agency.uml", "gd", "traveller", "50,80", "Use Case Diagram"},
        {"xmi10-classes.xmi", "D1", "C1", "140,70", "Class Diagram"},
        // OMG diagram interchange: bounds in the diagram's coordinates, negative ones too
        {"magicdraw-di.xmi", "di1", "_19_0_axle", "20,50", "Class Diagram"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fixture);
        const auto opened = openUml2(c.fixture);
        ASSERT_EQ(opened->prepared.status, OpenStatus::Ok);
        EXPECT_EQ(placed(*opened, QLatin1String(c.diagram), QLatin1String(c.element)), QLatin1String(c.position));
        EXPECT_EQ(attr(opened->element(QLatin1String(c.diagram)), "type"), QLatin1String(c.diagramType));
    }
    // The diagram sits in the package it shows, and the drawn association joins the views.
    const auto shop = openUml2("papyrus-shop.uml");
    EXPECT_EQ(shop->values(QStringLiteral("//node[@id='d1']/parent::node/@id")), QStringList{"sales"});
    EXPECT_EQ(shop->values(QStringLiteral("//node[@id='d1/has']/connectionEnd/@href")), QStringList({"d1/line", "d1/order"}));
}

TEST(Uml2Behaviour, UseCasesAndStateMachines)
{
    const auto opened = openUml2("ea-behaviour.xmi");
    ASSERT_EQ(opened->prepared.status, OpenStatus::Ok);
    // EA writes its model without an id; it still becomes the root.
    EXPECT_FALSE(attr(opened->prepared.document.documentElement().firstChildElement("node"), "id").isEmpty());
    EXPECT_EQ(attr(opened->element(QStringLiteral("EAID_inc")), "type"), QStringLiteral("Include"));
    EXPECT_EQ(opened->values(QStringLiteral("//node[@id='EAID_inc']/connection/@href")), QStringList({"EAID_borrow", "EAID_identify"}));
    EXPECT_EQ(attr(opened->element(QStringLiteral("EAID_ext")), "type"), QStringLiteral("Extend"));
    EXPECT_EQ(opened->values(QStringLiteral("//node[@id='EAID_ext']/connection/@href")), QStringList({"EAID_reserve", "EAID_borrow"}));
    EXPECT_EQ(opened->values(QStringLiteral("//node[@id='EAID_borrow']/attribute/@name")), QStringList{"Extension point no copy left"});
    EXPECT_EQ(opened->values(QStringLiteral("//node[@id='EAID_book']/attribute[@type='Stereotype']/@name")), QStringList{"entity"});
    EXPECT_EQ(opened->values(QStringLiteral("//node[@id='EAID_book']/attribute[@type='Attribute']/@value")), QStringList{"String"});

    const struct {
        const char *id;
        const char *type;
        const char *parent;
    } states[] = {{"EAID_start", "Pseudostate", "EAID_sm"}, {"EAID_shelf", "SimpleState", "EAID_sm"},
                  {"EAID_lent", "CompositeState", "EAID_sm"}, {"EAID_lent_a", "CompositeState", "EAID_lent"},
                  {"EAID_ontime", "SimpleState", "EAID_lent_a"}, {"EAID_intact", "SimpleState", "EAID_lent_b"},
                  {"EAID_check", "Choice", "EAID_sm"}, {"EAID_end", "FinalState", "EAID_sm"}};
    for (const auto &s : states) {
        SCOPED_TRACE(s.id);
        EXPECT_EQ(attr(opened->element(QLatin1String(s.id)), "type"), QLatin1String(s.type));
        EXPECT_EQ(opened->values(QStringLiteral("//node[@id='%1']/parent::node/@id").arg(QLatin1String(s.id))), QStringList{QLatin1String(s.parent)});
    }
    // The trigger is named by its signal event, with guard and effect as written.
    EXPECT_EQ(opened->values(QStringLiteral("//node[@id='EAID_shelf']/attribute[@type='Diagram text']/@name")),
              QStringList({"entry / count stock", "Transition lend [member in good standing] / stamp card to Lent"}));
    EXPECT_EQ(opened->values(QStringLiteral("//node[@id='EAID_shelf']/connection[@relationship='Transition target']/@href")), QStringList{"EAID_lent"});
}

TEST(Uml2Behaviour, InteractionsAndActivities)
{
    const auto opened = openUml2("rsa-interaction.xmi");
    ASSERT_EQ(opened->prepared.status, OpenStatus::Ok);
    EXPECT_EQ(attr(opened->element(QStringLiteral("p")), "type"), QStringLiteral("Model"));
    // Lifelines without a name are named by the part they represent and its type. The lifeline
    // "player" comes after the class "Player", so its id is told apart regardless of case.
    EXPECT_EQ(attr(opened->element(QStringLiteral("Player")), "name"), QStringLiteral("Player"));
    EXPECT_EQ(attr(opened->element(QStringLiteral("player~2")), "name"), QStringLiteral("p1 : Player"));
    EXPECT_EQ(attr(opened->element(QStringLiteral("board")), "type"), QStringLiteral("Object"));
    // Messages in the order they are sent, whatever their order in the file; the sort is said.
    EXPECT_EQ(attr(opened->element(QStringLiteral("m1/sender")), "name"), QStringLiteral("p1 : Player at time 1"));
    EXPECT_EQ(attr(opened->element(QStringLiteral("m2/sender")), "name"), QStringLiteral("board at time 2"));
    // A message sent inside combined fragments says in which operands, outermost first.
    const struct {
        const char *message;
        const char *relationship;
    } messages[] = {{"m1", "Sends move to"},
                    {"m2", "Sends ok (reply) in alt [move allowed] to"},
                    {"m3", "Sends retry in alt [move allowed], loop (1, 3) to"}};
    for (const auto &m : messages) {
        SCOPED_TRACE(m.message);
        EXPECT_EQ(opened->values(QStringLiteral("//node[@id='%1/sender']/connection[@href='%1/recipient']/@relationship")
                                     .arg(QLatin1String(m.message))),
                  QStringList{QLatin1String(m.relationship)});
    }
    EXPECT_EQ(attr(opened->element(QStringLiteral("m3/sender")), "name"), QStringLiteral("p1 : Player at time 3"));
    // A combined fragment is named by its operator and its operands' guards, a loop by its bounds.
    EXPECT_EQ(attr(opened->element(QStringLiteral("cf")), "type"), QStringLiteral("Combined Fragment"));
    EXPECT_EQ(attr(opened->element(QStringLiteral("cf")), "name"), QStringLiteral("alt [move allowed] [else]"));
    EXPECT_EQ(attr(opened->element(QStringLiteral("cf-loop")), "name"), QStringLiteral("loop (1, 3)"));
    // A duration constraint gives its interval (none when its bounds are intervals, which could
    // refer to each other for ever); a time observation is a note on the lifeline where the
    // occurrence it observes happens, naming the message.
    EXPECT_EQ(opened->values(QStringLiteral("//node[@id='play']/attribute[@type='Diagram text']/@name")),
              QStringList({"Constraint answer: 0..2 s", "Constraint circular"}));
    EXPECT_EQ(opened->values(QStringLiteral("//node[@id='player~2']/note")), QStringList{"Time observation t=now at move"});

    // Activity nodes typed by xsi:type, edges as transitions with their guards.
    EXPECT_EQ(opened->values(QStringLiteral("//node[@id='act']/node/@type")),
              QStringList({"Pseudostate", "SimpleState", "Choice", "FinalState", "Partition"}));
    // a swimlane holds the nodes it lists and those that name it
    EXPECT_EQ(opened->values(QStringLiteral("//node[@id='lane']/connection/@href")), QStringList({"a0", "a1"}));
    EXPECT_EQ(opened->values(QStringLiteral("//node[@id='a2']/attribute/@name")), QStringList{"Transition [double] to Final state"});
}

TEST(Uml2Behaviour, StatesKeptOutsideRegionsAndXmi10Elements)
{
    const auto vp = openUml2("vp-classes.xmi");
    ASSERT_EQ(vp->prepared.status, OpenStatus::Ok);
    EXPECT_EQ(vp->values(QStringLiteral("//node[@id='sm']/node/@name")), QStringList({"Off", "On"}));
    EXPECT_EQ(vp->values(QStringLiteral("//node[@id='off']/connection/@href")), QStringList{"on"});

    const auto old = openUml2("xmi10-classes.xmi");
    ASSERT_EQ(old->prepared.status, OpenStatus::Ok);
    EXPECT_EQ(attr(old->element(QStringLiteral("C1")), "name"), QStringLiteral("Book"));
    EXPECT_EQ(old->values(QStringLiteral("//node[@id='C1']/attribute[@type='Attribute']/@value")), QStringList{"String"});
    EXPECT_EQ(old->values(QStringLiteral("//node[@id='C1']/attribute[@type='Attribute']/@visibility")), QStringList{"private"});
    EXPECT_EQ(old->values(QStringLiteral("//node[@id='G1']/connection/@href")), QStringList({"C2", "C1"}));
}

TEST(Uml2Layout, ALayoutFileThatCannotBeReadLeavesTheModel)
{
    // A .notation beside the model that is not XML: the model opens, without those positions.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString model = folder.filePath(QStringLiteral("m.uml"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TALVORA_CONVERSION_FIXTURES "/uml2/sirius-agency.uml"), model));
    QFile broken(folder.filePath(QStringLiteral("m.notation")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<notation:Diagram");
    broken.close();
    OpenOptions options;
    options.configDir = QStringLiteral(TALVORA_CONFIG_DIR);
    const PreparedDiagram prepared = PrepareDiagram(model, options);
    ASSERT_EQ(prepared.status, OpenStatus::Ok) << prepared.error.text().toStdString();
    EXPECT_FALSE(prepared.document.documentElement().selectSingleNode(QStringLiteral("//node[@id='traveller']")).isNull());
    EXPECT_TRUE(prepared.document.documentElement().selectNodes(QStringLiteral("//location")).empty());
}

} // namespace
