#pragma once

#include "mainwindowcontrols.h"

#include "model/cnode.h"

#include <QLocale>
#include <QObject>

namespace mainwindow {

class MainWindowContext;
class frmFind;

/// Edit > Find and Find Next: moves to the next node, in nodeRegistry order after the current
/// node and wrapping round, whose name or annotation contains the text.
class FindController : public QObject
{
    Q_OBJECT
public:
    FindController(MainWindowContext &context, const MainWindowControls &controls);

    QAction *findAction() const { return m_find; }
    QAction *findNextAction() const { return m_findNext; }
    /// Both are there once a diagram is open.
    void updateActions();

    /// Shows the Find dialog modally; Find Next in it searches once it has closed.
    void Find();
    /// F3: searches again for the text last typed into the dialog; nothing before there is one.
    void FindNextCommand();
    /// Goes to the next matching node, or tells the user there is none.
    void FindNext(const QString &text);
    /// Whether the node's name (Items ticked) or annotation (Annotation ticked) contains text.
    bool NodeMatches(const model::CNode &node, const QString &text) const;

    /// Case-insensitive containment under the locale's case rules, for all of Unicode: both
    /// texts are upper-cased by the locale (so "ß" meets "SS", and a Turkish "i" its dotted
    /// capital), then compared by Unicode case folding.
    static bool ContainsText(const QString &text, const QString &part, const QLocale &locale = QLocale());

    const QString &findText() const { return m_findText; }
    /// Made on the first Find; null until then.
    frmFind *dialog() const { return m_dialog; }

private:
    bool matches(const model::CNode &node, const QString &foldedText) const;

    MainWindowContext &m_context;
    MainWindowControls m_controls;
    QString m_findText;
    frmFind *m_dialog = nullptr;
    QLocale m_locale;
    QAction *m_find;
    QAction *m_findNext;
};

} // namespace mainwindow
