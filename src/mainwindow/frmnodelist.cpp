/*
 * Runs one reusable modal list of text and id pairs. showEntries refills it and opens it without
 * blocking, and choose stores the current row's id before accept() ends the dialog. The id is
 * therefore ready to read once the dialog has finished.
 */
#include "frmnodelist.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace mainwindow {

frmNodeList::frmNodeList(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmNodeList"));
    setModal(true);
    m_label = new QLabel(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstNodeList"));
    m_label->setBuddy(m_list);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_list);
    m_list->setMinimumSize(560, 280);
    connect(m_list, &QListWidget::itemActivated, this, &frmNodeList::choose);
}

void frmNodeList::showEntries(const QString &title, const QString &label, const Entries &entries)
{
    setWindowTitle(title);
    m_label->setText(label);
    // The list's own name is what a screen reader says on entering it; the label's is not.
    m_list->setAccessibleName(QString(label).remove(u'&'));
    // Forgets the previous choice, so closing the list without choosing leaves the id empty rather
    // than stale.
    m_chosenID.clear();
    m_list->clear();
    for (const auto &[text, id] : entries) {
        auto *entry = new QListWidgetItem(text, m_list);
        // The id travels with its row, so two entries with the same text still lead to their own
        // nodes.
        entry->setData(Qt::UserRole, id);
    }
    open();
    raise();
    activateWindow();
    m_list->setFocus(Qt::OtherFocusReason);
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

void frmNodeList::keyPressEvent(QKeyEvent *event)
{
    // With no current row, as in an empty list, Enter goes on to QDialog.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_list->currentItem()) {
        choose();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmNodeList::choose()
{
    if (const QListWidgetItem *entry = m_list->currentItem()) {
        m_chosenID = entry->data(Qt::UserRole).toString();
        accept();
    }
}

} // namespace mainwindow
