/*
 * Joins the parts of a FileError into one line, leaving out a path, line number or detail that is
 * absent.
 */
#include "fileerror.h"

namespace documents {

QString FileError::reasonText() const
{
    return line > 0 ? QStringLiteral("%1 (line %2)").arg(reason).arg(line) : reason;
}

QString FileError::text() const
{
    QString result = path.isEmpty() ? reasonText() : path + QStringLiteral(": ") + reasonText();
    if (!detail.isEmpty())
        result += QStringLiteral(" - ") + detail;
    return result;
}

} // namespace documents
