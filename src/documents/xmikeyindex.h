#pragma once

#include <libxml/tree.h>
#include <libxslt/xsltInternals.h>

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace documents {

/// The xsl:keys of the XMI conversions, filed in one walk of the input instead of one XPath
/// search of the whole document per key, which is how libxslt builds them at the first key() call.
/// Each key's entries hold the same nodes in the same order as libxslt's own table, so the
/// stylesheets give the same result either way (and stay runnable by any XSLT processor); only
/// a stylesheet whose key definitions are all known here, word for word, is served.
class XmiKeyIndex
{
public:
    /// True when `stylesheet` declares keys and every one of them is a definition this index files.
    static bool servesKeysOf(xsltStylesheetPtr stylesheet);

    /// Files every key of `stylesheet` (see servesKeysOf) over `document`.
    XmiKeyIndex(xmlDocPtr document, xsltStylesheetPtr stylesheet);
    // The tables point into the values the index made for itself.
    XmiKeyIndex(const XmiKeyIndex &) = delete;
    XmiKeyIndex &operator=(const XmiKeyIndex &) = delete;

    /// Whether key(name, ...) is answered here.
    bool hasKey(std::string_view name) const;
    /// The nodes key(name, value) returns, in libxslt's order; nullptr when there are none.
    const std::vector<xmlNodePtr> *find(std::string_view name, std::string_view value) const;
    /// How many distinct values a key files, to compare whole tables.
    std::size_t valueCount(std::string_view name) const;

private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    /// Values are views of attribute text in the document or of m_madeValues.
    using Table = std::unordered_map<std::string_view, std::vector<xmlNodePtr>, StringHash, std::equal_to<>>;

    const Table *table(std::string_view name) const;

    std::deque<std::string> m_madeValues;
    std::unordered_map<std::string, Table, StringHash, std::equal_to<>> m_tables;
};

} // namespace documents
