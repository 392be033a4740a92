/*
 * Checks the pass that changes a parsed document in place so that no two differently spelled ids
 * are equal once case is ignored, and that returns how many spellings it renamed. A table holds
 * each document before and after. Each case is parsed, changed and compared as text with the
 * expected document, which goes through the same parser and writer first.
 */
#include "documents/distinctidsignoringcase.h"
#include "documents/xmldocument.h"

#include <gtest/gtest.h>

using namespace documents;

namespace {

// Parsing and writing the expected text again evens out differences that mean nothing, such as
// single quotes against double ones and the newline at the end.
QByteArray canonical(const QByteArray &text)
{
    QString error;
    const XmlDocument document = XmlDocument::loadXML(text, &error);
    EXPECT_FALSE(document.isNull()) << error.toStdString();
    return document.toByteArray();
}

// Ids told apart by case alone are told apart regardless of case too, and what named the
// renamed spelling exactly follows it; everything else stays as it was.
TEST(DistinctIdsIgnoringCase, RenamesLaterSpellingsAndWhatNamesThem)
{
    // The first spelling in the document keeps its id, and a later one gets "~" and a number from
    // 2 up. For K after k, k~2 and K~3 are both taken regardless of case, so it becomes K~4. The
    // comparison goes beyond ASCII: É clashes with é. The count is of spellings, not elements: two
    // nodes with the id X are both renamed, yet count as 1.
    const struct {
        const char *what;
        QByteArray before;
        QByteArray after;
        int renamed;
    } cases[] = {
        {"ids apart regardless of case, and a reference naming none exactly",
         "<diagram><node id='a'><connection href='A'/></node><node id='b'/></diagram>",
         "<diagram><node id='a'><connection href='A'/></node><node id='b'/></diagram>", 0},
        {"the later spelling, the hrefs of its ends and connections and a bookmark follow",
         "<diagram><node id='p'><node id='P'><connectionEnd id='e' href='P'/></node>"
         "<connection href='P'><direct href='P'/></connection><connection href='p'/></node>"
         "<bookmarks><bookmark name='x' target='P'/><bookmark name='y' target='p'/></bookmarks></diagram>",
         "<diagram><node id='p'><node id='P~2'><connectionEnd id='e' href='P~2'/></node>"
         "<connection href='P~2'><direct href='P~2'/></connection><connection href='p'/></node>"
         "<bookmarks><bookmark name='x' target='P~2'/><bookmark name='y' target='p'/></bookmarks></diagram>", 1},
        {"a new id taken regardless of case, even later in the document, is passed over",
         "<diagram><node id='k'><node id='K'/><node id='k~2'/><node id='K~3'><connection href='K'/></node></node></diagram>",
         "<diagram><node id='k'><node id='K~4'/><node id='k~2'/><node id='K~3'><connection href='K~4'/></node></node></diagram>", 1},
        {"an end's id shares the nodes' ids; each spelling gets its own new id",
         "<diagram><node id='n'><connectionEnd id='N' href='n'/><connectionEnd id='é' href='N'/></node>"
         "<node id='É'><connection href='é'/><connection href='É'/></node></diagram>",
         "<diagram><node id='n'><connectionEnd id='N~2' href='n'/><connectionEnd id='é' href='N~2'/></node>"
         "<node id='É~2'><connection href='é'/><connection href='É~2'/></node></diagram>", 2},
        {"an id repeated exactly stays repeated, under its new id when it is the later spelling",
         "<diagram><node id='x'><node id='X'/><node id='x'/><node id='X'/></node></diagram>",
         "<diagram><node id='x'><node id='X~2'/><node id='x'/><node id='X~2'/></node></diagram>", 1},
        {"empty ids, namespaced ids and other elements' ids are not the diagram's",
         "<diagram xmlns:o='urn:o'><node id=''/><node/><node o:id='A'/><o:node id='A'/><type id='A'/>"
         "<node id='a'><connection o:href='A'/></node></diagram>",
         "<diagram xmlns:o='urn:o'><node id=''/><node/><node o:id='A'/><o:node id='A'/><type id='A'/>"
         "<node id='a'><connection o:href='A'/></node></diagram>", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        XmlDocument document = XmlDocument::loadXML(c.before, &error);
        ASSERT_FALSE(document.isNull()) << error.toStdString();
        // Works directly on the tree beneath the document object, so the same object shows the
        // result below.
        EXPECT_EQ(DistinctIdsIgnoringCase(document.raw()), c.renamed);
        EXPECT_EQ(document.toByteArray().toStdString(), canonical(c.after).toStdString());
    }
    // A null document is accepted and counts as nothing renamed.
    EXPECT_EQ(DistinctIdsIgnoringCase(nullptr), 0);
}

} // namespace
