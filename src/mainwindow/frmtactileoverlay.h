#pragma once

#include "devices/itactilegrid.h"

#include <QDialog>
#include <QList>
#include <QPair>

#include <array>
#include <functional>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace mainwindow {

class KeyStringSender;

/// The on-screen tactile tablet: 100 grid buttons (the diagonal marked "O") and command buttons
/// that type the tablet's key strings into the main window, and the Result box the main window
/// writes the answers into. Modeless; OK and Escape hide it.
class frmTactileOverlay : public QDialog, public devices::ITactileOutput
{
    Q_OBJECT
public:
    /// `text` gives a message in the current language ("Row %1, column %2").
    frmTactileOverlay(const KeyStringSender &sender, std::function<QString(const QString &)> text,
                      QWidget *parent = nullptr);

    /// Puts the answer into the Result box; when the window is shown the box takes the focus,
    /// so that a screen reader reads it.
    void showOutput(const QString &text) override;
    /// Names the grid buttons by row and column, and the Result box, and describes the buttons
    /// that share a caption, in the current language.
    void nameControls();

    QPushButton *gridButton(int k) const { return m_cmdGrid[size_t(k)]; }
    QPlainTextEdit *output() const { return m_txtOutput; }
    QCheckBox *setBookmarkBox() const { return m_chkSetBookmark; }

private:
    void typeIntoMainWindow(const QString &keys);
    QPushButton *commandButton(const QString &name, const QString &caption, const QString &keys,
                               const QString &label = {});
    QHBoxLayout *makeBookmarkButtons();

    const KeyStringSender &m_sender;
    std::function<QString(const QString &)> m_text;
    std::array<QPushButton *, 100> m_cmdGrid{};
    QList<QPair<QPushButton *, QString>> m_described;
    QCheckBox *m_chkSetBookmark = nullptr;
    QLabel *m_lblTactile;
    QPlainTextEdit *m_txtOutput;
};

} // namespace mainwindow
