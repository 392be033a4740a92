/*
 * Implements the prompt interface with dialogs over one parent window, so code that holds an
 * IUserPrompts can ask the user something without knowing which window is asking.
 */
#pragma once

#include "iuserprompts.h"

class QWidget;

namespace mainwindow {

/// The real message boxes and file dialogs, modal over one window.
class DialogPrompts final : public IUserPrompts
{
public:
    explicit DialogPrompts(QWidget *parent) : m_parent(parent) {}
    void warning(const QString &title, const QString &text) override;
    void information(const QString &title, const QString &text) override;
    QString openFileName(const QString &title, const QString &filter, const QString &defaultSuffix) override;
    QString saveFileName(const QString &title, const QString &filter, const QString &defaultSuffix,
                         const QString &proposedName) override;
    bool question(const QString &title, const QString &text) override;
    QString askText(const QString &title, const QString &prompt, const QString &initial) override;
    SaveChangesAnswer askSaveChanges(const QString &title, const QString &text,
                                     const SaveChangesButtons &buttons) override;

private:
    // Borrowed: nothing here deletes it, so the window must live as long as prompts are shown over
    // it.
    QWidget *m_parent;
};

} // namespace mainwindow
