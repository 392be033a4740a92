#pragma once

#include "editing/addconnectioncommand.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace mainwindow {

/// Edit > Add connection: the connection type, the node to connect to, and which way it
/// goes. OK is there once a type and a node are chosen.
class frmAddConnection : public QDialog
{
    Q_OBJECT
public:
    explicit frmAddConnection(QWidget *parent = nullptr);

    /// Lists the types with the first one chosen, sets the direction to None and puts the
    /// keyboard in the type list.
    void prepare(const QStringList &connectionTypes);
    /// Lists the nodes the chosen type may lead to.
    void setCandidates(const QStringList &entries);
    QString connectionType() const;
    /// Row of the chosen node (the one the keyboard is on), or -1.
    int targetRow() const;
    editing::ConnectionDirection direction() const;
    void nameBoxesFromLabels();

    QListWidget *typeList() const { return m_lstType; }
    QListWidget *nodeList() const { return m_lstNodes; }
    QRadioButton *directionButton(editing::ConnectionDirection direction) const;
    QPushButton *okButton() const { return m_cmdOK; }

signals:
    /// A type was chosen: the node list needs its candidates.
    void typeChosen(const QString &connectionType);

private:
    void updateOK();

    QLabel *m_lblType;
    QListWidget *m_lstType;
    QLabel *m_lblConnectTo;
    QListWidget *m_lstNodes;
    QGroupBox *m_fraDirection;
    QRadioButton *m_optNone;
    QRadioButton *m_optTo;
    QRadioButton *m_optFrom;
    QPushButton *m_cmdOK;
    QPushButton *m_cmdCancel;
};

} // namespace mainwindow
