// Writes a synthetic diagram document for the reader and writer benchmarks:
//   generate_diagram OUT.osd [NODES] [SEED]
// NODES "node" elements (100,000 by default): a model, nested packages, classes with
// attributes and operations, actors and use cases, association nodes with two ends,
// connections to classes and to ends, locations (some given twice) and notes.
#include "generate_diagram.h"

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// Builds a random tree of diagram nodes and turns it into one XML string. GenerateDiagram first
// plans the tree as a flat vector, in which a node is known by its index; Writer then walks that
// plan recursively from entry 0 and appends the text. The plan has to be complete before writing
// starts, because links may point at classes and associations that come later in the document.
// Each of the two passes draws from its own seeded generator. The order of the kinds must match
// the `types` names in writeNode.
enum class Kind { Model, Package, Class, Association, Actor, UseCase };

// `parent` and `children` hold indices into the plan, not pointers, so they stay valid when the
// vector grows.
struct Planned {
    Kind kind;
    int parent;
    int depth;
    std::vector<int> children;
};

// The multiplier is odd, so the product modulo 2^32 differs for different indices: 0 gives
// EAID_00000000 and 1 gives EAID_9E3779B1. An id depends on the index alone, so a link can be
// written before its target.
std::string idOf(int index)
{
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "EAID_%08X", unsigned(index) * 2654435761u);
    return buffer;
}

class Writer
{
public:
    Writer(std::vector<Planned> plan, unsigned seed) : m_plan(std::move(plan)), m_random(seed)
    {
        // Goes through m_plan, since the parameter `plan` has already been moved from.
        for (size_t i = 0; i < m_plan.size(); ++i) {
            if (m_plan[i].kind == Kind::Class)
                m_classes.push_back(int(i));
            if (m_plan[i].kind == Kind::Association)
                m_associations.push_back(int(i));
        }
    }

    // Works once per Writer, because the finished text is moved out of m_out. The plan must hold
    // at least one class: the bookmark takes the first, and randomClass() divides by their number.
    std::string write()
    {
        // Reserves 420 bytes per node, 42 MB for 100,000 nodes, so that the growing string is not
        // copied again and again.
        m_out.reserve(m_plan.size() * 420);
        m_out += "<diagram languageVersion=\"1000\" type=\"uml\">";
        writeNode(0);
        m_out += "<bookmarks><bookmark name=\"Class: Class\" target=\"" + idOf(m_classes.front()) + "\"/></bookmarks>";
        m_out += "</diagram>";
        return std::move(m_out);
    }

private:
    int pick(int below) { return int(m_random() % unsigned(below)); }
    // Gives -200 to 3799, so negative positions occur too.
    int coordinate() { return pick(4000) - 200; }
    int randomClass() { return m_classes[size_t(pick(int(m_classes.size())))]; }

    void location()
    {
        m_out += "<location x=\"" + std::to_string(coordinate()) + "\" y=\"" + std::to_string(coordinate()) + "\"/>";
    }

    void connection(const std::string &target, const char *relationship)
    {
        m_out += "<connection href=\"" + target + "\" relationship=\"" + relationship + "\"/>";
    }

    // The children are written last, inside this node's element. The recursion stays shallow:
    // packages end at depth 4, so other nodes end at depth 5.
    void writeNode(int index)
    {
        static const char *const types[] = {"Model", "Package", "Class", "Association", "Actor", "UseCase"};
        const Planned &node = m_plan[size_t(index)];
        const std::string id = idOf(index);
        m_out += "<node id=\"" + id + "\" name=\"";
        if (node.kind != Kind::Association)
            m_out += std::string(types[int(node.kind)]) + std::to_string(index);
        m_out += "\" type=\"";
        m_out += types[int(node.kind)];
        m_out += "\">";
        if (index % 10 == 0)
            m_out += "<note>Notes on element " + std::to_string(index) + ".<br/>A second line &amp; more.</note>";
        switch (node.kind) {
        case Kind::Model:
            break;
        case Kind::Package:
            location();
            break;
        case Kind::Class:
            location();
            // Class 12 gets two locations, class 13 only one.
            if (index % 4 == 0)
                location();
            m_out += "<attribute name=\"count\" type=\"Attribute\" value=\"int\" visibility=\"private\"/>"
                     "<attribute name=\"label" + std::to_string(index) + "\" type=\"Attribute\" value=\"String\" visibility=\"public\"/>"
                     "<attribute name=\"update\" type=\"Operation\" value=\"\" visibility=\"public\">"
                     "<parameter name=\"value\" kind=\"in\" type=\"int\"/><parameter name=\"\" kind=\"return\" type=\"Boolean\"/>"
                     "</attribute>";
            connection(idOf(randomClass()), "Dependency");
            // "-a" must match the first end suffix written for associations below, or the link
            // would lead nowhere. The check for an empty list keeps pick() from dividing by zero.
            if (index % 3 == 0 && !m_associations.empty())
                connection(idOf(m_associations[size_t(pick(int(m_associations.size())))]) + "-a", "Association");
            break;
        case Kind::Association:
            location();
            for (const char *suffix : {"-a", "-b"}) {
                m_out += "<connectionEnd id=\"" + id + suffix + "\" href=\"" + idOf(randomClass())
                    + "\" relationship=\"Association\" direction=\"\" multiplicity=\"0..*\" aggregation=\"none\" navigable=\"True\"/>";
            }
            break;
        case Kind::Actor:
        case Kind::UseCase:
            location();
            connection(idOf(randomClass()), "Communicate");
            break;
        }
        for (const int child : node.children)
            writeNode(child);
        m_out += "</node>";
    }

    std::vector<Planned> m_plan;
    std::mt19937 m_random;
    std::vector<int> m_classes;
    std::vector<int> m_associations;
    std::string m_out;
};

} // namespace

std::string GenerateDiagram(int nodeCount, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<Planned> plan;
    plan.push_back({Kind::Model, -1, 0, {}});
    std::vector<int> packages{0};
    for (int i = 1; i < nodeCount; ++i) {
        // One node in 40 is a package, nested up to four deep under a random earlier one.
        int parent = packages[random() % packages.size()];
        Kind kind;
        // Under a parent less than four deep, 0 gives a package, 1 to 27 a class, 28 to 35 an
        // association, 36 and 37 an actor, 38 and 39 a use case. Under a deeper parent 0 falls
        // through to a class.
        const unsigned roll = random() % 40;
        if (roll == 0 && plan[size_t(parent)].depth < 4)
            kind = Kind::Package;
        else if (roll < 28)
            kind = Kind::Class;
        else if (roll < 36)
            kind = Kind::Association;
        else
            kind = roll < 38 ? Kind::Actor : Kind::UseCase;
        if (kind == Kind::Package && plan[size_t(parent)].depth >= 4)
            kind = Kind::Class;
        // One entry is added per pass, so the new node's index is `i`, the value its parent
        // records next.
        plan.push_back({kind, parent, plan[size_t(parent)].depth + 1, {}});
        plan[size_t(parent)].children.push_back(i);
        if (kind == Kind::Package)
            packages.push_back(i);
    }
    return Writer(std::move(plan), seed + 1).write();
}

#ifndef TALVORA_GENERATOR_NO_MAIN
int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: generate_diagram OUT.osd [NODES] [SEED]\n");
        return 2;
    }
    const int nodes = argc > 2 ? std::stoi(argv[2]) : 100000;
    const unsigned seed = argc > 3 ? unsigned(std::stoul(argv[3])) : 1;
    const std::string text = GenerateDiagram(nodes, seed);
    FILE *file = std::fopen(argv[1], "wb");
    // The file is closed only after a complete write, and a failing close counts as an error
    // because buffered data may reach the disk only then.
    if (!file || std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fclose(file) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    std::printf("%s: %d nodes, %zu bytes\n", argv[1], nodes, text.size());
    return 0;
}
#endif
