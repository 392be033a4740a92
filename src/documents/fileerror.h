#pragma once

#include <QString>

namespace documents {

/// Why a file could not be read, parsed or converted, kept in its parts so that each caller
/// words it its own way: the window shows the path above the reason, the command line puts
/// them on one line.
struct FileError {
    /// The file as the user knows it (native separators), or what stands for a text in memory.
    QString path;
    /// What is wrong, in plain words: a sentence the window translates (an English key).
    QString reason;
    /// The line of the file the reason refers to, from 1; 0 when none does.
    int line = 0;
    /// What the parser, the system or a stylesheet said, in its own words: shown only as a
    /// detail under the reason. Empty when there is nothing to add.
    QString detail = QString();

    /// "reason (line n)", without the line when there is none.
    QString reasonText() const;
    /// "path: reason (line n)", and " - detail" when there is one.
    QString text() const;
};

} // namespace documents
