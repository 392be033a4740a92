#include "app/programversion.h"

namespace app {

QString ProgramVersion()
{
    return QStringLiteral(TALVORA_VERSION);
}

} // namespace app
