#pragma once

#include <QString>

namespace mainwindow {

/// Message boxes and file dialogs, behind one seam so that tests can answer them.
class IUserPrompts
{
public:
    virtual ~IUserPrompts() = default;
    /// Exclamation icon, OK button.
    virtual void warning(const QString &title, const QString &text) = 0;
    /// No icon, OK button.
    virtual void information(const QString &title, const QString &text) = 0;
    /// The chosen file, or empty when the user cancelled.
    virtual QString openFileName(const QString &title, const QString &filter, const QString &defaultSuffix) = 0;
};

} // namespace mainwindow
