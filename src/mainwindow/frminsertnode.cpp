/*
 * Builds a modal dialog that asks for a name and a type, and enables OK only while both are given.
 * The type list holds a prompt in row 0 and the real types from row 1 on; the OK check and the
 * type getter both rest on that layout. Call prepare before each use: it fills the list and clears
 * the previous name. The getters read the controls directly, so their answers hold until the next
 * prepare.
 */
#include "frminsertnode.h"

#include "mainwindowcontrols.h"

#include "localisation/taggedcontrols.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace mainwindow {

namespace {

// Hands the control back with its own type, so it can be tagged while it is being stored.
template <typename Control>
Control *tagged(Control *control, const QString &name)
{
    localisation::tagControl(control, QStringLiteral("frmInsertNode"), name);
    return control;
}

} // namespace

frmInsertNode::frmInsertNode(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmInsertNode"));
    setWindowTitle(QStringLiteral("Insert node"));
    setModal(true);
    // The parent may be null, and then there is no icon to take over.
    if (parent)
        setWindowIcon(parent->windowIcon());

    m_lblNodename = tagged(new QLabel(QStringLiteral("Node &name"), this), QStringLiteral("lblNodename"));
    m_txtNodeName = new QLineEdit(this);
    m_txtNodeName->setObjectName(QStringLiteral("txtNodeName"));
    m_lblNodename->setBuddy(m_txtNodeName);
    m_lblNodetype = tagged(new QLabel(QStringLiteral("Node &type"), this), QStringLiteral("lblNodetype"));
    m_lstTypes = new QListWidget(this);
    m_lstTypes->setObjectName(QStringLiteral("lstTypes"));
    m_lblNodetype->setBuddy(m_lstTypes);
    m_cmdOK = tagged(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdInsertNodeOK"));
    m_cmdOK->setDefault(true);
    m_cmdOK->setEnabled(false);
    m_cmdCancel = tagged(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("cmdInsertNodeCancel"));
    m_cmdCancel->setAutoDefault(false);

    // Both signals lead to the same check, which ignores their arguments and reads both controls
    // again, so name and type can be given in either order.
    connect(m_txtNodeName, &QLineEdit::textChanged, this, &frmInsertNode::updateOK);
    connect(m_lstTypes, &QListWidget::currentRowChanged, this, &frmInsertNode::updateOK);
    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *fields = new QGridLayout;
    fields->addWidget(m_lblNodename, 0, 0);
    fields->addWidget(m_txtNodeName, 0, 1);
    fields->addWidget(m_lblNodetype, 1, 0, Qt::AlignTop);
    fields->addWidget(m_lstTypes, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_txtNodeName->setMinimumWidth(240);
    // The pairs form a chain, each starting where the one before ended: name, types, OK, Cancel.
    setTabOrder(m_txtNodeName, m_lstTypes);
    setTabOrder(m_lstTypes, m_cmdOK);
    setTabOrder(m_cmdOK, m_cmdCancel);
    nameBoxesFromLabels();
}

void frmInsertNode::nameBoxesFromLabels()
{
    m_txtNodeName->setAccessibleName(localisation::withoutAccessKey(m_lblNodename->text()));
    m_lstTypes->setAccessibleName(localisation::withoutAccessKey(m_lblNodetype->text()));
}

// With types "A" and "B" the rows are 0 prompt, 1 "A", 2 "B". An empty list of types leaves the
// prompt alone, and OK can't become enabled.
void frmInsertNode::prepare(const QString &prompt, const QStringList &types)
{
    m_lstTypes->clear();
    m_lstTypes->addItem(prompt);
    m_lstTypes->addItems(types);
    m_lstTypes->setCurrentRow(0);
    m_txtNodeName->clear();
    // Set outright, since clearing a box that is already empty emits no textChanged.
    m_cmdOK->setEnabled(false);
    m_txtNodeName->setFocus(Qt::OtherFocusReason);
}

// Returned as typed, surrounding spaces included.
QString frmInsertNode::nodeName() const
{
    return m_txtNodeName->text();
}

QString frmInsertNode::nodeType() const
{
    const int row = selectedRow(*m_lstTypes);
    // Row 2 of prompt, "A", "B" gives "B"; row 0 or a negative row gives an empty string without
    // touching an item.
    return row > 0 ? m_lstTypes->item(row)->text() : QString();
}

void frmInsertNode::updateOK()
{
    // A name of spaces alone counts as given, as the text is not trimmed.
    m_cmdOK->setEnabled(!m_txtNodeName->text().isEmpty() && selectedRow(*m_lstTypes) > 0);
}

} // namespace mainwindow
