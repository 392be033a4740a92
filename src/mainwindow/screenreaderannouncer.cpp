#include "screenreaderannouncer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>
#include <QWidget>

namespace mainwindow {

namespace {

/// The widget behind the notification: no size, no focus, nothing painted.
class AnnouncementNotification final : public QWidget
{
public:
    explicit AnnouncementNotification(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("announcement"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 0, 0);
        hide();
    }
};

/// Qt's widgets have no notification role of their own; this gives it to the one above, and
/// the AT-SPI bridge reports it as a notification.
QAccessibleInterface *notificationInterface(const QString &, QObject *object)
{
    if (auto *widget = dynamic_cast<AnnouncementNotification *>(object))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    return nullptr;
}

} // namespace

ScreenReaderAnnouncer::ScreenReaderAnnouncer(QWidget &window, std::unique_ptr<IAnnouncer> voice,
                                             std::function<bool()> speakAlso)
    : m_notification(nullptr), m_voice(std::move(voice)), m_speakAlso(std::move(speakAlso))
{
    static const bool installed = [] {
        QAccessible::installFactory(notificationInterface);
        return true;
    }();
    Q_UNUSED(installed);
    m_notification = new AnnouncementNotification(&window);
}

ScreenReaderAnnouncer::~ScreenReaderAnnouncer() = default;

void ScreenReaderAnnouncer::announce(const QString &text)
{
    if (text.isEmpty() || !m_notification)
        return;
    if (m_pending.isEmpty())
        QTimer::singleShot(0, m_notification, [this] { speakPending(); });
    m_pending.append(text);
}

void ScreenReaderAnnouncer::speakPending()
{
    const QString text = m_pending.join(u' ');
    m_pending.clear();
    if (text.isEmpty())
        return;
    // A screen reader speaks a notification when it turns visible, so it is hidden first: the
    // same text twice is spoken twice.
    m_notification->hide();
    m_notification->setAccessibleName(text);
    m_notification->show();
    if (m_voice && m_speakAlso && m_speakAlso())
        m_voice->announce(text);
}

} // namespace mainwindow
