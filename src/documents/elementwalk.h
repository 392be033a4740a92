#pragma once

#include <libxml/tree.h>

namespace documents {

/// Calls `visit` for every element of `doc` in document order, depth first without recursion:
/// models nest as deep as the parser allows.
template<typename Visit>
void ForEachElement(xmlDocPtr doc, Visit visit)
{
    xmlNodePtr element = doc ? xmlDocGetRootElement(doc) : nullptr;
    while (element) {
        visit(element);
        xmlNodePtr next = xmlFirstElementChild(element);
        while (!next && element) {
            next = xmlNextElementSibling(element);
            if (!next) {
                element = element->parent;
                if (element && element->type != XML_ELEMENT_NODE)
                    element = nullptr;
            }
        }
        element = next;
    }
}

} // namespace documents
