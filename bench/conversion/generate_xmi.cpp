/*
 * Builds the text of an XMI 1.2 model in memory, with classes grouped into packages and
 * associations between randomly drawn classes. Elements refer to each other through ids made from
 * a letter and a running number, so an association can name a class from a later package. The seed
 * fixes the random draws, which makes a rerun of the same build produce the same model.
 */
#include "generate_xmi.h"

#include <random>

QByteArray GenerateXmi(int classCount, int associationCount, unsigned seed)
{
    std::mt19937 random(seed);
    // Needs at least one class, since the range would otherwise end below its start.
    std::uniform_int_distribution<int> anyClass(0, classCount - 1);
    constexpr int kPerPackage = 100;
    // Rounds up, so 250 classes make three packages, the last holding 50.
    const int packages = (classCount + kPerPackage - 1) / kPerPackage;
    QByteArray text;
    // An estimate of the final size, to avoid repeated copying as the text grows. Widening before
    // the multiplication keeps large counts from overflowing int.
    text.reserve(qsizetype(classCount) * 700 + qsizetype(associationCount) * 1100);
    text += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<XMI xmi.version=\"1.2\" xmlns:UML=\"org.omg.xmi.namespace.UML\">\n<XMI.content>\n"
            "<UML:Model xmi.id=\"model\" name=\"Generated\">\n<UML:Namespace.ownedElement>\n"
            "<UML:DataType xmi.id=\"int\" name=\"int\"/>\n";
    int association = 0;
    for (int p = 0; p < packages; ++p) {
        text += "<UML:Package xmi.id=\"p" + QByteArray::number(p) + "\" name=\"Package " + QByteArray::number(p)
            + "\"><UML:Namespace.ownedElement>\n";
        for (int c = p * kPerPackage; c < std::min(classCount, (p + 1) * kPerPackage); ++c) {
            // The attribute, operation and return parameter append their own letter, as in "c7a",
            // "c7o" and "c7r", which keeps ids unique.
            const QByteArray id = "c" + QByteArray::number(c);
            text += "<UML:Class xmi.id=\"" + id + "\" name=\"Class" + QByteArray::number(c)
                + "\" visibility=\"public\"><UML:Classifier.feature>"
                  "<UML:Attribute xmi.id=\"" + id + "a\" name=\"value\" visibility=\"private\"><UML:StructuralFeature.type>"
                  "<UML:DataType xmi.idref=\"int\"/></UML:StructuralFeature.type></UML:Attribute>"
                  "<UML:Operation xmi.id=\"" + id + "o\" name=\"compute\" visibility=\"public\"><UML:BehavioralFeature.parameter>"
                  "<UML:Parameter xmi.id=\"" + id + "r\" kind=\"return\"><UML:Parameter.type><UML:DataType xmi.idref=\"int\"/>"
                  "</UML:Parameter.type></UML:Parameter></UML:BehavioralFeature.parameter></UML:Operation>"
                  "</UML:Classifier.feature></UML:Class>\n";
        }
        // Associations are spread evenly over the packages.
        const int until = int((long long)(p + 1) * associationCount / packages);
        // The counter runs on across packages, and the last limit equals associationCount, so
        // rounding loses none. Seven associations over three packages give limits 2, 4 and 7, that
        // is 2, 2 and 3 each.
        for (; association < until; ++association) {
            const QByteArray id = "a" + QByteArray::number(association);
            const auto end = [&](const char *suffix, int lower, int upper, int target) {
                return "<UML:AssociationEnd xmi.id=\"" + id + "e" + suffix + "\" isNavigable=\"true\" aggregation=\"none\">"
                       "<UML:AssociationEnd.multiplicity><UML:Multiplicity xmi.id=\"" + id + "m" + suffix + "\">"
                       "<UML:Multiplicity.range><UML:MultiplicityRange xmi.id=\"" + id + "r" + suffix + "\" lower=\""
                    + QByteArray::number(lower) + "\" upper=\"" + QByteArray::number(upper) + "\"/>"
                       "</UML:Multiplicity.range></UML:Multiplicity></UML:AssociationEnd.multiplicity>"
                       "<UML:AssociationEnd.participant><UML:Class xmi.idref=\"c" + QByteArray::number(target)
                    + "\"/></UML:AssociationEnd.participant></UML:AssociationEnd>";
            };
            // The first end has multiplicity 1..1, the second 0 to -1, UML's notation for no upper
            // limit. Both participants are drawn independently and may be the same class.
            text += "<UML:Association xmi.id=\"" + id + "\" name=\"\"><UML:Association.connection>" + end("1", 1, 1, anyClass(random))
                + end("2", 0, -1, anyClass(random)) + "</UML:Association.connection></UML:Association>\n";
        }
        text += "</UML:Namespace.ownedElement></UML:Package>\n";
    }
    text += "</UML:Namespace.ownedElement>\n</UML:Model>\n</XMI.content>\n</XMI>\n";
    return text;
}
