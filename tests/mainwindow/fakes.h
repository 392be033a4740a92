/*
 * Each struct implements one interface: calls append their arguments to public lists or raise
 * counters, and queries return public fields that a test fills in beforehand. The spatial sound
 * differs, since it also passes every recorded call on to the real cue, which plays into a
 * recording output. Records pile up until a test clears them, except the tactile codes and the
 * dialog arguments, which start afresh on a clear or a new dialog.
 */
#pragma once

// Recording stand-ins for the devices and the later-built parts the main window calls.

#include "mainwindow/iannouncer.h"
#include "mainwindow/ihistory.h"
#include "mainwindow/iuserprompts.h"

#include "devices/ijoystick.h"
#include "devices/isoundplayer.h"
#include "devices/modspatialsound.h"
#include "devices/itactilegrid.h"
#include "devices/ivoice.h"

#include "../devices/recordingspatialoutput.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <algorithm>

struct RecordingSound final : devices::ISoundPlayer {
    int errors = 0;
    void playError() override { ++errors; }
};

/// The cue's real rules, counting the calls the window makes and recording what was played.
struct RecordingSpatialSound final : devices::modSpatialSound {
    // The base takes ownership of the output. Its concrete type is fixed here, which is what makes
    // the unchecked cast in output() valid.
    RecordingSpatialSound() : modSpatialSound(std::make_unique<RecordingSpatialOutput>()) {}
    // The base name must be spelled out: this method hides the base's output(), so a plain call
    // would recurse without end.
    RecordingSpatialOutput &output() { return static_cast<RecordingSpatialOutput &>(*modSpatialSound::output()); }
    int silenced = 0;
    int started = 0;
    int shutDown = 0;
    void StartSpatialSound() override { ++started; modSpatialSound::StartSpatialSound(); }
    void ShutdownSpatialSound() override { ++shutDown; modSpatialSound::ShutdownSpatialSound(); }
    void SilenceSpatialSound() override { ++silenced; modSpatialSound::SilenceSpatialSound(); }
    /// The directions the cue was asked to sound from.
    QList<int> directions;
    void PlayDirectionSound(int direction) override
    {
        // Noted before the base applies its rules, so this list holds what was requested, while
        // output() holds what came of it.
        directions.append(direction);
        modSpatialSound::PlayDirectionSound(direction);
    }
};

/// Records what it is asked to say into a list its maker keeps.
struct RecordingVoice final : devices::IVoice {
    // Only a reference is kept: the list must outlive the voice, and it can still be read after
    // the voice is destroyed.
    explicit RecordingVoice(QStringList &said) : spoken(said) {}
    QStringList &spoken;
    void Speak(const QString &text) override { spoken.append(text); }
    // The marker shares the list with the spoken texts to keep their order: speak A, stop, speak B
    // leaves A, <pause>, B.
    void StopSpeaking() override { spoken.append(QStringLiteral("<pause>")); }
};

struct RecordingAnnouncer final : mainwindow::IAnnouncer {
    QStringList said;
    void announce(const QString &text) override { said.append(text); }
};

struct RecordingTactileGrid final : devices::ITactileGrid {
    // Codes since the last clear only: add 3, clear, add 5 leaves {5} with cleared at 1. Executing
    // keeps them, so a test can read them afterwards.
    QList<int> added;
    QStringList axisNodes;
    int cleared = 0;
    int executed = 0;
    bool executeResult = false;
    bool shiftResult = false;
    QList<int> shifts;
    QString answer;
    // A null node is noted as an empty string, so the call still shows up in the list.
    void GenerateAxis(const model::CNode *node) override { axisNodes.append(node ? node->id() : QString()); }
    bool ShiftAxis(int direction) override { shifts.append(direction); return shiftResult; }
    void BufferClear() override { ++cleared; added.clear(); }
    void BufferAdd(int code) override { added.append(code); }
    bool BufferExecute(const model::ItemIndex &) override { ++executed; return executeResult; }
    QString information() const override { return answer; }
};

struct RecordingTactileOutput final : devices::ITactileOutput {
    QStringList shown;
    void showOutput(const QString &text) override { shown.append(text); }
};

/// Hands the readings a test makes to the window's sink; `startError` makes the start fail.
struct RecordingJoystick final : devices::IJoystick {
    int started = 0;
    int released = 0;
    QString startError;
    Sink sink;
    void setSink(Sink s) override { sink = std::move(s); }
    // Failed attempts count too. One text decides both answers: while startError is non-empty,
    // start() returns false and error() returns that text.
    bool start() override { ++started; return startError.isEmpty(); }
    void release() override { ++released; }
    QString error() const override { return startError; }
};

/// A plain back list, enough to check that presenting records visits and Alt+arrows use it.
struct RecordingHistory final : mainwindow::IHistory {
    QStringList visits;
    // Fixed answers, not derived from visits: going back twice returns the same id twice, and
    // BackTarget() agrees with GoBack().
    QString back;
    QString forward;
    // Needs a non-null node, unlike GenerateAxis() above.
    void RecordVisit(const model::CNode *node) override { visits.append(node->id()); }
    QString GoBack(const model::CNode *) override { return back; }
    QString GoForward(const model::CNode *) override { return forward; }
    QString BackTarget() const override { return back; }
    QString ForwardTarget() const override { return forward; }
};

struct RecordingBookmarks final : mainwindow::IBookmarkCommands {
    // Positions are kept as passed, with no range check. Setting and going have separate lists, so
    // the order between the two kinds is not recorded.
    QList<int> set;
    QList<int> gone;
    void SetBookmark(int position) override { set.append(position); }
    void GoToBookmark(int position) override { gone.append(position); }
};

struct RecordingPrompts final : mainwindow::IUserPrompts {
    struct Message {
        QString kind;
        QString title;
        QString text;
    };
    // Warnings, information and questions share this list in the order raised; file dialogs are
    // not entered here.
    QList<Message> messages;
    QString fileToOpen;
    QStringList dialogs; // title, filter, suffix of the last open dialog
    void warning(const QString &title, const QString &text) override { messages.append({QStringLiteral("warning"), title, text}); }
    void information(const QString &title, const QString &text) override
    {
        messages.append({QStringLiteral("information"), title, text});
    }
    QString openFileName(const QString &title, const QString &filter, const QString &suffix) override
    {
        dialogs = {title, filter, suffix};
        return fileToOpen;
    }
    QString fileToSave;
    QStringList saveDialogs; // title, filter, suffix, proposed name of the last save dialog
    // One answer serves every question until a test changes it.
    bool answerYes = false;
    QString saveFileName(const QString &title, const QString &filter, const QString &suffix,
                         const QString &proposed) override
    {
        saveDialogs = {title, filter, suffix, proposed};
        return fileToSave;
    }
    bool question(const QString &title, const QString &text) override
    {
        messages.append({QStringLiteral("question"), title, text});
        return answerYes;
    }
};
