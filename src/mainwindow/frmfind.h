#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mainwindow {

/// The Find dialog: the text to look for and whether node names, annotations or both are
/// searched. It is hidden, not destroyed, after use, so the check boxes keep their state.
class frmFind : public QDialog
{
    Q_OBJECT
public:
    explicit frmFind(QWidget *parent = nullptr);

    /// Put into the search box, selected, each time the dialog is shown.
    void setFindText(const QString &text) { m_findText = text; }
    /// Follows every change of the search box, also when the dialog is cancelled.
    const QString &findText() const { return m_findText; }

    bool searchesNames() const;
    bool searchesAnnotations() const;

    QLineEdit *searchBox() const { return m_txtSearch; }
    QCheckBox *namesBox() const { return m_chkNodes; }
    QCheckBox *annotationsBox() const { return m_chkAnnotation; }
    QPushButton *findButton() const { return m_cmdFind; }
    QPushButton *cancelButton() const { return m_cmdFindCancel; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void searchTextChanged(const QString &text);

    QString m_findText;
    QLabel *m_lblFind;
    QLineEdit *m_txtSearch;
    QGroupBox *m_fraConditions;
    QCheckBox *m_chkNodes;
    QCheckBox *m_chkAnnotation;
    QPushButton *m_cmdFind;
    QPushButton *m_cmdFindCancel;
};

} // namespace mainwindow
