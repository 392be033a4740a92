#pragma once

#include <QString>

namespace mainwindow {

/// The answers to "Save changes to NAME?".
enum class SaveChangesAnswer { Save, DontSave, Cancel };

/// The buttons of that question, in the user's language.
struct SaveChangesButtons {
    QString save;
    QString dontSave;
    QString cancel;
};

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
    /// A one-line input box with `prompt` and `initial` text; the text, or empty when the user
    /// cancelled. Prompts that cannot ask answer as a cancel would.
    virtual QString askText(const QString & /*title*/, const QString & /*prompt*/, const QString & /*initial*/)
    {
        return {};
    }
    /// Save, Don't save and Cancel, Save the default. Prompts that cannot ask answer Cancel, so
    /// that nothing is thrown away unasked.
    virtual SaveChangesAnswer askSaveChanges(const QString & /*title*/, const QString & /*text*/,
                                             const SaveChangesButtons & /*buttons*/)
    {
        return SaveChangesAnswer::Cancel;
    }
};

} // namespace mainwindow
