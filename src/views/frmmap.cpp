#include "frmmap.h"

#include "devices/ispatialsound.h"

#include <QAccessible>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace views {

namespace {

// The label carries the translated caption; the other controls have no text of their own.
void tagControl(QWidget *control, const QString &name)
{
    control->setObjectName(name);
    control->setProperty("tag", QStringLiteral("frmMap.") + name);
}

constexpr int kCentre = analysis::DiagramMap::Size / 2;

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
    tagControl(m_lblMap, QStringLiteral("lblMap"));
    m_txtMap = new QLineEdit(this);
    m_txtMap->setObjectName(QStringLiteral("txtMap"));
    m_txtMap->setReadOnly(true);
    m_lblMap->setBuddy(m_txtMap);
    m_txtMap->setAccessibleName(QStringLiteral("Map of diagram"));

    // The grid itself, for the keyboard: arrows move the cell pointed at, Enter goes there.
    const int size = analysis::DiagramMap::Size;
    m_grid = new QTableWidget(size, size, this);
    m_grid->setObjectName(QStringLiteral("grdMap"));
    m_grid->setAccessibleName(this->text(QStringLiteral("Map grid")));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setTabKeyNavigation(false);
    m_grid->horizontalHeader()->setDefaultSectionSize(90);
    m_grid->verticalHeader()->setDefaultSectionSize(24);
    for (int column = 0; column < size; ++column)
        for (int row = 0; row < size; ++row)
            m_grid->setItem(row, column, new QTableWidgetItem);
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { if (row >= 0 && column >= 0) pointAt({column, row}); });

    m_cmdMapOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdMapOK->setObjectName(QStringLiteral("cmdMapOK"));
    m_cmdMapOK->setAutoDefault(false);
    connect(m_cmdMapOK, &QPushButton::clicked, this, &frmMap::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lblMap);
    layout->addWidget(m_txtMap);
    layout->addWidget(m_grid);
    layout->addWidget(m_cmdMapOK, 0, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_grid->setMinimumSize(size * 90 + 40, size * 24 + 30);
}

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
            QTableWidgetItem *item = m_grid->item(row, column);
            const QString &name = m_map.nameAt(column, row);
            item->setText(name);
            const QString columnText = QString::number(column + 1);
            const QString rowText = QString::number(row + 1);
            item->setData(Qt::AccessibleTextRole, name.isEmpty() ? emptyCellName.arg(columnText, rowText)
                                                                 : cellName.arg(name, columnText, rowText));
        }
    const QSignalBlocker quiet(m_grid);
    m_grid->setCurrentCell(kCentre, kCentre);
    m_grid->setFocus();
}

void frmMap::JoystickCallback(int joystickX, int joystickY, int joystickButton)
{
    const analysis::MapCell cell = analysis::MapCellOfStick(joystickX, joystickY);
    pointAt(cell);
    if (joystickButton == 0)
        goToCell(cell);
}

void frmMap::pointAt(analysis::MapCell cell)
{
    const QString &name = m_map.nameAt(cell.column, cell.row);
    m_txtMap->setText(name);
    m_txtMap->setSelection(0, int(name.size()));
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

void frmMap::goToCell(analysis::MapCell cell)
{
    if (m_map.nameAt(cell.column, cell.row).isEmpty())
        return;
    const QString id = m_map.idAt(cell.column, cell.row);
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

void frmMap::announceCurrentCell()
{
    // Qt's table view names the wrong child in the focus event it sends when it gets the
    // focus (a header instead of the current cell), so a screen reader would read a column
    // number: the current cell is announced again once the focus has arrived.
    if (!m_grid->hasFocus() || !QAccessible::isActive())
        return;
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(m_grid);
    if (!table || !table->tableInterface())
        return;
    QAccessibleInterface *cell = table->tableInterface()->cellAt(m_grid->currentRow(), m_grid->currentColumn());
    if (!cell)
        return;
    QAccessibleEvent focus(m_grid, QAccessible::Focus);
    focus.setChild(table->indexOfChild(cell));
    QAccessible::updateAccessibility(&focus);
}

bool frmMap::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, this, &frmMap::announceCurrentCell);
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            goToCell({m_grid->currentColumn(), m_grid->currentRow()});
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace views
