// Loads a diagram document and stops, for peak-memory measurements with /usr/bin/time -v:
//   diagram_load_probe parse FILE   libxml2 parsing only (the document stays in memory)
//   diagram_load_probe model FILE   parsing plus the whole model, both kept until exit
#include "documents/diagramreader.h"
#include "documents/xmldocument.h"

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "parse") != 0 && std::strcmp(argv[1], "model") != 0)) {
        std::fprintf(stderr, "usage: diagram_load_probe parse|model FILE\n");
        return 2;
    }
    QString error;
    const documents::XmlDocument document = documents::XmlDocument::load(QString::fromLocal8Bit(argv[2]), &error);
    if (document.isNull()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    if (std::strcmp(argv[1], "model") == 0) {
        model::DiagramState state;
        state.rootNode = documents::ReadNodeTree(document.documentElement().firstChildElement("node"), state,
                                                 model::IdSource::system());
        std::printf("%d nodes read\n", state.nodeRegistry.count());
    }
    return 0;
}
