#pragma once

#include <QByteArray>
#include <QString>

namespace documents {

/// How PlantUML is run: the program (found on PATH unless a path is given) and how long it may take.
struct PlantUmlOptions {
    QString program = QStringLiteral("plantuml");
    int timeoutMs = 60000;
};

struct PlantUmlResult {
    bool ok = false;
    /// The XMI PlantUML wrote; empty on failure.
    QByteArray xmi;
    /// Why there is no XMI, in words for the user.
    QString message;
};

/// True for PlantUML text: a .puml, .plantuml or .pu file, or text that starts with "@startuml".
bool IsPlantUmlText(const QString &path, const QByteArray &text);

/// Runs PlantUML on the text (no shell; the text on standard input, the XMI from standard output)
/// and returns the XMI 1.1 it writes. When PlantUML fails, it is asked once more what kind of
/// diagram the text holds, so that the message gives its syntax error and line, or says that it
/// cannot export that kind. A PlantUML that does not finish in time is stopped.
PlantUmlResult ConvertPlantUml(const QByteArray &text, const PlantUmlOptions &options);

} // namespace documents
