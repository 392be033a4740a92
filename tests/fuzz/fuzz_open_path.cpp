// Any file through the whole open path: recognition, the shipped conversion stylesheets
// (XMI 1.x and 2.x, the recognition tools' editions), the reader and the load passes.
// Whatever the input, the open ends in a diagram or a failure with a reason.

#include "fuzzsupport.h"

#include "analysis/outline.h"
#include "app/opendiagramfile.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::withoutExternalPrograms();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = fuzz::writeScratchFile(QStringLiteral("input.xmi"), fuzz::bytesOf(data, size));
    const app::ProgramFolders folders{QStringLiteral(TALVORA_DATA_DIR), QString()};
    for (const bool relationshipsAsNodes : {false, true}) {
        model::DiagramState state;
        const app::OpenedDiagram opened = app::OpenDiagramFile(input, folders, relationshipsAsNodes, state);
        if (!opened.opened()) {
            if (opened.error.reason.isEmpty())
                fuzz::fail("an open failed without a reason", opened.error.path);
            return 0; // the same failure with relationship nodes
        }
        if (!state.rootNode)
            fuzz::fail("an open succeeded without a root", input);
        analysis::BuildContents(*state.rootNode, state.nodeIndex);
    }
    return 0;
}
