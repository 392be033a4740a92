#pragma once

#include "analysis/outline.h"
#include "model/diagramstate.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWindow;

namespace views {

class IHypertextHost;

/// The text view: the whole diagram as one plain text, a table of contents whose "Parent"
/// and connection lines lead to the headings they name, and whose OK goes back to the main
/// window at the node under the caret. Modeless; hidden, never destroyed, after use.
class frmHypertext : public QDialog
{
    Q_OBJECT
public:
    /// `state` supplies the node index and the main window's current node.
    frmHypertext(const model::DiagramState &state, IHypertextHost &host, QWidget *parent = nullptr);
    ~frmHypertext() override;

    /// The node whose subtree the text shows; a node of a diagram dropped since counts as none.
    void SetDiagram(const model::CNode *newUMLDoc);
    /// The node to open at when the main window has no current node of its own.
    void SetCurrent(const model::CNode *newCurrentNode);

    /// Builds the text and its line maps anew and puts the caret at the start of the current
    /// node's heading, with the focus in the text.
    void Rebuild();
    /// OK: goes to the node whose heading is at or above the caret and hides the view; on the
    /// first line, hides the view and sends the main window to the root.
    void GoToCaretNode();

    /// Line (from 0) that holds the start of the selection; 0 when there is none.
    int LineOfCaret() const;
    /// Character position where `line` begins; 0 for a line the text does not have.
    int LineStart(int line) const;
    /// Where the caret was put when the view last opened; Backspace returns there.
    int returnPosition() const { return m_returnPosition; }
    /// The text and line maps of the last rebuild.
    const analysis::Outline &contents() const { return m_contents; }

    QPlainTextEdit *textBox() const { return m_rtfHypertext; }
    QPushButton *okButton() const { return m_cmdHypertextOK; }

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followLink();
    void putCaret(int position);
    void nameTextFromLabel();

    const model::DiagramState &m_state;
    IHypertextHost &m_host;
    // Each with the state's count of dropped diagrams when it was given.
    const model::CNode *m_diagramRoot = nullptr;
    quint64 m_diagramGeneration = 0;
    const model::CNode *m_current = nullptr;
    quint64 m_currentGeneration = 0;
    analysis::Outline m_contents;
    int m_returnPosition = 0;
    /// Set by showing, so the activation that follows does not build the text a second time.
    bool m_builtOnShow = false;
    /// The application's window that had the focus before the present one (null: another
    /// program had it).
    QPointer<QWindow> m_lastFocusWindow;
    QPointer<QWindow> m_focusWindow;

    QLabel *m_lblContents;
    QPlainTextEdit *m_rtfHypertext;
    QPushButton *m_cmdHypertextOK;
};

} // namespace views
