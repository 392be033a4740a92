#include "frmtactileoverlay.h"

#include "keystringsender.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mainwindow {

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
    nameGridButtons();

    auto *commands = new QHBoxLayout;
    commands->addWidget(commandButton(QStringLiteral("cmdLock"), QStringLiteral("Lock/Unlock"), QStringLiteral("^{F12}S1^{F12}")));
    commands->addWidget(commandButton(QStringLiteral("cmdClearLocks"), QStringLiteral("Clear all locks"),
                                      QStringLiteral("^{F12}C1^{F12}")));
    commands->addWidget(commandButton(QStringLiteral("cmdShiftUp"), QStringLiteral("Shift up"), QStringLiteral("{F7}")));
    commands->addWidget(commandButton(QStringLiteral("cmdShiftDown"), QStringLiteral("Shift down"), QStringLiteral("{F8}")));

    m_lblTactile = new QLabel(QStringLiteral("Result"), this);
    m_lblTactile->setObjectName(QStringLiteral("lblTactile"));
    m_txtOutput = new QPlainTextEdit(this);
    m_txtOutput->setObjectName(QStringLiteral("txtOutput"));
    m_txtOutput->setReadOnly(true);
    m_txtOutput->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    m_txtOutput->setAccessibleName(QStringLiteral("Result"));
    m_lblTactile->setBuddy(m_txtOutput);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    connect(ok, &QPushButton::clicked, this, &QDialog::hide);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(commands);
    layout->addWidget(m_lblTactile);
    layout->addWidget(m_txtOutput);
    layout->addWidget(ok, 0, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QPushButton *frmTactileOverlay::commandButton(const QString &name, const QString &caption, const QString &keys)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, keys] { typeIntoMainWindow(keys); });
    return button;
}

void frmTactileOverlay::typeIntoMainWindow(const QString &keys)
{
    // The keys belong to the main window's current control, not to this window's buttons.
    if (QWidget *mainWindow = parentWidget()) {
        mainWindow->activateWindow();
        // Activation arrives through the event queue; the keys must find the window focused.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    m_sender.Send(keys);
}

void frmTactileOverlay::nameGridButtons()
{
    const QString pattern = m_text(QStringLiteral("Row %1, column %2"));
    for (int k = 0; k < 100; ++k)
        m_cmdGrid[size_t(k)]->setAccessibleName(pattern.arg(k / 10).arg(k % 10));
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
