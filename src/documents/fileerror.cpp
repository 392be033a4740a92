#include "fileerror.h"

namespace documents {

QString FileError::reasonText() const
{
    return line > 0 ? QStringLiteral("%1 (line %2)").arg(reason).arg(line) : reason;
}

QString FileError::text() const
{
    return path.isEmpty() ? reasonText() : path + QStringLiteral(": ") + reasonText();
}

} // namespace documents
