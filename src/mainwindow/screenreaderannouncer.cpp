#include "screenreaderannouncer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

namespace mainwindow {

namespace {

/// A zero-size widget, never focused and never painted, that a screen reader still sees.
class Unseen : public QWidget
{
public:
    Unseen(QWidget *parent, const QString &name) : QWidget(parent)
    {
        setObjectName(name);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 0, 0);
    }
};

/// The notification that takes each text.
class AnnouncementNotification final : public Unseen
{
public:
    explicit AnnouncementNotification(QWidget *parent) : Unseen(parent, QStringLiteral("announcement")) { hide(); }
};

/// What holds the notification: a status bar to a screen reader, so that Orca reads the
/// notification's text alone, without the word "notification" before it.
class AnnouncementBar final : public Unseen
{
public:
    // Shown even when made after its window was: the notification appears only in a shown bar.
    explicit AnnouncementBar(QWidget *parent) : Unseen(parent, QStringLiteral("announcements")) { show(); }
};

/// Qt's widgets have no notification role of their own; this gives it to the notification and
/// the status-bar role to what holds it, and the AT-SPI bridge reports both.
QAccessibleInterface *notificationInterface(const QString &, QObject *object)
{
    if (auto *widget = dynamic_cast<AnnouncementNotification *>(object))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    if (auto *widget = dynamic_cast<AnnouncementBar *>(object))
        return new QAccessibleWidget(widget, QAccessible::StatusBar);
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
    m_notification = new AnnouncementNotification(new AnnouncementBar(&window));
}

ScreenReaderAnnouncer::~ScreenReaderAnnouncer() = default;

void ScreenReaderAnnouncer::announce(const QString &text)
{
    if (text.isEmpty() || !m_notification)
        return;
    if (m_pending.isEmpty() && !m_waitingForActive)
        QTimer::singleShot(0, m_notification, [this] { speakPending(); });
    m_pending.append(text);
}

void ScreenReaderAnnouncer::speakPending()
{
    // A screen reader reads a program only while it is active, and its window's first focus
    // would cut off an announcement made before (the summary of a diagram opened from the
    // command line): such texts wait until the program is active.
    if (QGuiApplication::applicationState() != Qt::ApplicationActive) {
        if (!m_waitingForActive) {
            m_waitingForActive = true;
            QObject::connect(qApp, &QGuiApplication::applicationStateChanged, m_notification,
                             [this](Qt::ApplicationState state) {
                                 if (state == Qt::ApplicationActive && m_waitingForActive) {
                                     m_waitingForActive = false;
                                     QTimer::singleShot(0, m_notification, [this] { speakPending(); });
                                 }
                             }, Qt::SingleShotConnection);
        }
        // Only the latest few, should the program stay in the background a long time.
        while (m_pending.size() > kMaxWaiting)
            m_pending.removeFirst();
        return;
    }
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
