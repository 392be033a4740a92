#pragma once

#include "analysis/diagrammap.h"

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QListWidget;

namespace devices {
class ISpatialSound;
}

namespace views {

/// The map of a diagram ("Map of diagram"): the nodes a diagram node leads to on a 9 × 9
/// grid. The stick, or the arrow keys in the grid, point at a cell: its node's name is put
/// in the text box, selected, and the cue sounds from the cell's side. The first button, or
/// Enter in the grid, closes the map and goes to that node.
class frmMap : public QDialog
{
    Q_OBJECT
public:
    using GoToNode = std::function<void(const QString &id)>;
    /// A message in the current language ("%1, column %2, row %3"); the key itself when empty.
    using Translate = std::function<QString(const QString &key)>;
    frmMap(devices::ISpatialSound &sound, GoToNode goToNode, Translate text = {}, QWidget *parent = nullptr);

    /// Shows a freshly generated map; the cue is not restarted until the name pointed at changes.
    void SetMap(const analysis::DiagramMap &map);
    /// A joystick reading: stick position 0..65535 on each axis and the accepted button (−1 for none).
    void JoystickCallback(int joystickX, int joystickY, int joystickButton);

    QLineEdit *textBox() const { return m_txtMap; }
    /// The cells, nine to a line: cell (column, row) is entry row × 9 + column.
    QListWidget *grid() const { return m_grid; }
    /// The cell the keyboard cursor is on.
    analysis::MapCell currentCell() const;
    QPushButton *okButton() const { return m_cmdMapOK; }
    const analysis::DiagramMap &map() const { return m_map; }

    /// OK and Escape: the cue stops and the map is hidden.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pointAt(analysis::MapCell cell);
    void goToCell(analysis::MapCell cell);
    QString text(const QString &key) const { return m_text ? m_text(key) : key; }

    devices::ISpatialSound &m_sound;
    GoToNode m_goToNode;
    Translate m_text;
    analysis::DiagramMap m_map;
    QString m_lastMapText;
    QLabel *m_lblMap;
    QLineEdit *m_txtMap;
    QListWidget *m_grid;
    QPushButton *m_cmdMapOK;
};

} // namespace views
