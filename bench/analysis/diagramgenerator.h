#pragma once

#include <QByteArray>

namespace analysisbench {

/// Diagram documents of a given number of nodes for timing the reader and the load passes.
enum class Family {
    /// A model of classes with positions, attributes and connections, association nodes
    /// with two ends and generalization nodes.
    ClassModel,
    /// A model of collaborations of at most 20,000 message nodes each, on 50 lifelines.
    Collaboration,
    /// A sequence diagram of 200 objects, each holding its lifeline's message nodes.
    SequenceDiagram,
};

const char *familyName(Family family);

/// A diagram document of about `nodes` nodes (exactly, for the class model and the
/// collaborations), the same for the same arguments.
QByteArray GenerateDiagram(Family family, int nodes);

} // namespace analysisbench
