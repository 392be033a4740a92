#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace mainwindow {

/// Edit > Insert node: the new node's name and its type. OK is there once both are given.
class frmInsertNode : public QDialog
{
    Q_OBJECT
public:
    explicit frmInsertNode(QWidget *parent = nullptr);

    /// Empties the name, lists the prompt entry and the types, selects the prompt, and puts
    /// the keyboard in the name box.
    void prepare(const QString &prompt, const QStringList &types);
    QString nodeName() const;
    /// The chosen type; empty while the prompt entry is selected.
    QString nodeType() const;
    /// Accessible names from the labels, once the language has set their captions.
    void nameBoxesFromLabels();

    QLineEdit *nameBox() const { return m_txtNodeName; }
    QListWidget *typeList() const { return m_lstTypes; }
    QPushButton *okButton() const { return m_cmdOK; }

private:
    void updateOK();

    QLabel *m_lblNodename;
    QLineEdit *m_txtNodeName;
    QLabel *m_lblNodetype;
    QListWidget *m_lstTypes;
    QPushButton *m_cmdOK;
    QPushButton *m_cmdCancel;
};

} // namespace mainwindow
