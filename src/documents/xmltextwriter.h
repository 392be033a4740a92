#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

class QIODevice;

namespace documents {

/// Writes XML straight to a device, byte for byte as XmlDocument::save would write the same
/// tree (UTF-8, no declaration, no indentation, libxml2's escaping), without building it.
/// Characters XML cannot carry are left out, as the tree builder does.
class XmlTextWriter
{
public:
    explicit XmlTextWriter(QIODevice &device);

    void startElement(const char *name);
    void attribute(const char *name, const QString &value);
    void text(const QString &value);
    void endElement();
    /// Ends the document (closing what is open) and writes out the buffer; false when the
    /// device refused some of it.
    bool finish();
    bool failed() const { return m_failed; }

private:
    void closeStartTag();
    void appendEscaped(const QString &value, bool inAttribute);
    void flushIfFull();

    QIODevice &m_device;
    QByteArray m_buffer;
    std::vector<const char *> m_open;
    bool m_startTagOpen = false;
    bool m_failed = false;
};

} // namespace documents
