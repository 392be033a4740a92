#pragma once

#include "app/commandline.h"
#include "app/diagramsession.h"
#include "views/tactilegraphic.h"

#include <QString>
#include <QStringList>

#include <cstdio>

namespace app {

/// Writes a tactile graphic of the session's first diagram (SVG, or PDF for ".pdf").
/// `messages` gets what the user should know even when it succeeds. False with *error.
bool WriteTactileGraphic(const DiagramSession &session, const QString &path, const views::TactileOptions &options,
                         QStringList *messages, QString *error);

/// Runs --tactile: opens the file and writes the graphic to command.output. It draws with the
/// GUI module (PDF output) but needs no screen. Returns the exit code.
int RunTactileMode(const CommandLine &command, std::FILE *out = stdout, std::FILE *err = stderr);

} // namespace app
