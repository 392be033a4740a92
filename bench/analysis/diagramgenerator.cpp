/*
 * Writes synthetic diagram documents as XML text in memory. GenerateDiagram seeds one random
 * engine from the family and the size and passes it to the builder for that family. The builder
 * emits nested node elements through a Writer, which appends to a single string, and document()
 * finally wraps that string in the diagram element. Nodes refer to each other by id strings made
 * from their indexes, so a connection can name a node that is written later.
 */
#include "diagramgenerator.h"

#include <QString>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace analysisbench {

namespace {

// Keeps no record of open elements, so the builders must pair each open() with a close()
// themselves. Values are inserted without XML escaping and therefore must not contain quotes,
// ampersands or angle brackets.
class Writer
{
public:
    void open(const QString &id, const QString &name, const QString &type, const QString &extra = QString())
    {
        // The arg overload with several strings replaces all markers in one step, so a percent
        // sign inside a value is not taken for another marker.
        m_text += QStringLiteral("<node id=\"%1\" name=\"%2\" type=\"%3\"%4>").arg(id, name, type, extra);
    }
    void close() { m_text += QStringLiteral("</node>"); }
    void location(int x, int y) { m_text += QStringLiteral("<location x=\"%1\" y=\"%2\"/>").arg(x).arg(y); }
    void connection(const QString &target, const QString &type)
    {
        m_text += QStringLiteral("<connection href=\"%1\" relationship=\"%2\"/>").arg(target, type);
    }
    void end(const QString &id, const QString &target)
    {
        m_text += QStringLiteral("<connectionEnd id=\"%1\" href=\"%2\" multiplicity=\"0..*\"/>").arg(id, target);
    }
    void raw(const QString &text) { m_text += text; }
    QByteArray document(const char *type)
    {
        return QByteArray("<diagram languageVersion=\"1000\" type=\"") + type + "\">" + m_text.toUtf8()
            + "<bookmarks/></diagram>";
    }

private:
    QString m_text;
};

QString classId(int i) { return QStringLiteral("c%1").arg(i); }

QByteArray classModel(int nodes, std::mt19937 &random)
{
    Writer w;
    // The root Model node counts towards the requested total.
    const int children = nodes - 1;
    std::uniform_int_distribution<int> position(0, 4000);
    // Every tenth child is an association node, every 25th a generalization; the rest are
    // classes, which the relationship children point at.
    std::vector<int> classes;
    for (int i = 0; i < children; ++i) {
        // Must mirror the branches of the writing loop below, or links would point at nodes that
        // are not classes. Among indexes 0 to 49, five are associations (9, 19, 29, 39, 49) and
        // one is a generalization (24). Index 49 meets both conditions, and the association test
        // comes first there. That leaves 44 classes.
        if (i % 10 != 9 && i % 25 != 24)
            classes.push_back(i);
    }
    // Needs at least one class, so nodes must be 2 or more; with an empty list the unsigned upper
    // bound would wrap.
    std::uniform_int_distribution<size_t> anyClass(0, classes.size() - 1);
    const auto randomClass = [&] { return classId(classes[anyClass(random)]); };

    w.open("model", "Model", "Model");
    for (int i = 0; i < children; ++i) {
        if (i % 10 == 9) {
            w.open(classId(i), QString(), "Association");
            w.location(position(random), position(random));
            w.end(classId(i) + "-a", randomClass());
            w.end(classId(i) + "-b", randomClass());
        } else if (i % 25 == 24) {
            w.open(classId(i), QString(), "Generalization");
            w.connection(randomClass(), "Generalization of");
            w.connection(randomClass(), "Specialization");
        } else {
            w.open(classId(i), QStringLiteral("Class %1").arg(i), "Class");
            w.location(position(random), position(random));
            w.raw(QStringLiteral("<attribute name=\"a%1\" type=\"Attribute\" value=\"int\" visibility=\"private\"/>")
                      .arg(i));
            w.connection(randomClass(), "Association");
            w.connection(randomClass(), "Dependency");
            // A third of the indexes also link to the first end of the association that closes
            // their block of ten: class 12 links to "c19-a", an end's id and not a node's.
            if (i % 3 == 0)
                w.connection(classId((i / 10) * 10 + 9) + "-a", "Association");
        }
        w.close();
    }
    w.close();
    return w.document("uml");
}

QByteArray collaborations(int nodes, std::mt19937 &random)
{
    Writer w;
    constexpr int kMessagesPerCollaboration = 20000;
    constexpr int kLifelines = 50;
    w.open("model", "Model", "Model");
    int remaining = nodes - 1;
    // Each round spends one node on the collaboration and the rest on its messages, so it needs at
    // least two left. For 50,000 nodes, 49,999 remain after the root; the rounds write 20,000,
    // 20,000 and 9,996 messages, and with three collaborations and the root that makes 50,000.
    for (int c = 0; remaining > 1; ++c) {
        const int messages = std::min(kMessagesPerCollaboration, remaining - 1);
        remaining -= messages + 1;
        w.open(QStringLiteral("k%1").arg(c), QStringLiteral("Collaboration %1").arg(c), "Collaboration");
        std::uniform_int_distribution<int> lifeline(0, kLifelines - 1);
        // Twice the average number of messages per lifeline: 20,000 messages on 50 lifelines give
        // times from 1 to 800. Times are drawn independently, so they can repeat on a lifeline and
        // leave gaps. The range is valid only from 50 messages up.
        std::uniform_int_distribution<int> time(1, messages / kLifelines * 2);
        std::uniform_int_distribution<int> anyMessage(0, messages - 1);
        for (int i = 0; i < messages; ++i) {
            const bool sender = random() % 2 == 0;
            w.open(QStringLiteral("k%1m%2").arg(c).arg(i),
                   QStringLiteral("Lifeline %1 at time %2").arg(lifeline(random)).arg(time(random)),
                   sender ? "Message sender" : "Message recipient");
            // The target is any message of the same collaboration, which may be another sender or
            // the node itself.
            if (sender)
                w.connection(QStringLiteral("k%1m%2").arg(c).arg(anyMessage(random)), "Message");
            w.close();
        }
        w.close();
    }
    w.close();
    return w.document("uml");
}

QByteArray sequenceDiagram(int nodes, std::mt19937 &random)
{
    Writer w;
    constexpr int kObjects = 200;
    // Integer division rounds the total down: 50,000 nodes give 49,799 / 200 = 248 messages per
    // object, hence 49,801 nodes with the objects and the root.
    const int perObject = std::max(1, (nodes - 1 - kObjects) / kObjects);
    std::uniform_int_distribution<int> anyObject(0, kObjects - 1);
    std::uniform_int_distribution<int> anyMessage(0, perObject - 1);
    w.open("seq", "Sequence", "Sequence Diagram");
    std::vector<int> times(static_cast<size_t>(perObject));
    for (int o = 0; o < kObjects; ++o) {
        w.open(QStringLiteral("o%1").arg(o), QStringLiteral("Object %1").arg(o), "Object");
        // Gives every object each time from 1 to perObject exactly once, but in shuffled document
        // order, unlike the collaborations, where times can repeat.
        std::iota(times.begin(), times.end(), 1);
        std::shuffle(times.begin(), times.end(), random);
        for (int i = 0; i < perObject; ++i) {
            const bool sender = i % 2 == 0;
            w.open(QStringLiteral("o%1m%2").arg(o).arg(i), QStringLiteral("Object %1 at time %2").arg(o).arg(times[size_t(i)]),
                   sender ? "Message sender" : "Message recipient");
            if (sender)
                w.connection(QStringLiteral("o%1m%2").arg(anyObject(random)).arg(anyMessage(random)), "Message");
            w.close();
        }
        w.close();
    }
    w.close();
    return w.document("uml");
}

} // namespace

const char *familyName(Family family)
{
    switch (family) {
    case Family::ClassModel:
        return "class model";
    case Family::Collaboration:
        return "collaboration";
    case Family::SequenceDiagram:
        return "sequence diagram";
    }
    return "";
}

QByteArray GenerateDiagram(Family family, int nodes)
{
    // Consecutive families get consecutive seeds, 1,550,000 to 1,550,002 for 50,000 nodes, so each
    // draws its own sequence and a rerun of the same build repeats it.
    std::mt19937 random(unsigned(nodes) * 31u + unsigned(family));
    switch (family) {
    case Family::ClassModel:
        return classModel(nodes, random);
    case Family::Collaboration:
        return collaborations(nodes, random);
    case Family::SequenceDiagram:
        return sequenceDiagram(nodes, random);
    }
    return QByteArray();
}

} // namespace analysisbench
