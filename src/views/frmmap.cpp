/*
 * Shows a diagram map as a grid of named cells and lets the user pick a node from it. Keyboard
 * moves change the list's current row, whose signal leads to pointAt; joystick readings call
 * pointAt directly. That method fills the text box and plays the positional cue, using
 * m_lastMapText to avoid restarting it for the same name. Choosing a cell goes through goToCell,
 * which hides the dialog, stops the cue and hands the node's id to the callback. SetMap has to
 * supply a map before the cells hold anything.
 */
#include "frmmap.h"

#include "devices/ispatialsound.h"
#include "localisation/taggedcontrols.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace views {

namespace {

constexpr int kCentre = analysis::DiagramMap::Size / 2;
constexpr int kCellWidth = 90;
constexpr int kCellHeight = 24;

// Row by row, the order in which the list lays out its entries: with nine to a line, column 2 of
// row 3 is entry 3 × 9 + 2 = 29.
int indexOfCell(analysis::MapCell cell)
{
    return cell.row * analysis::DiagramMap::Size + cell.column;
}

// The inverse of indexOfCell: 29 gives column 29 % 9 = 2 and row 29 / 9 = 3. The index must not be
// negative, so callers deal with the list's "no current row", -1, first.
analysis::MapCell cellOfIndex(int index)
{
    return {index % analysis::DiagramMap::Size, index / analysis::DiagramMap::Size};
}

} // namespace

frmMap::frmMap(devices::ISpatialSound &sound, GoToNode goToNode, Translate text, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_sound(sound), m_goToNode(std::move(goToNode)), m_text(std::move(text))
{
    setObjectName(QStringLiteral("frmMap"));
    setWindowTitle(QStringLiteral("Map of diagram"));
    setModal(true);
    if (parent)
        setWindowIcon(parent->windowIcon());

    m_lblMap = new QLabel(QStringLiteral("&Map of diagram"), this);
    // The label carries the translated caption; the other controls have no text of their own.
    localisation::tagControl(m_lblMap, QStringLiteral("frmMap"), QStringLiteral("lblMap"));
    m_txtMap = new QLineEdit(this);
    m_txtMap->setObjectName(QStringLiteral("txtMap"));
    m_txtMap->setReadOnly(true);
    m_lblMap->setBuddy(m_txtMap);
    m_txtMap->setAccessibleName(QStringLiteral("Map of diagram"));

    // The grid itself, for the keyboard: arrows move the cell pointed at, Enter goes there.
    // A list laid out nine to a line: a screen reader reads the one cell arrived at (it reads a
    // table's whole row at each move up or down), and each cell's name says where it is.
    const int size = analysis::DiagramMap::Size;
    m_grid = new QListWidget(this);
    m_grid->setObjectName(QStringLiteral("grdMap"));
    // The parameter `text` hides the method of that name here and has already been moved from,
    // hence the explicit this->.
    m_grid->setAccessibleName(this->text(QStringLiteral("Map grid")));
    m_grid->setFlow(QListView::LeftToRight);
    m_grid->setWrapping(true);
    m_grid->setResizeMode(QListView::Fixed);
    m_grid->setMovement(QListView::Static);
    m_grid->setUniformItemSizes(true);
    m_grid->setGridSize(QSize(kCellWidth, kCellHeight));
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setStyleSheet(QStringLiteral("QListWidget::item { border: 1px solid palette(mid); }"
                                         "QListWidget::item:selected { background: palette(highlight);"
                                         " color: palette(highlighted-text); }"));
    // SetMap fetches entries by index and uses them without a check, so every cell needs its entry
    // from the start, even while empty.
    for (int cell = 0; cell < size * size; ++cell) {
        auto *item = new QListWidgetItem(m_grid);
        item->setSizeHint(QSize(kCellWidth, kCellHeight));
    }
    // The list wraps wherever its width runs out, so the width is what makes lines of nine: 9 × 90
    // = 810 pixels plus the frame and 2 spare, too little for a tenth cell. Changing it would
    // break the match between index and cell.
    const int frame = 2 * m_grid->frameWidth();
    m_grid->setFixedSize(size * kCellWidth + frame + 2, size * kCellHeight + frame + 2);
    m_grid->installEventFilter(this);
    // Carries every change of the current cell to the text box and the cue. An index of -1 means
    // no current row and has no cell.
    connect(m_grid, &QListWidget::currentRowChanged, this, [this](int index) {
        if (index >= 0)
            pointAt(cellOfIndex(index));
    });

    m_cmdMapOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdMapOK->setObjectName(QStringLiteral("cmdMapOK"));
    // Keeps Enter from pressing OK while the focus is in another control; in the grid, Enter goes
    // to the node.
    m_cmdMapOK->setAutoDefault(false);
    // Goes through reject(), as Escape does, so the cue is stopped in both cases.
    connect(m_cmdMapOK, &QPushButton::clicked, this, &frmMap::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lblMap);
    layout->addWidget(m_txtMap);
    layout->addWidget(m_grid);
    layout->addWidget(m_cmdMapOK, 0, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Keeps its own copy of the map and rewrites all cells, then starts the keyboard at the centre.
// m_lastMapText is left alone, so the cue stays quiet if the same name is pointed at again.
void frmMap::SetMap(const analysis::DiagramMap &map)
{
    m_map = map;
    const int size = analysis::DiagramMap::Size;
    // A screen reader hears where the cell is as well as what it holds; the language may have
    // changed since the last map.
    const QString cellName = text(QStringLiteral("%1, column %2, row %3"));
    const QString emptyCellName = text(QStringLiteral("Column %1, row %2"));
    m_grid->setAccessibleName(text(QStringLiteral("Map grid")));
    for (int column = 0; column < size; ++column)
        for (int row = 0; row < size; ++row) {
            QListWidgetItem *item = m_grid->item(indexOfCell({column, row}));
            const QString &name = m_map.nameAt(column, row);
            item->setText(name);
            const QString columnText = QString::number(column + 1);
            const QString rowText = QString::number(row + 1);
            // A single arg() call with all values replaces the markers at once, so a "%2" inside a
            // node's name is not taken for a marker. A node "A" at column 4, row 0 reads "A,
            // column 5, row 1" in the untranslated form, counting from 1.
            item->setData(Qt::AccessibleTextRole, name.isEmpty() ? emptyCellName.arg(columnText, rowText)
                                                                 : cellName.arg(name, columnText, rowText));
        }
    // Moving to the centre would otherwise run pointAt, sounding the cue and changing the text box
    // before the user has pointed at anything.
    const QSignalBlocker quiet(m_grid);
    m_grid->setCurrentRow(indexOfCell({kCentre, kCentre}));
    m_grid->setFocus();
}

// Does not move the list's current row, so the arrow keys carry on from the keyboard's own cell.
// Button 0 chooses the cell just pointed at; -1 and the other buttons only point.
void frmMap::JoystickCallback(int joystickX, int joystickY, int joystickButton)
{
    const analysis::MapCell cell = analysis::MapCellOfStick(joystickX, joystickY);
    pointAt(cell);
    if (joystickButton == 0)
        goToCell(cell);
}

// Safe to repeat for the same cell: the text is set again, but the cue starts only when the name
// differs from the last one.
void frmMap::pointAt(analysis::MapCell cell)
{
    const QString &name = m_map.nameAt(cell.column, cell.row);
    m_txtMap->setText(name);
    m_txtMap->setSelection(0, int(name.size()));
    // Forgetting the name on an empty cell lets the cue sound again when the user returns to the
    // node just left.
    if (name.isEmpty()) {
        m_sound.SilenceSpatialSound();
        m_lastMapText.clear();
    } else if (name != m_lastMapText) {
        const analysis::MapSoundPosition position = analysis::SoundPositionOfCell(cell);
        m_sound.SilenceSpatialSound();
        m_sound.PlayPositionSound(position.x, position.z);
        m_lastMapText = name;
    }
}

// An empty cell does nothing and leaves the map open.
void frmMap::goToCell(analysis::MapCell cell)
{
    if (m_map.nameAt(cell.column, cell.row).isEmpty())
        return;
    // Copied before the callback runs, so the id stays valid even if the callback leads to a new
    // SetMap.
    const QString id = m_map.idAt(cell.column, cell.row);
    // hide() does not pass through reject(), so the cue has to be stopped separately here. The map
    // is out of the way before the callback acts.
    hide();
    m_sound.SilenceSpatialSound();
    if (m_goToNode)
        m_goToNode(id);
}

void frmMap::reject()
{
    m_sound.SilenceSpatialSound();
    QDialog::reject();
}

// With no current row (-1) this answers the top left cell.
analysis::MapCell frmMap::currentCell() const
{
    return cellOfIndex(std::max(0, m_grid->currentRow()));
}

// Sees the grid's keys before the list does; returning true keeps the list from also acting on
// them.
bool frmMap::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_grid || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    // The arrows move on the map and stop at its edges; they never wrap to the next line.
    analysis::MapCell cell = currentCell();
    const int last = analysis::DiagramMap::Size - 1;
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        goToCell(cell);
        return true;
    case Qt::Key_Left: cell.column = std::max(0, cell.column - 1); break;
    // On the last column, 8, this gives min(8, 9) = 8, whereas the list's own move would go from
    // entry 8 to entry 9, the start of the next row.
    case Qt::Key_Right: cell.column = std::min(last, cell.column + 1); break;
    case Qt::Key_Up: cell.row = std::max(0, cell.row - 1); break;
    case Qt::Key_Down: cell.row = std::min(last, cell.row + 1); break;
    // Swallowed, since the list would make its own jumps with these keys.
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
    // Reaches pointAt through currentRowChanged. At an edge the row stays the same, no signal is
    // sent and nothing sounds.
    m_grid->setCurrentRow(indexOfCell(cell));
    return true;
}

} // namespace views
