#include "analysis/loaddiagram.h"

#include "analysis/loadbookmarks.h"
#include "analysis/runloadpasses.h"
#include "documents/diagramreader.h"
#include "model/clocation.h"

#include <cmath>
#include <optional>

namespace analysis {

using model::CNode;

namespace {

std::optional<double> wholeNumber(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return model::roundHalfEven(value);
}

} // namespace

bool IsRecognitionToolRoot(const documents::XmlNode &documentElement, int diagramKind)
{
    if (diagramKind == model::UmlDiagram)
        return false;
    bool present = false;
    const QString text = documentElement.attribute("languageVersion", &present);
    if (!present)
        return true;
    const auto version = wholeNumber(text);
    return !version || *version < 1000;
}

model::CNode *LoadDiagram(const documents::XmlDocument &document, model::DiagramState &state,
                          IBookmarkCaptions &menu, model::IdSource &ids)
{
    const documents::XmlNode documentElement = document.documentElement();
    CNode *root = nullptr;
    const documents::XmlNode rootElement = documentElement.firstChildElement("node");
    if (!rootElement.isNull())
        root = documents::ReadNodeTree(rootElement, state, ids);
    if (!root)
        root = state.createNode();

    RunLoadPasses(*root, IsRecognitionToolRoot(documentElement, state.diagramKind), state, ids);
    LoadBookmarks(documentElement, state, menu);
    return root;
}

} // namespace analysis
