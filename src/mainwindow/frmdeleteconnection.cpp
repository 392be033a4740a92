/*
 * Shows a modal list of connections with a tick box each and reports which rows were ticked. The
 * caller fills it with prepare(), runs it, and then reads tickedRows(), whose numbers are
 * positions in the list it passed in. The dialog deletes nothing itself.
 */
#include "frmdeleteconnection.h"

#include "localisation/taggedcontrols.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace mainwindow {

namespace {

template <typename Control>
Control *tagged(Control *control, const QString &name)
{
    localisation::tagControl(control, QStringLiteral("frmDeleteConnection"), name);
    return control;
}

} // namespace

frmDeleteConnection::frmDeleteConnection(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmDeleteConnection"));
    setWindowTitle(QStringLiteral("Delete connection"));
    setModal(true);
    if (parent)
        setWindowIcon(parent->windowIcon());

    m_lblConnectionToDelete =
        tagged(new QLabel(QStringLiteral("Connection to &delete"), this), QStringLiteral("lblConnectionToDelete"));
    m_lstDelete = new QListWidget(this);
    m_lstDelete->setObjectName(QStringLiteral("lstDelete"));
    // Lets the label's access key, Alt+D, move the focus to the list.
    m_lblConnectionToDelete->setBuddy(m_lstDelete);
    m_cmdOK = tagged(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);
    m_cmdCancel = tagged(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("cmdCancel"));
    m_cmdCancel->setAutoDefault(false);
    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lblConnectionToDelete);
    layout->addWidget(m_lstDelete);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_lstDelete->setMinimumWidth(320);
    setTabOrder(m_lstDelete, m_cmdOK);
    setTabOrder(m_cmdOK, m_cmdCancel);
    nameBoxesFromLabels();
}

// Has to run again after the label is translated, or screen readers keep announcing the old
// caption.
void frmDeleteConnection::nameBoxesFromLabels()
{
    m_lstDelete->setAccessibleName(localisation::withoutAccessKey(m_lblConnectionToDelete->text()));
}

void frmDeleteConnection::prepare(const QStringList &connections)
{
    m_lstDelete->clear();
    for (const QString &name : connections) {
        // Giving the list as parent appends the entry to it, so rows keep the order of the names.
        auto *entry = new QListWidgetItem(name, m_lstDelete);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        // An item shows a tick box only once it has a check state, so this is needed even for
        // unticked ones.
        entry->setCheckState(Qt::Unchecked);
    }
    if (m_lstDelete->count() > 0)
        m_lstDelete->setCurrentRow(0);
    m_lstDelete->setFocus(Qt::OtherFocusReason);
}

// Goes by the ticks, not by the highlighted row: moving through the list selects nothing for
// deletion. Rows come in ascending order, so ticks on the first and third entries give 0 and 2.
QList<int> frmDeleteConnection::tickedRows() const
{
    QList<int> rows;
    for (int row = 0; row < m_lstDelete->count(); ++row) {
        if (m_lstDelete->item(row)->checkState() == Qt::Checked)
            rows.append(row);
    }
    return rows;
}

} // namespace mainwindow
