#include "frmhypertext.h"

#include "ihypertexthost.h"

#include "localisation/taggedcontrols.h"
#include "model/cconnectionend.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>
#include <QWindow>

namespace views {

namespace {

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

frmHypertext::frmHypertext(const model::DiagramState &state, IHypertextHost &host, QWidget *parent)
    : QDialog(parent), m_state(state), m_host(host)
{
    setObjectName(QStringLiteral("frmHypertext"));
    setWindowTitle(QStringLiteral("Contents"));
    setModal(false);
    if (parent)
        setWindowIcon(parent->windowIcon());

    m_lblContents = new QLabel(QStringLiteral("&Contents"), this);
    localisation::tagControl(m_lblContents, QStringLiteral("frmHypertext"), QStringLiteral("lblContents"));

    m_rtfHypertext = new QPlainTextEdit(this);
    // Named but not tagged: it has no caption to translate.
    m_rtfHypertext->setObjectName(QStringLiteral("rtfHypertext"));
    // Each line of the text must be one line of the box, or the line maps point elsewhere.
    m_rtfHypertext->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_rtfHypertext->setReadOnly(true);
    // Read-only still keeps a caret, which is how the text is read and its links followed.
    m_rtfHypertext->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    m_rtfHypertext->setTabChangesFocus(true);
    m_rtfHypertext->installEventFilter(this);
    m_lblContents->setBuddy(m_rtfHypertext);

    m_cmdHypertextOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdHypertextOK->setObjectName(QStringLiteral("cmdHypertextOK"));
    // Not the dialog's default button: Enter in the text follows links, it does not press OK.
    m_cmdHypertextOK->setAutoDefault(false);
    m_cmdHypertextOK->setDefault(false);
    connect(m_cmdHypertextOK, &QPushButton::clicked, this, &frmHypertext::GoToCaretNode);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lblContents);
    layout->addWidget(m_rtfHypertext, 1);
    layout->addSpacing(200 / 15);
    layout->addWidget(m_cmdHypertextOK, 0, Qt::AlignHCenter);
    resize(520, 440);

    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) {
        if (window == m_focusWindow)
            return;
        m_lastFocusWindow = m_focusWindow;
        m_focusWindow = window;
    });
    m_focusWindow = QGuiApplication::focusWindow();
    nameTextFromLabel();
}

frmHypertext::~frmHypertext() = default;

void frmHypertext::SetDiagram(const model::CNode *newUMLDoc)
{
    m_diagramRoot = newUMLDoc;
    m_diagramGeneration = m_state.generation();
}

void frmHypertext::SetCurrent(const model::CNode *newCurrentNode)
{
    m_current = newCurrentNode;
    m_currentGeneration = m_state.generation();
}

void frmHypertext::nameTextFromLabel()
{
    // Named after its label in the language in force, access-key marker removed.
    m_rtfHypertext->setAccessibleName(localisation::withoutAccessKey(m_lblContents->text()));
}

void frmHypertext::Rebuild()
{
    nameTextFromLabel();
    // Nodes kept from a diagram dropped since then are gone with it.
    const quint64 generation = m_state.generation();
    const model::CNode *root = m_diagramGeneration == generation ? m_diagramRoot : nullptr;
    m_contents = root ? analysis::BuildContents(*root, m_state.nodeIndex, m_host.GetText(QStringLiteral("Parent")))
                      : analysis::Outline();
    m_rtfHypertext->setPlainText(m_contents.text);

    const model::CNode *current = m_state.currentNode             ? m_state.currentNode
                                  : m_currentGeneration == generation ? m_current
                                                                      : nullptr;
    const auto heading = current ? m_contents.nodeLines.constFind(current->id()) : m_contents.nodeLines.cend();
    m_returnPosition = heading != m_contents.nodeLines.cend() ? LineStart(*heading) : 0;
    putCaret(m_returnPosition);
    m_rtfHypertext->setFocus(Qt::OtherFocusReason);
}

int frmHypertext::LineOfCaret() const
{
    const QTextBlock block = m_rtfHypertext->document()->findBlock(m_rtfHypertext->textCursor().selectionStart());
    return block.isValid() ? block.blockNumber() : 0;
}

int frmHypertext::LineStart(int line) const
{
    const QTextBlock block = m_rtfHypertext->document()->findBlockByNumber(line);
    return block.isValid() ? block.position() : 0;
}

void frmHypertext::putCaret(int position)
{
    QTextCursor cursor(m_rtfHypertext->document());
    cursor.setPosition(position);
    m_rtfHypertext->setTextCursor(cursor);
    m_rtfHypertext->ensureCursorVisible();
}

void frmHypertext::followLink()
{
    const int line = LineOfCaret();
    if (const QString *link = m_contents.linkLines.find(line)) {
        // A connection end has no heading of its own: the link leads to the node that holds it
        // (an association node), and only an unknown target to the top.
        auto heading = m_contents.nodeLines.constFind(*link);
        if (heading == m_contents.nodeLines.cend()) {
            const auto item = m_state.nodeIndex.find(*link);
            if (item && item->isConnectionEnd())
                heading = m_contents.nodeLines.constFind(static_cast<const model::CConnectionEnd &>(*item).nodeID());
        }
        putCaret(heading != m_contents.nodeLines.cend() ? LineStart(*heading) : 0);
        // The caret moved without the focus: say the line it landed on.
        m_host.Announce(m_rtfHypertext->textCursor().block().text());
    } else if (m_contents.lineNodes.contains(line)) {
        GoToCaretNode();
    }
}

void frmHypertext::GoToCaretNode()
{
    int line = LineOfCaret();
    QString id;
    // The first line, the root's heading, is never looked up: it means "back to the root".
    while (line > 0 && id.isEmpty()) {
        if (const QString *heading = m_contents.lineNodes.find(line))
            id = *heading;
        else
            --line;
    }
    if (!id.isEmpty()) {
        m_host.GoToNode(id);
        hide();
    } else {
        hide();
        m_host.GoToRoot();
    }
}

bool frmHypertext::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_rtfHypertext && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (isEnter(key->key()))
            followLink();
        else if (key->key() == Qt::Key_Backspace)
            putCaret(m_returnPosition);
        // Neither key is withheld from the box; being read-only, it does nothing with them.
    }
    return QDialog::eventFilter(watched, event);
}

void frmHypertext::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_cmdHypertextOK->click();
        return;
    }
    // Enter that the box passes on must not reach QDialog, which would close the view.
    if (isEnter(event->key())) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmHypertext::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        Rebuild();
        m_builtOnShow = true;
    }
}

bool frmHypertext::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) {
        // Coming back from another of the program's windows shows the diagram as it is now,
        // at the node now current; coming back from another program leaves the caret alone.
        QWindow *previous = m_focusWindow == windowHandle() ? m_lastFocusWindow.data() : m_focusWindow.data();
        if (m_builtOnShow)
            m_builtOnShow = false;
        else if (previous && previous != windowHandle())
            Rebuild();
    }
    return QDialog::event(event);
}

} // namespace views
