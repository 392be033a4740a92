#pragma once

#include "model/cnode.h"

#include <optional>

namespace analysis {

/// The lifeline part of a message node's name: the text before the first " at time ";
/// empty when the name does not contain it.
QString messageNodeName(const model::CNode &node);

/// The same lifeline name as a view into the node's name (valid while the name is unchanged).
QStringView lifelineOf(const model::CNode &node);

/// The time of a "Message sender" or "Message recipient": the last word of its name as a
/// whole number (halves to even); 0 for every other type. Nothing when the word is not a
/// number that fits in 32 bits.
std::optional<qint32> nodeTime(const model::CNode &node);

/// True for the two types of the points of a message on a lifeline.
bool isMessageNode(const model::CNode &node);

} // namespace analysis
