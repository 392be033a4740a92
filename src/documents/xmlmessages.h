#pragma once

#include <QString>
#include <QStringList>

namespace documents {

/// Gathers the messages libxml2 and libxslt report while it lives (on this thread), so
/// that they reach the caller's error text instead of the console. Collectors nest.
class XmlMessageCollector
{
public:
    XmlMessageCollector();
    ~XmlMessageCollector();
    XmlMessageCollector(const XmlMessageCollector &) = delete;
    XmlMessageCollector &operator=(const XmlMessageCollector &) = delete;

    /// The messages so far, one per line, without duplicates.
    QStringList messages() const;

    void add(const QString &message);
    void addFragment(const QByteArray &fragment);

private:
    XmlMessageCollector *m_outer;
    QStringList m_messages;
    QByteArray m_pending;
};

/// Hands a message to the innermost collector; dropped when there is none.
void ReportXmlMessage(const QString &message);

/// libxml2/libxslt generic error function (printf style; messages may arrive in pieces).
void CollectXmlGenericMessage(void *context, const char *format, ...);

} // namespace documents
