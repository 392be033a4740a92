/*
 * Decides which file the open diagram goes to and writes it there. Save and SaveAs both end in
 * SaveTo, which gathers the bookmarks, has the document writer produce the file and shows the
 * reason when that fails. SaveAs takes over the new file name only after a successful write, so a
 * cancelled or failed attempt leaves Save aimed at the earlier file.
 */
#include "savecontroller.h"

#include "bookmarkmenuentries.h"
#include "iuserprompts.h"
#include "mainwindowcontext.h"
#include "menuitem.h"

#include "documents/diagramwriter.h"

#include <QDir>
#include <QFileInfo>

namespace mainwindow {

namespace {

/// Files the program converts when it opens them: saving must never write a diagram document over them.
bool isConvertedFileName(const QString &name)
{
    // Only the end of the name counts, in upper or lower case: "Model.XML" matches,
    // "model.xml.osd" does not. A further converted format has to be added here, or Save would
    // write straight over such a file.
    for (const char *suffix : {".xml", ".xmi", ".uml", ".puml", ".plantuml", ".pu"}) {
        if (name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

SaveController::SaveController(MainWindowContext &context, const MainWindowControls &controls,
                               const BookmarkMenuEntries &bookmarkEntries)
    : m_context(context), m_controls(controls), m_bookmarkEntries(bookmarkEntries),
      m_save(makeMenuItem(controls.window, QStringLiteral("mnuFileSave"), QStringLiteral("&Save"),
                          QKeySequence(QStringLiteral("Ctrl+S")), false)),
      m_saveAs(makeMenuItem(controls.window, QStringLiteral("mnuFileSaveas"), QStringLiteral("Save &As"), {}, false))
{
    connect(m_save, &QAction::triggered, this, &SaveController::Save);
    connect(m_saveAs, &QAction::triggered, this, &SaveController::SaveAs);
}

void SaveController::updateActions()
{
    m_save->setEnabled(m_context.diagramOpen);
    m_saveAs->setEnabled(m_context.diagramOpen);
}

// Heads the file dialog, the question about replacing and the warning after a failure alike.
QString SaveController::dialogTitle() const
{
    return m_context.GetText(QStringLiteral("Save diagram as Ostra file"));
}

bool SaveController::Save()
{
    const QString &name = m_context.currentFileName;
    if (name.isEmpty() || isConvertedFileName(name))
        return SaveAs();
    return SaveTo(name);
}

QString SaveController::proposedFileName() const
{
    const QString &name = m_context.currentFileName;
    if (name.isEmpty())
        return m_context.GetText(QStringLiteral("Ostra Diagram"));
    // Only the last extension is exchanged: "a.b.xmi" becomes "a.b.osd". The dot is sure to be
    // found, as each converted suffix begins with one.
    if (isConvertedFileName(name))
        return name.left(name.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".osd");
    return name;
}

bool SaveController::SaveAs()
{
    // Tested before the dialog, so the user is not asked for a name when there is nothing to
    // write.
    if (!m_context.state.rootNode)
        return false;
    const QString title = dialogTitle();
    IUserPrompts *prompts = m_context.services.prompts;
    // The filter is the same in every language.
    const QString fileName =
        prompts->saveFileName(title, QStringLiteral("Ostra Diagram (*.osd)"), QStringLiteral("osd"), proposedFileName());
    if (fileName.isEmpty())
        return false;
    // The question belongs here because SaveTo does not ask: Save may replace the diagram's own
    // file without a word.
    if (QFileInfo::exists(fileName)) {
        const QString question = QDir::toNativeSeparators(fileName) + QStringLiteral(" ")
                                 + m_context.GetText(QStringLiteral("already exists.")) + QStringLiteral("\r\n")
                                 + m_context.GetText(QStringLiteral("Do you want to replace it?"));
        if (!prompts->question(title, question))
            return false;
    }
    if (!SaveTo(fileName))
        return false;
    m_context.currentFileName = fileName;
    return true;
}

bool SaveController::SaveTo(const QString &path)
{
    if (!m_context.state.rootNode)
        return false;
    // Hidden entries are passed on too, with their visibility, so an entry's index in the list
    // equals its position in the menu.
    std::vector<documents::BookmarkEntry> entries;
    entries.reserve(size_t(m_bookmarkEntries.count()));
    for (int position = 0; position < m_bookmarkEntries.count(); ++position) {
        const QAction *entry = m_bookmarkEntries.entry(position);
        entries.push_back({entry->isVisible(), entry->text()});
    }
    QString error;
    if (documents::SaveDiagram(path, m_context.state, entries, nullptr, 0, false, &error)) {
        emit saved();
        return true;
    }
    // A failed save must never pass for a good one: say which file and why.
    m_context.services.prompts->warning(dialogTitle(), error);
    return false;
}

} // namespace mainwindow
