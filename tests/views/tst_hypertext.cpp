// The text view opened from the real main window with Ctrl+T: the contents, the caret on the
// current node, following links with Enter, Backspace, and OK back into the main window.
#include "windowfixture.h"

#include "views/frmhypertext.h"

#include <QAccessible>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

// Drives the contents view and the main window together with real key and mouse events, checking
// what the one does to the other. init() opens zoo.osd in a new WindowFixture for each test
// function and data row, openView() brings up the view with Ctrl+T, and putCaretOnLine() sets the
// starting line. The checks then compare caret, text and current node: links move the caret alone,
// while OK moves the main window's node. Expected places are given as Line values, so they hold
// only while the enum matches the text generated for zoo.osd.
class HypertextTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_settings;
    // Lives for one test function or data row. The view pointers used in the tests are descendants
    // of its window and die with it in cleanup().
    std::unique_ptr<WindowFixture> f;

    // Line numbers of zoo.osd's contents.
    enum Line {
        // Counted from 0, like QTextBlock::blockNumber(), so CatHeading = 7 is the eighth line. A
        // change to zoo.osd or to the layout of the contents shifts every value below it.
        ZooHeading = 0,
        AnimalsHeading = 3,
        AnimalsParent = 4,
        CatHeading = 7,
        CatParent = 8,
        CatAttribute = 9,
        CatToDog = 10,
        CatToEnd = 11,
        DogHeading = 13,
        KeeperHeading = 16,
        FeedsHeading = 19,
        // Between the Feeds heading at 19 and the Notes heading at 24, so the nearest heading
        // above it is that of Feeds.
        AfterAnimalsChildren = 22,
        NotesHeading = 24,
    };

    // Returns null when the view is not found or does not become active before qWaitFor times out,
    // so callers check the result before using it.
    views::frmHypertext *openView()
    {
        f->press(Qt::Key_T, Qt::ControlModifier);
        // Searches the window's descendants by object name. Closing the view only hides it, so a
        // later call finds the same object.
        auto *view = f->window->findChild<views::frmHypertext *>(QStringLiteral("frmHypertext"));
        // qWaitForWindowActive counts a dialog as active while its owner is.
        if (!view || !QTest::qWaitFor([view] { return QApplication::activeWindow() == view; }))
            return nullptr;
        return view;
    }

    // Activation arrives through the event loop, so the state is polled; false means it did not
    // happen in time.
    bool waitForMainWindow()
    {
        return QTest::qWaitFor([this] { return QApplication::activeWindow() == f->window.get(); });
    }

    // Reads the line from the document itself, independently of the view's own LineOfCaret(),
    // which has its own check.
    static int lineOfCaret(const views::frmHypertext &view)
    {
        return view.textBox()->textCursor().block().blockNumber();
    }
    // Leaves the caret at the end of a line, not at its start. On a line with text that differs
    // from LineStart(), so a later match with LineStart() proves that the view moved the caret.
    // The line must exist in the document.
    static void putCaretOnLine(views::frmHypertext &view, int line)
    {
        QTextCursor cursor(view.textBox()->document()->findBlockByNumber(line));
        cursor.movePosition(QTextCursor::EndOfBlock); // anywhere in the line will do
        // textCursor() and setTextCursor() work on copies, so the moves above reach the visible
        // caret only through this call.
        view.textBox()->setTextCursor(cursor);
    }
    static QString lineText(const views::frmHypertext &view, int line)
    {
        return view.textBox()->document()->findBlockByNumber(line).text();
    }

private slots:
    // QtTest runs this once, before the first init(), so the temporary directory is in use before
    // any window is built.
    void initTestCase() { useTemporarySettings(m_settings); }
    void init()
    {
        f = std::make_unique<WindowFixture>();
        f->open(QStringLiteral("zoo.osd"));
    }
    // Runs after a failed check too, since QVERIFY and QCOMPARE only return from the test
    // function.
    void cleanup() { f.reset(); }

    void opensOnTheCurrentNodeWithTheWholeContents()
    {
        // A node other than the root, so that the expected caret line is 7 and not the 0 that an
        // untouched caret would have.
        f->window->GoToNode(QStringLiteral("cat"));
        views::frmHypertext *view = openView();
        QVERIFY(view);
        QVERIFY(view->isVisible());
        QCOMPARE(view->windowTitle(), QStringLiteral("Contents"));
        // Other tests rely on this: they work in the main window while the view stays open.
        QVERIFY(!view->isModal());
        QCOMPARE(view->textBox()->lineWrapMode(), QPlainTextEdit::NoWrap);
        QVERIFY(view->textBox()->isReadOnly());
        QCOMPARE(QApplication::focusWidget(), view->textBox());

        // One line of the box per line of the contents, as the line maps count them.
        QString expected = view->contents().text;
        // The contents end their lines with CRLF, while toPlainText() separates blocks with a
        // single LF. Without this the texts would differ at the first line break.
        expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QCOMPARE(view->textBox()->toPlainText(), expected);
        QCOMPARE(lineText(*view, CatHeading), QStringLiteral("[Cat: Class]"));
        QCOMPARE(lineText(*view, CatParent), QStringLiteral("Parent: Animals"));
        QCOMPARE(lineText(*view, NotesHeading), QStringLiteral("[Notes: Package]"));

        QCOMPARE(lineOfCaret(*view), int(CatHeading));
        // The line number alone would accept any column; this pins the caret to the first
        // character of the heading.
        QCOMPARE(view->textBox()->textCursor().position(), view->LineStart(CatHeading));
        QCOMPARE(view->returnPosition(), view->LineStart(CatHeading));
    }

    void aOneNodeDiagramIsItsHeadingAndOneEmptyLine()
    {
        f->window->OpenDiagram(WindowFixture::fixture(QStringLiteral("solo.osd")));
        views::frmHypertext *view = openView();
        QVERIFY(view);
        // The first CRLF ends the heading and the second ends the empty line after it.
        QCOMPARE(view->contents().text, QStringLiteral("[Solo: Class]\r\n\r\n"));
        QCOMPARE(view->textBox()->toPlainText(), QStringLiteral("[Solo: Class]\n\n"));
        QCOMPARE(view->returnPosition(), 0);
    }

    void lineHelpersAnswerZeroWhereThereIsNoLine()
    {
        views::frmHypertext *view = openView();
        QVERIFY(view);
        QCOMPARE(view->LineStart(ZooHeading), 0);
        QCOMPARE(view->LineStart(CatHeading), view->textBox()->document()->findBlockByNumber(CatHeading).position());
        // Out-of-range lines give the same 0 as the first line, so a caller cannot tell the two
        // apart by the result. The CatHeading check above rules out a helper that answers 0 for
        // everything.
        QCOMPARE(view->LineStart(100000), 0);
        QCOMPARE(view->LineStart(-1), 0);
        putCaretOnLine(*view, CatAttribute);
        QCOMPARE(view->LineOfCaret(), int(CatAttribute));
    }

    void enterFollowsParentAndConnectionLines_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("parent line") << int(CatParent) << int(AnimalsHeading);
        QTest::newRow("parent line to the root") << int(AnimalsParent) << int(ZooHeading);
        QTest::newRow("connection to a node") << int(CatToDog) << int(DogHeading);
        // An end has no heading: the caret goes to the association node that holds it.
        QTest::newRow("connection to an end") << int(CatToEnd) << int(FeedsHeading);
    }
    void enterFollowsParentAndConnectionLines()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        // No row leads to the keeper's heading, and the current node must still be keeper
        // afterwards: following a link moves the caret and leaves the main window where it was.
        f->window->GoToNode(QStringLiteral("keeper"));
        views::frmHypertext *view = openView();
        QVERIFY(view);
        putCaretOnLine(*view, from);
        f->announcer.said.clear(); // what the open said
        QTest::keyClick(view->textBox(), Qt::Key_Return);
        QVERIFY(view->isVisible());
        QCOMPARE(view->textBox()->textCursor().position(), view->LineStart(to));
        QCOMPARE(f->currentID(), QStringLiteral("keeper"));
        // The jump is spoken: the line the caret landed on.
        QCOMPARE(f->announcer.said, QStringList{view->textBox()->document()->findBlockByNumber(to).text()});
        QVERIFY(!view->textBox()->toPlainText().isEmpty()); // the key typed nothing into the text
    }

    void enterElsewhereDoesNothing()
    {
        views::frmHypertext *view = openView();
        QVERIFY(view);
        // An attribute line is neither a link nor a heading, so Enter has nothing to follow and
        // must not close the view either.
        putCaretOnLine(*view, CatAttribute);
        const int before = view->textBox()->textCursor().position();
        // The keypad's Enter has a key code of its own in Qt, distinct from the Key_Return used in
        // the other tests.
        QTest::keyClick(view->textBox(), Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(view->isVisible());
        QCOMPARE(view->textBox()->textCursor().position(), before);
        QCOMPARE(f->currentID(), QStringLiteral("zoo"));
    }

    void okGoesToTheNodeAtOrAboveTheCaret_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("attribute line, OK button") << int(CatAttribute) << "button" << "cat";
        QTest::newRow("connection line, Escape") << int(CatToDog) << "escape" << "cat";
        // On a heading Enter acts like OK and closes the view, unlike on a parent or connection
        // line, where it moves the caret and the view stays open.
        QTest::newRow("heading, Enter") << int(DogHeading) << "enter" << "dog";
        // The gap after a node's children belongs to its last descendant, not to the node.
        QTest::newRow("after the children, OK button") << int(AfterAnimalsChildren) << "button" << "feeds";
        QTest::newRow("line 1, Escape") << 1 << "escape" << "zoo";
    }
    void okGoesToTheNodeAtOrAboveTheCaret()
    {
        QFETCH(int, line);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // No row expects notes, so a close that failed to change the current node would show up in
        // every row.
        f->window->GoToNode(QStringLiteral("notes"));
        views::frmHypertext *view = openView();
        QVERIFY(view);
        putCaretOnLine(*view, line);
        // Anything other than "button" or "escape" ends in the last branch and presses Return.
        if (key == u"button")
            QTest::mouseClick(view->okButton(), Qt::LeftButton);
        else if (key == u"escape")
            QTest::keyClick(view->textBox(), Qt::Key_Escape);
        else
            QTest::keyClick(view->textBox(), Qt::Key_Return);
        QCOMPARE(f->currentID(), expected);
        QVERIFY(!view->isVisible());
        // The user is back in the main window, with the keyboard.
        QVERIFY(waitForMainWindow());
        // The selection in the node list has to agree with the state, not just the current ID.
        QCOMPARE(f->selectedNodeEntry(), f->state().currentNode->displayName());
    }

    void okOnTheFirstLineSendsTheMainWindowToTheRoot()
    {
        f->window->GoToNode(QStringLiteral("dog"));
        views::frmHypertext *view = openView();
        QVERIFY(view);
        putCaretOnLine(*view, ZooHeading);
        QTest::keyClick(view->textBox(), Qt::Key_Escape);
        QVERIFY(!view->isVisible());
        QCOMPARE(f->currentID(), QStringLiteral("zoo"));
        // The node list is refilled as well: at the root it holds a single entry.
        QCOMPARE(f->nodeEntries(), QStringList{QStringLiteral("Zoo: Model")});
        QVERIFY(waitForMainWindow());
    }

    void backspaceReturnsToTheNodeCurrentAtOpening()
    {
        f->window->GoToNode(QStringLiteral("dog"));
        views::frmHypertext *view = openView();
        QVERIFY(view);
        // Starts below the Dog heading (24) and above it (0 and 11); each time Backspace must land
        // on 13.
        for (int line : {int(NotesHeading), int(ZooHeading), int(CatToEnd)}) {
            putCaretOnLine(*view, line);
            QTest::keyClick(view->textBox(), Qt::Key_Backspace);
            QCOMPARE(lineOfCaret(*view), int(DogHeading));
        }
        // Following a link and coming back.
        putCaretOnLine(*view, CatParent);
        QTest::keyClick(view->textBox(), Qt::Key_Return);
        QCOMPARE(lineOfCaret(*view), int(AnimalsHeading));
        QTest::keyClick(view->textBox(), Qt::Key_Backspace);
        QCOMPARE(lineOfCaret(*view), int(DogHeading));
        QVERIFY(view->isVisible());
    }

    void reopeningShowsTheDiagramAsItIsNow()
    {
        views::frmHypertext *view = openView();
        QVERIFY(view);
        putCaretOnLine(*view, CatAttribute);
        QTest::mouseClick(view->okButton(), Qt::LeftButton);
        QCOMPARE(f->currentID(), QStringLiteral("cat"));
        QVERIFY(waitForMainWindow());

        // Moving on in the main window and renaming a node, then opening the view again.
        f->press(Qt::Key_Down);
        QCOMPARE(f->currentID(), QStringLiteral("dog"));
        // The name is changed directly in the state, past the window's controls. The open below
        // must therefore build the text anew to show it.
        f->state().nodeById(QStringLiteral("keeper"))->setName(QStringLiteral("Warden"));
        views::frmHypertext *again = openView();
        QCOMPARE(again, view);
        QCOMPARE(lineOfCaret(*view), int(DogHeading));
        QCOMPARE(view->returnPosition(), view->LineStart(DogHeading));
        QVERIFY(lineText(*view, KeeperHeading).startsWith(QStringLiteral("[Warden")));

        // Ctrl+T while the view is still open opens it afresh as well.
        putCaretOnLine(*view, NotesHeading);
        // The view stays open here; the main window is only brought to the front so that the next
        // Ctrl+T starts from it.
        f->window->activateWindow();
        QVERIFY(waitForMainWindow());
        f->window->controls().lstNodes->setFocus();
        QCOMPARE(openView(), view);
        QCOMPARE(lineOfCaret(*view), int(DogHeading));

        // Switching back to the open view from the main window, as a click on it would.
        f->window->activateWindow();
        QVERIFY(waitForMainWindow());
        f->window->controls().lstNodes->setFocus();
        f->press(Qt::Key_Down);
        QCOMPARE(f->currentID(), QStringLiteral("keeper"));
        view->activateWindow();
        QVERIFY(QTest::qWaitFor([view] { return QApplication::activeWindow() == view; }));
        QCOMPARE(lineOfCaret(*view), int(KeeperHeading));
        QCOMPARE(view->returnPosition(), view->LineStart(KeeperHeading));
    }

    void aScreenReaderFindsTheTextByItsLabel()
    {
        views::frmHypertext *view = openView();
        QVERIFY(view);
        auto *label = view->findChild<QLabel *>(QStringLiteral("lblContents"));
        QVERIFY(label);
        // The ampersand makes C the mnemonic, and the buddy checked next is the widget that Alt+C
        // focuses.
        QCOMPARE(label->text(), QStringLiteral("&Contents"));
        QCOMPARE(label->buddy(), view->textBox());
        QCOMPARE(label->property("tag").toString(), QStringLiteral("frmHypertext.lblContents"));
        QCOMPARE(view->okButton()->objectName(), QStringLiteral("cmdHypertextOK"));
        QCOMPARE(view->okButton()->text(), QStringLiteral("OK"));
        QAccessibleInterface *text = QAccessible::queryAccessibleInterface(view->textBox());
        QVERIFY(text);
        QCOMPARE(text->text(QAccessible::Name), QStringLiteral("Contents"));
        QVERIFY(text->state().readOnly);
        QAccessibleTextInterface *contents = text->textInterface();
        QVERIFY(contents);
        // Compares the caret as assistive technology sees it with the start of the current node's
        // heading.
        QCOMPARE(contents->cursorPosition(), view->returnPosition());
        QCOMPARE(QAccessible::queryAccessibleInterface(view)->text(QAccessible::Name), QStringLiteral("Contents"));
        // Alt+C from the button leads back into the text.
        view->okButton()->setFocus();
        QTest::keyClick(view->okButton(), Qt::Key_C, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), view->textBox());
    }

    void closingTheViewOnlyHidesIt()
    {
        f->window->GoToNode(QStringLiteral("dog"));
        views::frmHypertext *view = openView();
        QVERIFY(view);
        view->close();
        QVERIFY(!view->isVisible());
        QCOMPARE(f->currentID(), QStringLiteral("dog"));
        QVERIFY(waitForMainWindow());
        // The same pointer again shows that close() did not delete the view.
        QCOMPARE(openView(), view);
        QVERIFY(view->isVisible());
    }
};

QTEST_MAIN(HypertextTest)
#include "tst_hypertext.moc"
