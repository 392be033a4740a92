/*
 * Builds a modal search dialog and keeps its search text in step with the edit box. The stored
 * text is the master while the dialog is hidden: showing it copies that text into the box. From
 * then on each change in the box is written back and decides whether Find Next can be pressed. The
 * two check boxes are read on demand and keep no separate copy.
 */
#include "frmfind.h"

#include "localisation/taggedcontrols.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mainwindow {

namespace {

// Returns the control it was given, with its own type, so that making, tagging and storing fit in
// one expression.
template <typename Control>
Control *tagged(Control *control, const QString &name)
{
    localisation::tagControl(control, QStringLiteral("frmFind"), name);
    return control;
}

} // namespace

frmFind::frmFind(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(QStringLiteral("Find"));
    setModal(true);

    m_lblFind = tagged(new QLabel(QStringLiteral("Fi&nd what:"), this), QStringLiteral("lblFind"));
    m_txtSearch = new QLineEdit(this);
    m_txtSearch->setObjectName(QStringLiteral("txtSearch"));
    // As the label's buddy, the box takes the focus on the label's access key, Alt+N with this
    // caption.
    m_lblFind->setBuddy(m_txtSearch);
    m_txtSearch->setAccessibleName(localisation::withoutAccessKey(m_lblFind->text()));

    m_fraConditions = tagged(new QGroupBox(QStringLiteral("Conditions"), this), QStringLiteral("fraConditions"));
    m_chkNodes = tagged(new QCheckBox(QStringLiteral("&Items"), m_fraConditions), QStringLiteral("chkNodes"));
    m_chkNodes->setChecked(true);
    m_chkAnnotation =
        tagged(new QCheckBox(QStringLiteral("&Annotation"), m_fraConditions), QStringLiteral("chkAnnotation"));
    auto *conditions = new QVBoxLayout(m_fraConditions);
    conditions->addWidget(m_chkNodes);
    conditions->addWidget(m_chkAnnotation);

    m_cmdFind = tagged(new QPushButton(QStringLiteral("&Find Next"), this), QStringLiteral("cmdFind"));
    m_cmdFind->setDefault(true);
    // The box starts empty, so this matches what searchTextChanged sets for an empty text.
    m_cmdFind->setEnabled(false);
    m_cmdFindCancel = tagged(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("cmdFindCancel"));
    // Keeps Cancel from taking the default role from Find Next when it gets the focus.
    m_cmdFindCancel->setAutoDefault(false);
    // Find Next closes the dialog with Accepted: the search runs once the dialog is hidden.
    connect(m_cmdFind, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cmdFindCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_txtSearch, &QLineEdit::textChanged, this, &frmFind::searchTextChanged);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(m_lblFind);
    searchRow->addWidget(m_txtSearch, 1);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_cmdFind);
    buttons->addWidget(m_cmdFindCancel);
    buttons->addStretch();
    auto *left = new QVBoxLayout;
    left->addLayout(searchRow);
    left->addWidget(m_fraConditions);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_txtSearch->setMinimumWidth(220);
}

// Independent of searchesAnnotations: with both boxes clear, both return false, and Find Next
// stays enabled as long as there is text.
bool frmFind::searchesNames() const
{
    return m_chkNodes->isChecked();
}

bool frmFind::searchesAnnotations() const
{
    return m_chkAnnotation->isChecked();
}

void frmFind::showEvent(QShowEvent *event)
{
    // The dialog is modal, so being shown is its activation.
    // The label may have been translated since the last time.
    m_txtSearch->setAccessibleName(localisation::withoutAccessKey(m_lblFind->text()));
    // A copy, because setText can run searchTextChanged, which assigns m_findText while the text
    // is still in use here.
    const QString text = m_findText;
    m_txtSearch->setText(text);
    // setText emits textChanged only when the text differs; the direct call updates the button in
    // either case.
    searchTextChanged(text);
    m_txtSearch->setFocus(Qt::OtherFocusReason);
    // With the old text selected, typing replaces it.
    m_txtSearch->selectAll();
    QDialog::showEvent(event);
}

void frmFind::searchTextChanged(const QString &text)
{
    // Only the empty string disables the button; a single space counts as text.
    m_cmdFind->setEnabled(!text.isEmpty());
    m_findText = text;
}

} // namespace mainwindow
