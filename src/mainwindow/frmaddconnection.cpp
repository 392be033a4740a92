/*
 * Builds a reusable modal dialog that asks for a connection type, a target node and a direction.
 * It does not know which nodes a type allows: choosing a type empties the node list and emits
 * typeChosen, and the receiver answers with setCandidates(). The receiver must therefore be
 * connected before prepare(), which chooses the first type itself. Once the dialog is accepted,
 * the caller reads the type, row and direction back.
 */
#include "frmaddconnection.h"

#include "mainwindowcontrols.h"

#include "localisation/taggedcontrols.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace mainwindow {

namespace {

// Returns the control it was given, with its own type, so making and tagging fit in one
// expression.
template <typename Control>
Control *tagged(Control *control, const QString &name)
{
    localisation::tagControl(control, QStringLiteral("frmAddConnection"), name);
    return control;
}

} // namespace

frmAddConnection::frmAddConnection(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAddConnection"));
    setWindowTitle(QStringLiteral("Add connection"));
    setModal(true);
    if (parent)
        setWindowIcon(parent->windowIcon());

    m_lblType = tagged(new QLabel(QStringLiteral("Connection type"), this), QStringLiteral("lblType"));
    m_lstType = new QListWidget(this);
    m_lstType->setObjectName(QStringLiteral("lstType"));
    // The buddy takes the focus when the label's access key is pressed: Alt+T for "Connect &to"
    // leads to the node list.
    m_lblType->setBuddy(m_lstType);
    m_lblConnectTo = tagged(new QLabel(QStringLiteral("Connect &to"), this), QStringLiteral("lblConnectTo"));
    m_lstNodes = new QListWidget(this);
    m_lstNodes->setObjectName(QStringLiteral("lstNodes"));
    m_lblConnectTo->setBuddy(m_lstNodes);
    m_fraDirection = tagged(new QGroupBox(QStringLiteral("Direction"), this), QStringLiteral("fraDirection"));
    // The three buttons share the group box as parent, which makes them exclusive: checking one
    // unchecks the others.
    m_optNone = tagged(new QRadioButton(QStringLiteral("None"), m_fraDirection), QStringLiteral("optDirectionNone"));
    m_optTo = tagged(new QRadioButton(QStringLiteral("To"), m_fraDirection), QStringLiteral("optDirectionTo"));
    m_optFrom = tagged(new QRadioButton(QStringLiteral("From"), m_fraDirection), QStringLiteral("optDirectionFrom"));
    m_optNone->setChecked(true);
    auto *directions = new QHBoxLayout(m_fraDirection);
    directions->addWidget(m_optNone);
    directions->addWidget(m_optTo);
    directions->addWidget(m_optFrom);
    m_cmdOK = tagged(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdAddConnectionOK"));
    m_cmdOK->setDefault(true);
    m_cmdOK->setEnabled(false);
    m_cmdCancel =
        tagged(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("cmdAddConnectionCancel"));
    // Keeps OK as the default button even while Cancel has the focus.
    m_cmdCancel->setAutoDefault(false);

    connect(m_lstType, &QListWidget::currentRowChanged, this, [this] {
        const QString type = connectionType();
        // Emptied before the signal, so nodes listed for the previous type cannot remain if nobody
        // answers. The slot runs within the emit, so updateOK() afterwards sees the new list.
        m_lstNodes->clear();
        if (!type.isEmpty())
            emit typeChosen(type);
        updateOK();
    });
    connect(m_lstNodes, &QListWidget::currentRowChanged, this, &frmAddConnection::updateOK);
    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *lists = new QHBoxLayout;
    for (const auto &[label, list] : {std::pair{m_lblType, m_lstType}, std::pair{m_lblConnectTo, m_lstNodes}}) {
        auto *column = new QVBoxLayout;
        column->addWidget(label);
        column->addWidget(list);
        lists->addLayout(column);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addWidget(m_fraDirection);
    layout->addLayout(buttons);
    // Holds the dialog at the size its contents ask for, so longer translated captions resize it
    // and the user cannot.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(m_lstType, m_lstNodes);
    setTabOrder(m_lstNodes, m_optNone);
    setTabOrder(m_optNone, m_cmdOK);
    setTabOrder(m_cmdOK, m_cmdCancel);
    nameBoxesFromLabels();
}

// Copies the label texts without their access key marks to the lists, for screen readers. Call it
// again whenever the captions change.
void frmAddConnection::nameBoxesFromLabels()
{
    m_lstType->setAccessibleName(localisation::withoutAccessKey(m_lblType->text()));
    m_lstNodes->setAccessibleName(localisation::withoutAccessKey(m_lblConnectTo->text()));
}

void frmAddConnection::prepare(const QStringList &connectionTypes)
{
    m_lstNodes->clear();
    {
        // Keeps clearing and refilling from emitting typeChosen halfway. The block ends before the
        // first row is chosen, because that signal is wanted.
        const QSignalBlocker quiet(m_lstType);
        m_lstType->clear();
        m_lstType->addItems(connectionTypes);
    }
    // The dialog is reused, so the direction from the last time has to be reset.
    m_optNone->setChecked(true);
    // With no types to list, choosing row 0 below has no effect and no signal follows, so OK stays
    // disabled.
    m_cmdOK->setEnabled(false);
    // The first type is chosen at once, so its nodes are there when the user tabs to them.
    m_lstType->setCurrentRow(0);
    m_lstType->setFocus(Qt::OtherFocusReason);
}

// The order of the entries matters: targetRow() is an index into it. Filling the list chooses no
// node, so OK waits for the user to pick one.
void frmAddConnection::setCandidates(const QStringList &entries)
{
    m_lstNodes->clear();
    m_lstNodes->addItems(entries);
    updateOK();
}

QString frmAddConnection::connectionType() const
{
    // The entry the keyboard is on is the one chosen, as a screen reader says it.
    const QListWidgetItem *entry = m_lstType->currentItem();
    return entry ? entry->text() : QString();
}

int frmAddConnection::targetRow() const
{
    return m_lstNodes->currentRow();
}

editing::ConnectionDirection frmAddConnection::direction() const
{
    if (m_optTo->isChecked())
        return editing::ConnectionDirection::To;
    if (m_optFrom->isChecked())
        return editing::ConnectionDirection::From;
    return editing::ConnectionDirection::None;
}

QRadioButton *frmAddConnection::directionButton(editing::ConnectionDirection direction) const
{
    // There is no default case, so a compiler can warn when an enumerator is not handled; such a
    // value would get the None button.
    switch (direction) {
    case editing::ConnectionDirection::To:
        return m_optTo;
    case editing::ConnectionDirection::From:
        return m_optFrom;
    case editing::ConnectionDirection::None:
        break;
    }
    return m_optNone;
}

void frmAddConnection::updateOK()
{
    m_cmdOK->setEnabled(!connectionType().isEmpty() && targetRow() >= 0);
}

} // namespace mainwindow
