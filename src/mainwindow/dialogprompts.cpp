/*
 * Shows the application's questions and messages as modal Qt dialogs over one parent window and
 * returns the answers as plain values. Each call blocks until the user has answered. A cancelled
 * file or text dialog gives an empty string, and a dismissed save question gives Cancel.
 */
#include "dialogprompts.h"

#include "localisation/taggedcontrols.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace mainwindow {

void DialogPrompts::warning(const QString &title, const QString &text)
{
    QMessageBox::warning(m_parent, title, text, QMessageBox::Ok);
}

void DialogPrompts::information(const QString &title, const QString &text)
{
    // Built by hand because the static QMessageBox::information would add an icon.
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, m_parent);
    box.exec();
}

QString DialogPrompts::openFileName(const QString &title, const QString &filter, const QString &defaultSuffix)
{
    QFileDialog dialog(m_parent, title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(defaultSuffix);
    // The result is checked even after acceptance, since constFirst() needs a list that is not
    // empty.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString DialogPrompts::saveFileName(const QString &title, const QString &filter, const QString &defaultSuffix,
                                   const QString &proposedName)
{
    QFileDialog dialog(m_parent, title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile lets the user type the name of a file that does not exist yet; the default suffix
    // completes a name typed without one.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    // The caller asks its own question, in the user's language.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!proposedName.isEmpty())
        dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool DialogPrompts::question(const QString &title, const QString &text)
{
    // No is the default: Enter alone never replaces a file.
    return QMessageBox::question(m_parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

// An empty result can mean a cancelled dialog or an accepted empty box; the caller cannot tell
// them apart.
QString DialogPrompts::askText(const QString &title, const QString &prompt, const QString &initial)
{
    QInputDialog dialog(m_parent, Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(title);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
    // The box is read by its prompt, whatever the label's buddy gives.
    if (auto *box = dialog.findChild<QLineEdit *>())
        box->setAccessibleName(localisation::withoutAccessKey(prompt));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.textValue();
}

SaveChangesAnswer DialogPrompts::askSaveChanges(const QString &title, const QString &text,
                                                const SaveChangesButtons &buttons)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, m_parent);
    QPushButton *save = box.addButton(buttons.save, QMessageBox::AcceptRole);
    QPushButton *dontSave = box.addButton(buttons.dontSave, QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(buttons.cancel, QMessageBox::RejectRole);
    box.setDefaultButton(save);
    // Escape and the window's close button count as Cancel, so dismissing the box discards
    // nothing.
    box.setEscapeButton(cancel);
    box.exec();
    // The buttons carry the caller's own captions and are not standard buttons, so the answer is
    // found by comparing pointers. They belong to the box and are valid only while it exists.
    // Anything but the first two falls through to Cancel, the answer that keeps the diagram.
    if (box.clickedButton() == save)
        return SaveChangesAnswer::Save;
    if (box.clickedButton() == dontSave)
        return SaveChangesAnswer::DontSave;
    return SaveChangesAnswer::Cancel;
}

} // namespace mainwindow
