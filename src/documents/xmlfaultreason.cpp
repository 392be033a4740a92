#include "xmlfaultreason.h"

#include "xmlsafety.h"

#include <libxml/xmlerror.h>

namespace documents {

QString XmlFaultReason(int libxmlCode, const QString &parserMessage, bool endedInsideElement)
{
    const QString incomplete = QStringLiteral("The file is not a complete diagram: it ends in the middle of an element");
    switch (libxmlCode) {
    case XML_ERR_DOCUMENT_EMPTY:
        // libxml2 gives this code for a text that does not start with an element, too.
        return parserMessage.startsWith(u"Document is empty") ? QStringLiteral("The file is empty")
                                                               : QStringLiteral("The file is not an XML document");
    case XML_ERR_DOCUMENT_START:
        return QStringLiteral("The file is not an XML document");
    case XML_ERR_DOCUMENT_END:
    case XML_ERR_EXTRA_CONTENT:
        return QStringLiteral("The file goes on after its last element");
    case XML_ERR_TAG_NOT_FINISHED:
    case XML_ERR_LTSLASH_REQUIRED:
    case XML_ERR_COMMENT_NOT_FINISHED:
    case XML_ERR_CDATA_NOT_FINISHED:
    case XML_ERR_PI_NOT_FINISHED:
    case XML_ERR_DOCTYPE_NOT_FINISHED:
    case XML_ERR_XMLDECL_NOT_FINISHED:
        return incomplete;
    case XML_ERR_TAG_NAME_MISMATCH:
        return QStringLiteral("An element of the file is closed by the end tag of another");
    case XML_ERR_INVALID_ENCODING:
        return QStringLiteral("The file is not in the encoding it declares");
    case XML_ERR_UNKNOWN_ENCODING:
    case XML_ERR_UNSUPPORTED_ENCODING:
    case XML_ERR_ENCODING_NAME:
        return QStringLiteral("The file declares an encoding that the program does not know");
    case XML_ERR_INVALID_CHAR:
        // Bytes that are not the declared encoding come with this code and this text.
        if (parserMessage.startsWith(u"Input is not proper"))
            return QStringLiteral("The file is not in the encoding it declares");
        return QStringLiteral("The file holds a character that is not allowed in a diagram file");
    case XML_ERR_INVALID_CHARREF:
    case XML_ERR_INVALID_DEC_CHARREF:
    case XML_ERR_INVALID_HEX_CHARREF:
        return QStringLiteral("The file holds a character that is not allowed in a diagram file");
    // A tag cut short by the end of the text fails as whatever of the tag is missing.
    case XML_ERR_GT_REQUIRED:
    case XML_ERR_NAME_REQUIRED:
    case XML_ERR_SPACE_REQUIRED:
    case XML_ERR_LT_REQUIRED:
    case XML_ERR_EQUAL_REQUIRED:
        return endedInsideElement ? incomplete : QStringLiteral("The file is not well-formed XML");
    case XML_ERR_ATTRIBUTE_NOT_STARTED:
    case XML_ERR_ATTRIBUTE_NOT_FINISHED:
    case XML_ERR_ATTRIBUTE_WITHOUT_VALUE:
    case XML_ERR_LITERAL_NOT_FINISHED:
    case XML_ERR_STRING_NOT_CLOSED:
        return endedInsideElement ? incomplete
                                  : QStringLiteral("An attribute in the file is written without its value in quotes");
    case XML_ERR_ATTRIBUTE_REDEFINED:
        return QStringLiteral("An element of the file has the same attribute twice");
    case XML_ERR_UNDECLARED_ENTITY:
    case XML_WAR_UNDECLARED_ENTITY:
    case XML_ERR_ENTITYREF_SEMICOL_MISSING:
        return QStringLiteral("The file refers to an entity that it does not declare");
    case XML_ERR_NO_MEMORY:
        return QStringLiteral("There is not enough memory to read the file");
    default:
        return endedInsideElement ? incomplete : QStringLiteral("The file is not well-formed XML");
    }
}

QString TooDeepReason()
{
    return QStringLiteral("The file nests elements more than %1 levels deep").arg(kMaxElementDepth);
}

QString EntityDeclarationReason()
{
    return QStringLiteral("The file declares entities, which the program does not read");
}

QString NoRootElementReason()
{
    return QStringLiteral("The file holds no element");
}

QString CannotReadReason()
{
    return QStringLiteral("The file cannot be read");
}

} // namespace documents
