#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace mainwindow {

/// The help window: the manual's text in one read-only box that fills the window.
class frmHelp : public QWidget
{
    Q_OBJECT
public:
    /// Reads the manual once, when the window is made; a missing file leaves the box empty.
    explicit frmHelp(const QString &manualPath, QWidget *parent = nullptr);

    QPlainTextEdit *helpText() const { return m_txtHelp; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPlainTextEdit *m_txtHelp;
};

} // namespace mainwindow
