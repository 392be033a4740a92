/*
 * Streams XML to a device through one byte buffer. A start tag stays open after startElement() so
 * that attributes can be appended to it; the next child, text or end closes it, and an element
 * that got no content ends as a self-closing tag. The stack of open names supplies the end tags.
 * The buffer goes out whenever it passes its limit, and finish() must be called to write the
 * remainder. Once a write falls short, later output is discarded and finish() returns false.
 */
#include "xmltextwriter.h"

#include <QIODevice>

namespace documents {

namespace {

// A threshold, not a cap: the size is tested after text() and endElement(), so a start tag with
// long attributes can carry the buffer past it.
constexpr qsizetype kFlushSize = 1 << 16;

bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// The size of c picks the sequence length, and each trailing byte carries six bits: U+20AC takes
// the three-byte branch and becomes E2 82 AC.
void appendUtf8(QByteArray &out, char32_t c)
{
    if (c < 0x80) {
        out.append(char(c));
    } else if (c < 0x800) {
        out.append(char(0xC0 | (c >> 6)));
        out.append(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.append(char(0xE0 | (c >> 12)));
        out.append(char(0x80 | ((c >> 6) & 0x3F)));
        out.append(char(0x80 | (c & 0x3F)));
    } else {
        out.append(char(0xF0 | (c >> 18)));
        out.append(char(0x80 | ((c >> 12) & 0x3F)));
        out.append(char(0x80 | ((c >> 6) & 0x3F)));
        out.append(char(0x80 | (c & 0x3F)));
    }
}

} // namespace

XmlTextWriter::XmlTextWriter(QIODevice &device) : m_device(device)
{
    m_buffer.reserve(kFlushSize + 4096);
}

void XmlTextWriter::startElement(const char *name)
{
    closeStartTag();
    m_buffer.append('<').append(name);
    // The pointer is kept, not a copy, so the name must stay valid until its element has ended; a
    // string literal does.
    m_open.push_back(name);
    m_startTagOpen = true;
}

// Belongs between startElement() and the first text, child or end, while the tag is still open;
// the order is not checked.
void XmlTextWriter::attribute(const char *name, const QString &value)
{
    m_buffer.append(' ').append(name).append("=\"");
    appendEscaped(value, true);
    m_buffer.append('"');
}

void XmlTextWriter::text(const QString &value)
{
    closeStartTag();
    appendEscaped(value, false);
    flushIfFull();
}

void XmlTextWriter::endElement()
{
    if (m_open.empty())
        return;
    if (m_startTagOpen) {
        m_buffer.append("/>");
        m_startTagOpen = false;
    } else {
        m_buffer.append("</").append(m_open.back()).append('>');
    }
    m_open.pop_back();
    flushIfFull();
}

bool XmlTextWriter::finish()
{
    while (!m_open.empty())
        endElement();
    m_buffer.append('\n');
    if (!m_failed && m_device.write(m_buffer) != m_buffer.size())
        m_failed = true;
    m_buffer.clear();
    return !m_failed;
}

void XmlTextWriter::closeStartTag()
{
    if (m_startTagOpen) {
        m_buffer.append('>');
        m_startTagOpen = false;
    }
}

void XmlTextWriter::flushIfFull()
{
    if (m_buffer.size() < kFlushSize)
        return;
    if (!m_failed && m_device.write(m_buffer) != m_buffer.size())
        m_failed = true;
    // Emptied even after a failure, so a caller that keeps writing does not make the buffer grow
    // without end.
    m_buffer.clear();
}

// The escapes libxml2 writes: in attributes & < > " and tab, line feed and carriage return
// as character references; in text & < > and carriage return.
void XmlTextWriter::appendEscaped(const QString &value, bool inAttribute)
{
    const QChar *chars = value.constData();
    const qsizetype size = value.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = chars[i].unicode();
        if (unit >= 0x80) {
            char32_t c = unit;
            // The pair D83D DE00 is joined into U+1F600, and the increment skips its second half.
            // A surrogate without its partner stands for no character and is dropped.
            if (QChar::isHighSurrogate(unit) && i + 1 < size && chars[i + 1].isLowSurrogate())
                c = QChar::surrogateToUcs4(unit, chars[++i].unicode());
            else if (QChar::isSurrogate(unit))
                continue;
            if (isXmlChar(c))
                appendUtf8(m_buffer, c);
            continue;
        }
        switch (unit) {
        case u'&': m_buffer.append("&amp;"); break;
        case u'<': m_buffer.append("&lt;"); break;
        case u'>': m_buffer.append("&gt;"); break;
        case u'\r': m_buffer.append("&#13;"); break;
        case u'"':
            if (inAttribute)
                m_buffer.append("&quot;");
            else
                m_buffer.append('"');
            break;
        case u'\n':
            if (inAttribute)
                m_buffer.append("&#10;");
            else
                m_buffer.append('\n');
            break;
        case u'\t':
            if (inAttribute)
                m_buffer.append("&#9;");
            else
                m_buffer.append('\t');
            break;
        default:
            // Other control characters are dropped, because XML 1.0 cannot hold them even as
            // character references.
            if (unit >= 0x20)
                m_buffer.append(char(unit));
            break;
        }
    }
}

} // namespace documents
