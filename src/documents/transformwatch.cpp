#include "documents/transformwatch.h"

#include <libxslt/xsltutils.h>

#include <algorithm>
#include <mutex>
#include <utility>

namespace documents {

namespace {

// The clock is read once per this many instructions, and the callback told at most this often.
constexpr unsigned kInstructionsPerClockCheck = 256;
constexpr std::chrono::milliseconds kReportInterval{40};
// Deeper levels than this are not followed: the walk through a document is seldom that deep.
constexpr int kMaxLevels = 512;

// libxslt numbers the elements of a document it transforms in document order (for fast sorting
// of node sets), storing minus the number in each element's content field.
std::intptr_t elementNumber(const xmlNode *element)
{
    const std::intptr_t stored = -reinterpret_cast<std::intptr_t>(element->content);
    return stored > 0 ? stored : 0;
}

// The element an attribute or a text belongs to; the element itself; null for anything else.
const xmlNode *elementOf(const xmlNode *node)
{
    while (node && node->type != XML_ELEMENT_NODE && node->type != XML_DOCUMENT_NODE)
        node = node->parent;
    return node && node->type == XML_ELEMENT_NODE ? node : nullptr;
}

// The number of the last element inside `element`, or its own when it has none.
std::intptr_t lastNumberWithin(const xmlNode *element)
{
    while (const xmlNode *child = xmlLastElementChild(const_cast<xmlNode *>(element)))
        element = child;
    return elementNumber(element);
}

// The hook is one for the whole library; it finds its watch as the one active on its thread.
thread_local TransformWatch *activeWatch = nullptr;

void InstallHook(xsltHandleDebuggerCallback handler)
{
    static std::once_flag once;
    std::call_once(once, [handler] {
        struct {
            xsltHandleDebuggerCallback handler;
            xsltAddCallCallback add;
            xsltDropCallCallback drop;
        } callbacks{handler, nullptr, nullptr};
        xsltSetDebuggerCallbacks(3, &callbacks);
    });
}

} // namespace

TransformWatch::TransformWatch(xsltTransformContextPtr context, xmlDocPtr input, const TransformProgress &progress)
    : m_context(context), m_input(input), m_progress(progress), m_lastReport(std::chrono::steady_clock::now())
{
    if (!m_progress || !m_context)
        return;
    InstallHook(&TransformWatch::onInstruction);
    // The last element in document order carries the highest number.
    xmlNodePtr last = xmlDocGetRootElement(m_input);
    while (last) {
        m_elements = elementNumber(last);
        xmlNodePtr child = xmlLastElementChild(last);
        if (!child)
            break;
        last = child;
    }
    m_outer = std::exchange(activeWatch, this);
    m_context->debugStatus = XSLT_DEBUG_RUN;
}

TransformWatch::~TransformWatch()
{
    if (activeWatch == this) {
        activeWatch = m_outer;
        m_context->debugStatus = XSLT_DEBUG_NONE;
    }
}

void TransformWatch::onInstruction(xmlNodePtr, xmlNodePtr node, xsltTemplatePtr, xsltTransformContextPtr context)
{
    // Only the context being watched: a transformation started inside another one has its own.
    for (TransformWatch *watch = activeWatch; watch; watch = watch->m_outer) {
        if (watch->m_context == context) {
            watch->step(node);
            return;
        }
    }
}

void TransformWatch::step(xmlNodePtr node)
{
    if (m_stopped)
        return;
    // A namespace node is not an xmlNode at all; a global variable is worked on without one.
    const int depth = m_context->depth;
    if (node && node->type != XML_NAMESPACE_DECL && depth >= 0 && depth < kMaxLevels) {
        // What deeper levels held is over once a shallower one works again.
        m_levels.resize(std::size_t(depth) + 1);
        m_levels[std::size_t(depth)] = node;
    }
    if (++m_instructions % kInstructionsPerClockCheck != 0)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastReport < kReportInterval)
        return;
    m_lastReport = now;
    if (m_elements > 0)
        m_percent = std::max(m_percent, int(std::min<std::intptr_t>(100, walkPosition() * 100 / m_elements)));
    if (!m_progress(m_percent)) {
        m_stopped = true;
        // libxslt leaves every instruction it has not begun once the state says stopped.
        m_context->state = XSLT_STATE_STOPPED;
    }
}

std::intptr_t TransformWatch::walkPosition() const
{
    std::intptr_t position = 0;
    const xmlNode *within = nullptr; // the whole document
    std::intptr_t withinLast = m_elements;
    for (const xmlNode *node : m_levels) {
        if (!node)
            continue;
        if (node->type == XML_DOCUMENT_NODE) {
            if (node != reinterpret_cast<const xmlNode *>(m_input))
                break;
            continue;
        }
        // Nodes of another document (a result tree fragment, a document() read) are elsewhere.
        const xmlNode *element = elementOf(node);
        if (!element || element->doc != m_input)
            break;
        const std::intptr_t number = elementNumber(element);
        const std::intptr_t from = within ? elementNumber(within) : 1;
        if (number < from || number > withinLast)
            break;
        if (element != within) {
            within = element;
            withinLast = lastNumberWithin(element);
        }
        position = number;
    }
    return position;
}

} // namespace documents
