/*
 * Turns each joystick reading into a neighbour's name in a text box, a direction cue, and typed
 * keys or a move to another node. JoystickCallback keeps a fixed order: showNeighbour fills the
 * box first, because soundCue and pressButton take a non-empty box to mean that there is a
 * neighbour in that direction. Buttons 1 to 8 and the hat work by sending key strings through
 * KeyStringSender.
 */
#include "joystickcontroller.h"

#include "accesskeys.h"
#include "keystringsender.h"
#include "mainwindowcontext.h"

#include "devices/ispatialsound.h"
#include "devices/joystickreading.h"

#include <QApplication>
#include <QLineEdit>

#include <iterator>

namespace mainwindow {

namespace {

// The direction that counts as none: it gets no cue and no move.
constexpr int kRest = 16;

} // namespace

JoystickController::JoystickController(MainWindowContext &context, const MainWindowControls &controls,
                                       const KeyStringSender &keys)
    : m_context(context), m_controls(controls), m_keys(keys)
{
}

QString JoystickController::ButtonKeys(int button) const
{
    // Each button presses the access key of its box, or of the Map view item, in the language
    // the window shows; the English captions' keys when a caption has none.
    struct Target {
        const char *control;
        const char *english;
    };
    static constexpr Target kTargets[] = {
        {nullptr, nullptr},
        {"lblNodeList", "%n"},
        {"lblNodeInfo", "%i"},
        {"lblConnectionInfo", "%t"},
        {"lblConnections", "%c"},
        {"mnuView/mnuViewMapview", "%vm"},
        {"lblJoystick", "%j"},
        {"lblJoystick", "%j"},
        {"lblAnnotation", "%a"},
    };
    // Entry 0 just keeps the button numbers equal to the indexes, as pressButton handles button 0
    // itself. Numbers below 1 or above 8 type nothing.
    if (button < 1 || button >= int(std::size(kTargets)))
        return {};
    const Target &target = kTargets[button];
    return AccessKeysIn(*m_controls.window, QLatin1String(target.control), QLatin1String(target.english));
}

QString JoystickController::HatKeys(int hat)
{
    switch (hat) {
    case 0: return QStringLiteral("{UP}");
    case 1: return QStringLiteral("{RIGHT}");
    case 2: return QStringLiteral("{DOWN}");
    case 3: return QStringLiteral("{LEFT}");
    default: return {};
    }
}

void JoystickController::JoystickCallback(const devices::JoystickReading &reading)
{
    // The helpers below use currentNode without a check of their own, so a reading without a
    // current node has to end here.
    if (!m_controls.lstNodes->isEnabled() || !m_context.state.currentNode)
        return;
    const int direction = reading.joystickDirection();
    showNeighbour(direction);
    soundCue(direction);
    pressButton(reading.joystickButton(), direction);
    // The button may have moved to another node or opened and closed the map.
    if (!m_context.state.currentNode)
        return;
    const QString arrow = HatKeys(reading.joystickHat());
    if (!arrow.isEmpty())
        m_keys.Send(arrow);
}

void JoystickController::showNeighbour(int direction)
{
    QString text = m_context.state.currentNode->neighbourName(direction);
    if (direction == kRest && text.size() > 1)
        text = m_context.GetText(QStringLiteral("Now in")) + QLatin1Char(' ') + text;
    QLineEdit *box = m_controls.txtJoystick;
    // An unchanged text is left alone, so that holding the stick in one direction does not select
    // the text anew with every reading.
    if (text == box->text())
        return;
    box->setText(text);
    box->setSelection(0, int(text.size()));
}

void JoystickController::soundCue(int direction)
{
    devices::ISpatialSound &sound = *m_context.services.spatialSound;
    // Silenced before the tests below, so that a cue also stops when the stick comes to rest or
    // the focus leaves the box.
    sound.SilenceSpatialSound();
    // The cue tells the direction only to someone reading the box.
    if (QApplication::focusWidget() != m_controls.txtJoystick)
        return;
    if (direction != kRest && !m_controls.txtJoystick->text().isEmpty())
        sound.PlayDirectionSound(direction);
}

void JoystickController::pressButton(int button, int direction)
{
    if (button == 0) {
        QWidget *focused = QApplication::focusWidget();
        if (focused && focused == m_controls.lstConnections) {
            // The connection list follows its selected connection on Space.
            m_keys.Send(QStringLiteral(" "));
        } else if (direction != kRest && !m_controls.txtJoystick->text().isEmpty()) {
            m_context.GoToNode(m_context.state.currentNode->neighbourID(direction));
        }
        return;
    }
    // Button 5 is the Map view entry in ButtonKeys; for a node that is not graphical the error
    // sound replaces the menu key.
    if (button == 5 && !m_context.state.currentNode->isGraphical()) {
        m_context.PlayErrorSound();
        return;
    }
    const QString keys = ButtonKeys(button);
    if (!keys.isEmpty())
        m_keys.Send(keys);
}

} // namespace mainwindow
