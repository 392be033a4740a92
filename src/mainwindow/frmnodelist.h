#pragma once

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

class QLabel;
class QListWidget;

namespace mainwindow {

/// A list of nodes to walk and go to: the neighbours around the current node, the steps of a
/// path. Enter goes to the selected entry's node; Escape closes the list.
class frmNodeList : public QDialog
{
    Q_OBJECT
public:
    /// Entry text and the id of the node Enter goes to.
    using Entries = QList<QPair<QString, QString>>;

    explicit frmNodeList(QWidget *parent = nullptr);

    /// Fills the dialog, selects the first entry and shows it, keeping the keyboard in the list.
    void showEntries(const QString &title, const QString &label, const Entries &entries);

    QListWidget *list() const { return m_list; }
    /// The id of the entry chosen with Enter; empty when the list was closed otherwise.
    const QString &chosenID() const { return m_chosenID; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void choose();

    QLabel *m_label;
    QListWidget *m_list;
    QString m_chosenID;
};

} // namespace mainwindow
