#pragma once

#include <libxml/tree.h>

namespace documents {

/// Gives ids told apart by letter case alone ids that stay apart when case is ignored, as the
/// reader compares them. A converted document keeps its source's ids, and XMI ids are
/// case-sensitive: "Player" and "player" name two elements there, but the reader would keep
/// only the first. Each spelling of a `node` or `connectionEnd` id that repeats an earlier one
/// regardless of case becomes that id with "~2", "~3" … (whichever the document's ids, case
/// aside, leave free), and every "href" of a connection, end or direct connection and every
/// bookmark "target" that names it exactly follows it. Ids repeated exactly are left alone.
/// Returns how many spellings were renamed.
int DistinctIdsIgnoringCase(xmlDoc *document);

} // namespace documents
