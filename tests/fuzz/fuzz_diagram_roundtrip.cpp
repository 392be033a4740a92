// A diagram document through the reader, the load passes and the text view, then saved and
// opened again: whatever opens must not crash, whatever is saved must open again, and the
// reopened diagram must read as the first did.

#include "fuzzsupport.h"

#include "analysis/outline.h"
#include "app/opendiagramfile.h"
#include "documents/diagramwriter.h"

namespace {

app::ProgramFolders folders()
{
    // The shipped stylesheets (a diagram document of an older language version is converted);
    // no temporary files.
    return app::ProgramFolders{QStringLiteral(TALVORA_DATA_DIR), QString()};
}

QString outlineOf(const model::DiagramState &state)
{
    return state.rootNode ? analysis::BuildContents(*state.rootNode, state.nodeIndex).text : QString();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::withoutExternalPrograms();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    // XMI goes through the open-path target; this one spends its time on the reader.
    if (!bytes.contains("<diagram"))
        return 0;
    const QString input = fuzz::writeScratchFile(QStringLiteral("input.osd"), bytes);
    model::DiagramState first;
    const app::OpenedDiagram opened = app::OpenDiagramFile(input, folders(), false, first);
    if (!opened.opened())
        return 0;
    const QString firstOutline = outlineOf(first);

    const QString saved = fuzz::scratchFolder() + QStringLiteral("/saved.osd");
    QString error;
    if (!documents::SaveDiagram(saved, first, opened.bookmarkMenu, nullptr, 0, false, &error)) {
        // The one refusal allowed: a tree deeper than a file may hold.
        if (!error.contains(QStringLiteral("levels deep")))
            fuzz::fail("the diagram could not be saved", error);
        return 0;
    }
    model::DiagramState second;
    const app::OpenedDiagram reopened = app::OpenDiagramFile(saved, folders(), false, second);
    if (!reopened.opened())
        fuzz::fail("the saved file does not open", reopened.error.text());
    const QString secondOutline = outlineOf(second);
    if (secondOutline != firstOutline)
        fuzz::fail("saving and reopening changed the outline", firstOutline + QStringLiteral("\n----\n") + secondOutline);
    return 0;
}
