/*
 * Formats an attribute as one line of text, with a layout chosen by its type string; a type that
 * matches none of the four gives an empty string.
 */
#include "cattribute.h"

namespace model {

QString CAttribute::description() const
{
    if (attributeType == u"Attribute")
        return visibility + u' ' + attributeType + u' ' + name + QStringLiteral(" : ") + attributeValue;
    if (attributeType == u"Operation") {
        QString list;
        QString returnType;
        // Only "in" and "return" parameters count; other kinds are left out, and the last "return"
        // wins.
        for (const CParameter &p : parameters) {
            if (p.kind == u"in")
                list += p.parameterType + u' ' + p.name + u',';
            else if (p.kind == u"return")
                returnType = p.parameterType;
        }
        // Each parameter adds a trailing comma, so the last one is cut off.
        if (list.endsWith(u','))
            list.chop(1);
        if (returnType.isEmpty())
            returnType = QStringLiteral("Void");
        // A public static operation add with two int parameters a and b and no return gives
        // "public static Operation add(int a,int b): Void".
        return visibility + u' ' + attributeValue + u' ' + attributeType + u' ' + name + u'(' + list
            + QStringLiteral("): ") + returnType;
    }
    if (attributeType == u"Stereotype")
        return QStringLiteral("Stereotype: ") + name;
    if (attributeType == u"Diagram text")
        return name;
    return QString();
}

} // namespace model
