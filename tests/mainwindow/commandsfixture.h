#pragma once

// The real window with its own history and bookmark commands (no recording stand-ins), and
// prompts that answer file dialogs and questions from a script and remember every message.

#include "windowfixture.h"

#include "mainwindow/bookmarkmenuentries.h"

#include <QFile>
#include <QMenu>

struct ScriptedPrompts final : mainwindow::IUserPrompts {
    struct Message {
        QString kind;
        QString title;
        QString text;
    };
    struct SaveDialog {
        QString title;
        QString filter;
        QString defaultSuffix;
        QString proposedName;
    };
    QList<Message> messages;
    QList<SaveDialog> saveDialogs;
    QString fileToOpen;
    /// What the save dialog returns; "<proposed>" returns the proposed name.
    QString fileToSave;
    bool answerYes = false;

    void warning(const QString &title, const QString &text) override { messages.append({QStringLiteral("warning"), title, text}); }
    void information(const QString &title, const QString &text) override
    {
        messages.append({QStringLiteral("information"), title, text});
    }
    QString openFileName(const QString &, const QString &, const QString &) override { return fileToOpen; }
    QString saveFileName(const QString &title, const QString &filter, const QString &suffix, const QString &proposed) override
    {
        saveDialogs.append({title, filter, suffix, proposed});
        return fileToSave == QLatin1String("<proposed>") ? proposed : fileToSave;
    }
    bool question(const QString &title, const QString &text) override
    {
        messages.append({QStringLiteral("question"), title, text});
        return answerYes;
    }
    /// Answers of the input box, taken in turn (a cancel once they run out).
    QStringList textAnswers;
    QString askText(const QString &title, const QString &prompt, const QString &initial) override
    {
        messages.append({QStringLiteral("input"), title, prompt + u'|' + initial});
        return textAnswers.isEmpty() ? QString() : textAnswers.takeFirst();
    }
    mainwindow::SaveChangesAnswer saveChangesAnswer = mainwindow::SaveChangesAnswer::Cancel;
    QStringList saveChangesButtons;
    mainwindow::SaveChangesAnswer askSaveChanges(const QString &title, const QString &text,
                                                 const mainwindow::SaveChangesButtons &buttons) override
    {
        messages.append({QStringLiteral("save changes"), title, text});
        saveChangesButtons = {buttons.save, buttons.dontSave, buttons.cancel};
        return saveChangesAnswer;
    }
};

struct CommandsFixture : WindowFixture {
    ScriptedPrompts scripted;

    /// A window whose history and bookmarks are its own.
    mainwindow::frmMain &createReal()
    {
        mainwindow::MainWindowServices s = services();
        s.history = nullptr;
        s.bookmarks = nullptr;
        s.prompts = &scripted;
        window.reset();
        window = std::make_unique<mainwindow::frmMain>(
            mainwindow::MainWindowFolders{dataFolder(), tempFolder.path()}, s);
        return *window;
    }

    /// Opens through File Open, so that Save knows the file.
    void openThroughDialog(const QString &path)
    {
        scripted.fileToOpen = path;
        menuItem(QStringLiteral("mnuFileOpen"))->trigger();
        show();
        window->controls().lstNodes->setFocus();
    }

    void trigger(const char *name) { menuItem(name)->trigger(); }

    mainwindow::BookmarkMenuEntries &bookmarkMenu() { return window->bookmarkEntries(); }
    /// "&2 Shop: Model" for a visible entry, "-" for a hidden one, by position.
    QStringList bookmarkEntries()
    {
        QStringList entries;
        for (int i = 0; i < bookmarkMenu().count(); ++i) {
            const QAction *entry = bookmarkMenu().entry(i);
            entries.append(entry->isVisible() ? entry->text() : QStringLiteral("-"));
        }
        return entries;
    }
};

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
