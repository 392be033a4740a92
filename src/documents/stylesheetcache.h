#pragma once

#include "documents/xsltstylesheet.h"

#include <QString>

#include <memory>

namespace documents {

/// The stylesheet at `path`, compiled once per process: a further open in the window then pays
/// nothing for it. It is compiled again when it, or a file it includes or imports, has changed on
/// disk since. A stylesheet that fails to compile is not kept; null with *error ("path: reason").
/// Compiled stylesheets live until the process ends and are never freed: the system takes their
/// memory back at once, which spares the command line a walk over every compiled instruction.
std::shared_ptr<const XsltStylesheet> CompiledStylesheet(const QString &path, QString *error);

} // namespace documents
