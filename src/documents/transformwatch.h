#pragma once

#include "documents/xsltstylesheet.h"

#include <libxslt/xsltInternals.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace documents {

/// Tells a progress callback how far a running transformation has come and stops it when the
/// callback answers false. libxslt calls its debugger hook before each instruction of a context
/// whose debugStatus is set; the hook finds the watch of that context (one per thread at a time,
/// the context's user data being the stylesheet's own). It reads the clock only every
/// few hundred instructions and reports at most every few dozen milliseconds, so a transformation
/// runs at nearly full speed.
///
/// How far it has come is an estimate: the place in the input, in document order, of the node the
/// stylesheet's walk has reached. The watch keeps the node each nesting level of instructions
/// works on; the walk goes down from the document through levels whose nodes lie each inside the
/// one before, and a level working elsewhere (a loop over a list, a lookup) ends it.
class TransformWatch
{
public:
    /// Watches `context`, which transforms `input`; with no `progress` it leaves the context as it is.
    TransformWatch(xsltTransformContextPtr context, xmlDocPtr input, const TransformProgress &progress);
    ~TransformWatch();
    TransformWatch(const TransformWatch &) = delete;
    TransformWatch &operator=(const TransformWatch &) = delete;

    /// Whether the callback stopped the transformation.
    bool stopped() const { return m_stopped; }

private:
    static void onInstruction(xmlNodePtr instruction, xmlNodePtr node, xsltTemplatePtr templ,
                              xsltTransformContextPtr context);
    void step(xmlNodePtr node);
    /// The number in the input's document order of the walk's furthest node; 0 before the first.
    std::intptr_t walkPosition() const;

    xsltTransformContextPtr m_context;
    xmlDocPtr m_input;
    const TransformProgress &m_progress;
    /// The number of the input's last element in document order; 0 when they are not numbered.
    std::intptr_t m_elements = 0;
    std::chrono::steady_clock::time_point m_lastReport;
    /// The node each nesting level works on, the outermost first.
    std::vector<xmlNodePtr> m_levels;
    int m_percent = 0;
    unsigned m_instructions = 0;
    bool m_stopped = false;
    /// The watch that was active on this thread before this one.
    TransformWatch *m_outer = nullptr;
};

} // namespace documents
