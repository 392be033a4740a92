#include "frmtactileoverlay.h"

#include "accesskeys.h"
#include "keystringsender.h"

#include "localisation/taggedcontrols.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace mainwindow {

namespace {

// The language tables know a control by its window's name and its own.
void tagControl(QWidget *control, const QString &name)
{
    localisation::tagControl(control, QStringLiteral("frmTactileOverlay"), name);
}

} // namespace

frmTactileOverlay::frmTactileOverlay(const KeyStringSender &sender, std::function<QString(const QString &)> text,
                                     QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_sender(sender), m_text(std::move(text))
{
    setObjectName(QStringLiteral("frmTactileOverlay"));
    setWindowTitle(QStringLiteral("Tactile Tablet"));
    setModal(false);

    auto *grid = new QGridLayout;
    grid->setSpacing(2);
    for (int k = 0; k < 100; ++k) {
        const int row = k / 10;
        const int column = k % 10;
        auto *button = new QPushButton(row == column ? QStringLiteral("O") : QString(), this);
        button->setObjectName(QStringLiteral("cmdGrid%1").arg(k));
        button->setFixedSize(28, 28);
        button->setAutoDefault(false);
        // Column digit, then row digit, between the two presses of Ctrl+F12.
        const QString keys = QStringLiteral("^{F12}%1%2^{F12}").arg(column).arg(row);
        connect(button, &QPushButton::clicked, this, [this, keys] { typeIntoMainWindow(keys); });
        grid->addWidget(button, row, column);
        m_cmdGrid[size_t(k)] = button;
    }

    // The command buttons type the main window's own keys, in rows of related commands.
    struct Command {
        const char *name;
        const char *caption;
        const char *keys;
        // Told after the caption where two buttons share it.
        const char *description = nullptr;
        // The main window's label whose access key, in the language shown, the button presses.
        const char *label = nullptr;
    };
    static constexpr Command kRows[][6] = {
        {{"cmdLock", "Lock/Unlock", "^{F12}S1^{F12}"},
         {"cmdClearLocks", "Clear all locks", "^{F12}C1^{F12}"},
         {"cmdShiftUp", "Shift up", "{F7}"},
         {"cmdShiftDown", "Shift down", "{F8}"}},
        {{"cmdHome", "Home", "^{HOME}"},
         {"cmdTab", "Tab", "{TAB}"},
         {"cmdUp", "Up", "{LEFT}", "To the parent node"},
         {"cmdDown", "Down", "{RIGHT}", "To the first child"},
         {"cmdBack", "Back", "%{LEFT}"},
         {"cmdForward", "Forward", "%{RIGHT}"}},
        {{"cmdCurrent", "Current", "%n", nullptr, "lblNodeList"},
         {"cmdNodeInfo", "Node Info", "%i", nullptr, "lblNodeInfo"},
         {"cmdConnections", "Connections", "%c", nullptr, "lblConnections"},
         {"cmdConnectionInfo", "Connection info", "%t", nullptr, "lblConnectionInfo"},
         {"cmdAnnotation", "Annotation", "%a", nullptr, "lblAnnotation"}},
        {{"cmdCursorUp", "Up", "{UP}", "Arrow key up"},
         {"cmdCursorDown", "Down", "{DOWN}", "Arrow key down"},
         {"cmdCursorLeft", "Left", "{LEFT}"},
         {"cmdCursorRight", "Right", "{RIGHT}"},
         {"cmdGo", "Go", " "},
         {"cmdReturn", "Return", "{ENTER}"}},
    };
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    for (const auto &row : kRows) {
        auto *commands = new QHBoxLayout;
        for (const Command &command : row) {
            if (!command.name)
                continue;
            QPushButton *button = commandButton(QLatin1String(command.name), QLatin1String(command.caption),
                                                QLatin1String(command.keys), QLatin1String(command.label));
            if (command.description)
                m_described.append({button, QLatin1String(command.description)});
            commands->addWidget(button);
        }
        commands->addStretch();
        layout->addLayout(commands);
    }
    layout->addLayout(makeBookmarkButtons());

    m_lblTactile = new QLabel(QStringLiteral("Result"), this);
    tagControl(m_lblTactile, QStringLiteral("lblTactile"));
    m_txtOutput = new QPlainTextEdit(this);
    m_txtOutput->setObjectName(QStringLiteral("txtOutput"));
    m_txtOutput->setReadOnly(true);
    m_txtOutput->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    m_txtOutput->setAccessibleName(QStringLiteral("Result"));
    m_lblTactile->setBuddy(m_txtOutput);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    tagControl(ok, QStringLiteral("cmdOK"));
    connect(ok, &QPushButton::clicked, this, &QDialog::hide);

    layout->addWidget(m_lblTactile);
    layout->addWidget(m_txtOutput);
    layout->addWidget(ok, 0, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    nameControls();
}

QPushButton *frmTactileOverlay::commandButton(const QString &name, const QString &caption, const QString &keys,
                                              const QString &label)
{
    auto *button = new QPushButton(caption, this);
    tagControl(button, name);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, keys, label] {
        const QWidget *mainWindow = parentWidget();
        typeIntoMainWindow(label.isEmpty() || !mainWindow ? keys : AccessKeysIn(*mainWindow, label, keys));
    });
    return button;
}

QHBoxLayout *frmTactileOverlay::makeBookmarkButtons()
{
    // The four buttons stand for the bookmarks of the digits 0, 1, 3 and 4. With "Set bookmark"
    // ticked a button sets its bookmark (Ctrl+Shift+digit) and unticks the box; otherwise it
    // goes to it (Ctrl+digit).
    auto *row = new QHBoxLayout;
    m_chkSetBookmark = new QCheckBox(QStringLiteral("Set bookmark"), this);
    tagControl(m_chkSetBookmark, QStringLiteral("chkSetBookmark"));
    constexpr int kDigits[] = {0, 1, 3, 4};
    for (int i = 0; i < 4; ++i) {
        const int digit = kDigits[i];
        auto *button = new QPushButton(QStringLiteral("Bookmark %1").arg(i + 1), this);
        tagControl(button, QStringLiteral("cmdBookmark%1").arg(digit));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, digit] {
            const bool set = m_chkSetBookmark->isChecked();
            if (set)
                m_chkSetBookmark->setChecked(false);
            typeIntoMainWindow((set ? QStringLiteral("^+") : QStringLiteral("^")) + QString::number(digit));
        });
        row->addWidget(button);
    }
    row->addWidget(m_chkSetBookmark);
    row->addStretch();
    return row;
}

void frmTactileOverlay::typeIntoMainWindow(const QString &keys)
{
    // The keys belong to the main window's current control, not to this window's buttons.
    if (QWidget *mainWindow = parentWidget()) {
        mainWindow->activateWindow();
        // Activation is a round trip to the window system; the keys must find the main window
        // active, or they would reach this window's button. A second at most.
        QDeadlineTimer deadline(1000);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        while (!mainWindow->isActiveWindow() && !deadline.hasExpired()) {
            QThread::msleep(2);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
    m_sender.Send(keys);
}

void frmTactileOverlay::nameControls()
{
    for (const auto &[button, description] : std::as_const(m_described))
        button->setAccessibleDescription(m_text(description));
    const QString pattern = m_text(QStringLiteral("Row %1, column %2"));
    for (int k = 0; k < 100; ++k)
        m_cmdGrid[size_t(k)]->setAccessibleName(pattern.arg(k / 10).arg(k % 10));
    // A plain text box takes no name from its label: it gets the label's, in the same language.
    m_txtOutput->setAccessibleName(QString(m_lblTactile->text()).remove(QLatin1Char('&')));
}

void frmTactileOverlay::showOutput(const QString &text)
{
    m_txtOutput->setPlainText(text);
    if (isVisible()) {
        activateWindow();
        m_txtOutput->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace mainwindow
