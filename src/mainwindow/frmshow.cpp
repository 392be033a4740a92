/*
 * Lets the user tick which node types are to be shown. Each showing rebuilds the rows from the
 * node registry and takes the ticks from the shared filter, which is then reset to show
 * everything. Accepting sorts the rows back into the filter's two sets. The filter and the
 * registry are held by reference, so both must outlive the dialog.
 */
#include "frmshow.h"

#include "localisation/taggedcontrols.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace mainwindow {

frmShow::frmShow(ItemTypeFilter &filter, const model::NodeList &nodeRegistry, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_filter(filter), m_nodeRegistry(nodeRegistry)
{
    setObjectName(QStringLiteral("frmShow"));
    setWindowTitle(QStringLiteral("Show items by type"));
    setModal(true);

    m_lblTypes = new QLabel(QStringLiteral("&Types of item"), this);
    localisation::tagControl(m_lblTypes, QStringLiteral("frmShow"), QStringLiteral("lblTypes"));
    m_lstShow = new QListWidget(this);
    m_lstShow->setObjectName(QStringLiteral("lstShow"));
    m_lblTypes->setBuddy(m_lstShow);
    m_lstShow->setAccessibleName(QStringLiteral("Types of item"));
    m_cmdShowOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdShowOK->setObjectName(QStringLiteral("cmdShowOK"));
    m_cmdShowOK->setDefault(true);
    connect(m_cmdShowOK, &QPushButton::clicked, this, &frmShow::acceptTypes);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lblTypes);
    layout->addWidget(m_lstShow);
    layout->addWidget(m_cmdShowOK, 0, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_lstShow->setFixedSize(220, 200);
}

void frmShow::PopulateTypes()
{
    QStringList types;
    // Duplicates are dropped by exact text, so "Road" and "road" get a row each, although the sort
    // below treats them as equal.
    QSet<QString> seen;
    for (model::CNode *node : m_nodeRegistry) {
        if (!seen.contains(node->nodeType())) {
            seen.insert(node->nodeType());
            types.append(node->nodeType());
        }
    }
    std::sort(types.begin(), types.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });

    m_lstShow->clear();
    for (const QString &type : std::as_const(types)) {
        auto *entry = new QListWidgetItem(type, m_lstShow);
        entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // While the filter holds no set of shown types, every row starts unticked.
        const bool ticked = m_filter.nodeTypesToShow && m_filter.nodeTypesToShow->contains(type);
        entry->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
    // This must follow the loop, which still reads the old filter. With types A and B and only A
    // shown, A is ticked and B is not; then the filter becomes A and B, with nothing hidden.
    m_filter.nodeTypesToShow = seen;
    m_filter.nodeTypesToHide.clear();
    // Only a shown dialog moves its list: the current entry of a hidden list is announced to a
    // screen reader as if the focus had gone there.
    if (isVisible() && m_lstShow->count() > 0)
        m_lstShow->setCurrentRow(0);
}

// Qt already counts the dialog as visible here, so PopulateTypes also selects the first row.
void frmShow::showEvent(QShowEvent *event)
{
    // The dialog is modal, so being shown is its only activation.
    PopulateTypes();
    QDialog::showEvent(event);
}

void frmShow::keyPressEvent(QKeyEvent *event)
{
    // Esc presses OK; the close box alone leaves every type shown.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Going through the button runs acceptTypes, where QDialog's own Escape handling would
        // reject.
        m_cmdShowOK->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Each row lands in exactly one set: with A ticked and B not, A is shown and B hidden.
void frmShow::acceptTypes()
{
    QSet<QString> shown;
    QSet<QString> hidden;
    for (int row = 0; row < m_lstShow->count(); ++row) {
        const QListWidgetItem *entry = m_lstShow->item(row);
        (entry->checkState() == Qt::Checked ? shown : hidden).insert(entry->text());
    }
    m_filter.nodeTypesToShow = shown;
    m_filter.nodeTypesToHide = hidden;
    accept();
}

} // namespace mainwindow
