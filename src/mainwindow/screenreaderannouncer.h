#pragma once

#include "iannouncer.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace mainwindow {

/// Makes the screen reader speak a text that belongs to no focused control. An invisible
/// notification in the window takes the text as its name and is shown anew; a screen reader
/// reads a notification that appears. It sits in an invisible status bar, so Orca says the
/// text alone, as it reads a status bar's notices, not "notification" first. The program's
/// own voice says the text too while `speakAlso` answers yes: self-voicing, or no screen reader.
/// Texts announced during one turn of the event loop (a command that says two things) are
/// spoken together, in order, when control returns to the loop, so none cuts another off;
/// texts announced while the program is not active wait until it is.
class ScreenReaderAnnouncer final : public IAnnouncer
{
public:
    ScreenReaderAnnouncer(QWidget &window, std::unique_ptr<IAnnouncer> voice, std::function<bool()> speakAlso);
    ~ScreenReaderAnnouncer() override;

    void announce(const QString &text) override;

    /// The notification a screen reader sees; in a status bar that is a child of the window,
    /// which deletes both.
    QWidget *notification() const { return m_notification; }

private:
    void speakPending();

    QPointer<QWidget> m_notification;
    static constexpr int kMaxWaiting = 3;
    QStringList m_pending;
    bool m_waitingForActive = false;
    std::unique_ptr<IAnnouncer> m_voice;
    std::function<bool()> m_speakAlso;
};

} // namespace mainwindow
