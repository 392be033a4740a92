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
    /// The file chosen in a save dialog, exactly as the dialog returned it, or empty when the user
    /// cancelled. The dialog does not ask before replacing a file: the caller does. Prompts
    /// that cannot show one answer as a cancel would.
    virtual QString saveFileName(const QString & /*title*/, const QString & /*filter*/,
                                 const QString & /*defaultSuffix*/, const QString & /*proposedName*/)
    {
        return {};
    }
    /// Yes and No buttons; true for Yes. Prompts that cannot ask answer No.
    virtual bool question(const QString & /*title*/, const QString & /*text*/) { return false; }
};

} // namespace mainwindow
