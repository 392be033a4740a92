/*
 * Supplies the version text and sets the application identity, which Qt uses when it builds
 * per-user paths.
 */
#include "app/programversion.h"

#include <QCoreApplication>

namespace app {

QString ProgramVersion()
{
    return QStringLiteral(TALVORA_VERSION);
}

void NameProgram()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Talvora"));
    QCoreApplication::setApplicationName(QStringLiteral("Talvora"));
}

} // namespace app
