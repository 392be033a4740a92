#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace mainwindow {

/// Edit > Delete connection: the current node's connections, each with a check box; OK
/// removes the ticked ones.
class frmDeleteConnection : public QDialog
{
    Q_OBJECT
public:
    explicit frmDeleteConnection(QWidget *parent = nullptr);

    /// Lists the connections, none ticked, and puts the keyboard in the list.
    void prepare(const QStringList &connections);
    /// Rows of the ticked entries, in list order.
    QList<int> tickedRows() const;
    void nameBoxesFromLabels();

    QListWidget *connectionList() const { return m_lstDelete; }
    QPushButton *okButton() const { return m_cmdOK; }

private:
    QLabel *m_lblConnectionToDelete;
    QListWidget *m_lstDelete;
    QPushButton *m_cmdOK;
    QPushButton *m_cmdCancel;
};

} // namespace mainwindow
