#include "xmlmessages.h"

#include <cstdarg>
#include <cstdio>

namespace documents {

namespace {
thread_local XmlMessageCollector *currentCollector = nullptr;
}

XmlMessageCollector::XmlMessageCollector() : m_outer(currentCollector)
{
    currentCollector = this;
}

XmlMessageCollector::~XmlMessageCollector()
{
    currentCollector = m_outer;
}

QStringList XmlMessageCollector::messages() const
{
    QStringList all = m_messages;
    const QString rest = QString::fromUtf8(m_pending).trimmed();
    if (!rest.isEmpty() && !all.contains(rest))
        all.append(rest);
    return all;
}

void XmlMessageCollector::add(const QString &message)
{
    const QString trimmed = message.trimmed();
    // A runaway stylesheet can report the same failure thousands of times.
    if (!trimmed.isEmpty() && !m_messages.contains(trimmed) && m_messages.size() < 50)
        m_messages.append(trimmed);
}

void XmlMessageCollector::addFragment(const QByteArray &fragment)
{
    m_pending += fragment;
    qsizetype newline;
    while ((newline = m_pending.indexOf('\n')) >= 0) {
        add(QString::fromUtf8(m_pending.left(newline)));
        m_pending.remove(0, newline + 1);
    }
    if (m_pending.size() > 4096) {
        add(QString::fromUtf8(m_pending));
        m_pending.clear();
    }
}

void ReportXmlMessage(const QString &message)
{
    if (currentCollector)
        currentCollector->add(message);
}

void CollectXmlGenericMessage(void *, const char *format, ...)
{
    if (!currentCollector || !format)
        return;
    char buffer[2048];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    if (length > 0)
        currentCollector->addFragment(QByteArray(buffer, qMin(length, int(sizeof buffer) - 1)));
}

} // namespace documents
