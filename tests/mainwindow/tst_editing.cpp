// Editing in the real window: the Edit menu's states, rename, the three edit dialogs by
// keyboard, delete node with everything that pointed at the node, undo and redo, and the
// question before unsaved changes are thrown away.
#include "commandsfixture.h"

#include "mainwindow/dialogprompts.h"
#include "mainwindow/editcontroller.h"
#include "mainwindow/frmaddconnection.h"
#include "mainwindow/frmdeleteconnection.h"
#include "mainwindow/frmfind.h"
#include "mainwindow/frminsertnode.h"

#include <QAccessible>
#include <QInputDialog>
#include <QMessageBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

// Runs the editing commands of a real main window through menu items, keys and modal dialogs, then
// checks the model, the lists, the title, the announcements and the file on disk. Each test works
// on its own copy of an example document, made and opened in init(). Renames and save questions
// are answered by the fixture's scripted prompts, which also log what was asked, while the edit
// dialogs are real and are driven by step functions passed to inDialog(). A star in the window
// title stands for unsaved changes.
class EditingTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_settings;
    std::unique_ptr<CommandsFixture> f;
    QString m_file;

    QString id() { return f->currentID(); }
    // Keeps the row order, so an index found in the result can be used as a row of the list.
    QStringList entries(const QListWidget *list)
    {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    }
    QStringList connections() { return entries(f->window->controls().lstConnections); }
    QStringList nodeList() { return entries(f->window->controls().lstNodes); }
    // constLast() must not be called on an empty list, so silence is reported as an empty string.
    QString lastSaid() { return f->announcer.said.isEmpty() ? QString() : f->announcer.said.constLast(); }
    // The log also holds the rename prompts, so messages are picked by kind. The count runs from
    // the start of the test, which is why later checks expect 1, then 2, then 3.
    int saveQuestions()
    {
        int count = 0;
        for (const auto &message : std::as_const(f->scripted.messages))
            count += message.kind == u"save changes";
        return count;
    }
    /// Chooses the menu item and runs `steps` in the modal dialog it shows.
    template <typename Dialog>
    void inDialog(const char *item, const std::function<void(Dialog &)> &steps)
    {
        QAction *action = f->menuItem(item);
        // A hidden or disabled item would open no dialog, so it is reported here by itself and not
        // as a dialog that failed to appear.
        QVERIFY(action && action->isVisible() && action->isEnabled());
        // The opening call and the steps are handed over together, because the call may not return
        // until the dialog is closed. An empty string back means there was no problem.
        const QString problem = inModalDialog<Dialog>([action] { action->trigger(); }, steps);
        QVERIFY2(problem.isEmpty(), qPrintable(QLatin1String(item) + QStringLiteral(": ") + problem));
        // Focus checks and key presses that follow need the main window to be active again, and
        // activation can arrive later than the closing of the dialog.
        QVERIFY(QTest::qWaitFor([this] { return f->window->isActiveWindow(); }));
    }
    // Asks the accessibility interface for the name, as a screen reader does. A widget without an
    // interface gives an empty string, which fails the comparison in the caller.
    QString accessibleName(QWidget *widget)
    {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
        return face ? face->text(QAccessible::Name) : QString();
    }
    // The advanced commands must be showing before this is called, or the menu item is still
    // hidden and inDialog() rejects it. Customer is the current node afterwards, so callers that
    // want the other end have to go there themselves.
    void addCustomerToOrderAssociation(editing::ConnectionDirection direction)
    {
        f->window->GoToNode(QStringLiteral("customer"));
        inDialog<mainwindow::frmAddConnection>("mnuEditAddconnection", [&](mainwindow::frmAddConnection &dialog) {
            QCOMPARE(entries(dialog.typeList()).constFirst(), QStringLiteral("Association"));
            // OK stays disabled until a target node is chosen; the check after the key presses
            // sees it enabled.
            QVERIFY(!dialog.okButton()->isEnabled());
            QTest::keyClick(&dialog, Qt::Key_T, Qt::AltModifier);
            QVERIFY(dialog.nodeList()->hasFocus());
            const int order = entries(dialog.nodeList()).indexOf(QStringLiteral("Order: Class"));
            QVERIFY(order >= 0);
            // currentRow() is -1 while no row is current, and max() then counts from row 0. With
            // Order at row 5 and the list starting at row 0 or -1, that makes five presses; from
            // row 2 it makes three.
            for (int row = std::max(dialog.nodeList()->currentRow(), 0); row < order; ++row)
                QTest::keyClick(dialog.nodeList(), Qt::Key_Down);
            QCOMPARE(dialog.targetRow(), order);
            dialog.directionButton(direction)->setChecked(true);
            QVERIFY(dialog.okButton()->isEnabled());
            // Return in the list accepts the dialog, so the connection is added without going to
            // the OK button.
            QTest::keyClick(dialog.nodeList(), Qt::Key_Return);
        });
    }

private slots:
    void initTestCase() { useTemporarySettings(m_settings); }
    void init()
    {
        f = std::make_unique<CommandsFixture>();
        f->createReal();
        m_file = f->tempFolder.filePath(QStringLiteral("shop.osd"));
        // QFile::copy() refuses to overwrite, so a file left at that path has to go first. Saving
        // then changes the copy and leaves the example as it was.
        QFile::remove(m_file);
        QVERIFY(QFile::copy(QStringLiteral(TALVORA_EXAMPLES_DIR "/default.osd"), m_file));
        f->openThroughDialog(m_file);
        QCOMPARE(id(), QStringLiteral("shop"));
    }
    void cleanup()
    {
        // Nothing left to ask about when the window goes.
        f->scripted.saveChangesAnswer = mainwindow::SaveChangesAnswer::DontSave;
        f.reset();
    }

    void theEditItemsFollowTheRulesForTheCurrentNode_data()
    {
        QTest::addColumn<QString>("node");
        // One letter for each enabled command; a letter that is missing means the item must be
        // disabled. "NC" for the association therefore rules out insert and add connection.
        QTest::addColumn<QString>("enabled"); // insert, add connection, delete node, delete connection
        QTest::newRow("model root") << "shop" << "I";
        QTest::newRow("class diagram") << "classes" << "N";
        QTest::newRow("class") << "customer" << "ANC";
        QTest::newRow("association") << "places" << "NC";
        QTest::newRow("use case") << "browse" << "ANC";
    }
    void theEditItemsFollowTheRulesForTheCurrentNode()
    {
        QFETCH(QString, node);
        QFETCH(QString, enabled);
        const char *items[] = {"mnuEditInsertnode", "mnuEditAddconnection", "mnuEditDeletenode",
                               "mnuEditDeleteconnection"};
        const QString letters = QStringLiteral("IANC");
        f->window->GoToNode(node);
        QCOMPARE(id(), node);
        // Before ShowAdvancedCommands() the four items are hidden whatever the node is, so
        // visibility and the enabled state are tested apart.
        for (const char *item : items)
            QVERIFY2(!f->menuItem(item)->isVisible(), item);
        f->window->ShowAdvancedCommands();
        for (int i = 0; i < 4; ++i) {
            QVERIFY2(f->menuItem(items[i])->isVisible(), items[i]);
            QCOMPARE(f->menuItem(items[i])->isEnabled(), enabled.contains(letters.at(i)));
        }
        QVERIFY(f->menuItem("mnuEditRename")->isEnabled());
        // Moving between nodes is not an edit, so there is nothing to undo yet.
        QVERIFY(!f->menuItem("mnuEditUndo")->isEnabled());
    }

    void renameAsksAndUndoBringsTheOldNameBack()
    {
        f->window->GoToNode(QStringLiteral("order"));
        // An empty answer counts as a cancelled rename: no undo step and no star may result from
        // it.
        f->scripted.textAnswers = {QString()};
        f->trigger("mnuEditRename");
        // The log joins the prompt and the suggested text with a bar, so this also proves that the
        // old name is offered for editing.
        QCOMPARE(f->scripted.messages.constLast().text, QStringLiteral("Enter new name for node:|Order"));
        QVERIFY(!f->menuItem("mnuEditUndo")->isEnabled());
        QVERIFY(!f->window->windowTitle().contains(u'*'));

        f->scripted.textAnswers = {QStringLiteral("Purchase")};
        f->trigger("mnuEditRename");
        QCOMPARE(nodeList().at(f->window->controls().lstNodes->currentRow()), QStringLiteral("Purchase: Class"));
        QVERIFY(f->window->windowTitle().startsWith(QStringLiteral("Online Shop* - ")));
        // Undo goes back to the renamed node from wherever the user is.
        f->window->GoToNode(QStringLiteral("business"));
        QVERIFY(f->menuItem("mnuEditUndo")->isEnabled());

        f->press(Qt::Key_Z, Qt::ControlModifier);
        // The change is described by the name the node had before the rename. Redo is announced
        // with Order as well, although the node is called Purchase afterwards.
        QCOMPARE(lastSaid(), QStringLiteral("Undo rename node Order"));
        QCOMPARE(id(), QStringLiteral("order"));
        QCOMPARE(nodeList().at(f->window->controls().lstNodes->currentRow()), QStringLiteral("Order: Class"));
        // The rename was the one change since the file was opened, so undoing it brings the
        // document back to its saved state and the star goes.
        QVERIFY(!f->window->windowTitle().contains(u'*'));
        f->press(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(lastSaid(), QStringLiteral("Redo rename node Order"));
        QCOMPARE(f->state().nodeById(QStringLiteral("order"))->nodeName(), QStringLiteral("Purchase"));
    }

    void typingANoteIsOneChangeToUndo()
    {
        f->window->GoToNode(QStringLiteral("customer"));
        model::CNode *customer = f->state().currentNode;
        const QString before = customer->annotation();
        QPlainTextEdit *box = f->window->controls().txtAnnotation;
        // Remembered to show that an undo inside the box is not announced, unlike the window's own
        // Undo.
        const qsizetype said = f->announcer.said.size();
        box->setFocus();
        box->moveCursor(QTextCursor::End);
        QTest::keyClicks(box, QStringLiteral(" More"));
        QCOMPARE(customer->annotation(), before + QStringLiteral(" More"));
        // In the box, Ctrl+Z is the box's own: the node follows the box.
        f->press(Qt::Key_Z, Qt::ControlModifier);
        // The node stores line breaks as CR LF and the box returns LF, so the box's text is
        // converted before the two are compared.
        QCOMPARE(customer->annotation(), box->toPlainText().replace(u'\n', QStringLiteral("\r\n")));
        // The box took the typing back: nothing is left to undo or to save.
        QCOMPARE(customer->annotation(), before);
        QCOMPARE(f->announcer.said.size(), said);
        QVERIFY(!f->menuItem("mnuEditUndo")->isEnabled());
        QVERIFY(!f->window->windowTitle().contains(u'*'));
        // A second round of typing is needed, because the box's own undo has just left nothing for
        // the window to undo.
        QTest::keyClicks(box, QStringLiteral(" Again"));
        QVERIFY(customer->annotation().endsWith(QStringLiteral("Again")));
        QVERIFY(f->window->windowTitle().contains(u'*'));

        // From the node list, one undo takes the whole typing back.
        f->window->controls().lstNodes->setFocus();
        // Focus decides who gets Ctrl+Z. With the list focused it is the window's Undo, and the
        // six characters of " Again" go in one step.
        f->press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(customer->annotation(), before);
        // The conversion runs the other way here, from the node's CR LF to the box's LF. It shows
        // that undo refreshes the box as well as the node.
        QCOMPARE(box->toPlainText(), QString(before).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QCOMPARE(lastSaid(), QStringLiteral("Undo change annotation Customer"));
        QVERIFY(!f->menuItem("mnuEditUndo")->isEnabled());
        QVERIFY(!f->window->windowTitle().contains(u'*'));
    }

    void insertNodeByKeyboard()
    {
        f->window->ShowAdvancedCommands();
        // Taken before the first dialog, so the same number serves the cancelled insert, the
        // position of the new node and the undo.
        const int children = f->state().rootNode->childNodes().count();
        // Escape cancels and changes nothing.
        inDialog<mainwindow::frmInsertNode>("mnuEditInsertnode", [&](mainwindow::frmInsertNode &dialog) {
            QTest::keyClicks(dialog.nameBox(), QStringLiteral("Nothing"));
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        QCOMPARE(f->state().rootNode->childNodes().count(), children);
        QVERIFY(f->window->controls().lstNodes->hasFocus());

        inDialog<mainwindow::frmInsertNode>("mnuEditInsertnode", [&](mainwindow::frmInsertNode &dialog) {
            QVERIFY(dialog.nameBox()->hasFocus());
            // The text typed before Escape must not come back when the dialog is opened again.
            QVERIFY(dialog.nameBox()->text().isEmpty());
            QCOMPARE(accessibleName(dialog.nameBox()), QStringLiteral("Node name"));
            QCOMPARE(accessibleName(dialog.typeList()), QStringLiteral("Node type"));
            // The first entry is the prompt, so the list offers eleven real types.
            QCOMPARE(dialog.typeList()->count(), 12);
            QCOMPARE(dialog.typeList()->item(0)->text(), QStringLiteral("Select a node type..."));
            QTest::keyClicks(dialog.nameBox(), QStringLiteral("Invoice"));
            // A name alone is not enough: OK waits until a type has replaced the prompt entry.
            QVERIFY(!dialog.okButton()->isEnabled());
            QTest::keyClick(&dialog, Qt::Key_T, Qt::AltModifier);
            QVERIFY(dialog.typeList()->hasFocus());
            // The prompt is row 0, so two presses reach row 2, Class. Changing the order of the
            // types breaks this and the press counts in the next test's rows.
            QTest::keyClick(dialog.typeList(), Qt::Key_Down);
            QTest::keyClick(dialog.typeList(), Qt::Key_Down);
            QCOMPARE(dialog.nodeType(), QStringLiteral("Class"));
            QVERIFY(dialog.okButton()->isEnabled());
            QTest::keyClick(dialog.typeList(), Qt::Key_Return);
        });
        // Inserting a child does not move the user away from the parent.
        QCOMPARE(id(), QStringLiteral("shop"));
        // childNodes() counts from one. If there were 4 children before, the new node is the fifth
        // and is read at position 5.
        const model::CNode *invoice = f->state().rootNode->childNodes().at(children + 1);
        QVERIFY(invoice);
        QCOMPARE(invoice->displayName(), QStringLiteral("Invoice: Class"));
        // The node has to be in the lookup by id as well as in the tree, and the undo below has to
        // take it out of both.
        QCOMPARE(f->state().nodeById(invoice->id()), invoice);
        QVERIFY(f->window->windowTitle().contains(u'*'));

        f->trigger("mnuEditUndo");
        QCOMPARE(lastSaid(), QStringLiteral("Undo insert node Invoice"));
        QCOMPARE(f->state().rootNode->childNodes().count(), children);
        // The pointer is used after the undo, so this relies on the removed node staying alive.
        QCOMPARE(f->state().nodeById(invoice->id()), nullptr);
    }

    void anInsertedNodeIsListedUnlessItsTypeWasUnticked_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("down"); // presses from the prompt entry to the type
        QTest::addColumn<bool>("listed");
        QTest::newRow("a type the diagram lacks") << "Template" << 7 << true;
        QTest::newRow("an unticked type") << "Actor" << 1 << false;
    }
    void anInsertedNodeIsListedUnlessItsTypeWasUnticked()
    {
        QFETCH(QString, type);
        QFETCH(int, down);
        QFETCH(bool, listed);
        f->window->ShowAdvancedCommands();
        mainwindow::ItemTypeFilter &types = f->window->context().itemTypes;
        // nodeTypesToShow can be unset, so this is checked before it is dereferenced below.
        QVERIFY(types.nodeTypesToShow);
        if (!listed) {
            // As the item-type dialog leaves it when the type is unticked.
            types.nodeTypesToShow->remove(type);
            types.nodeTypesToHide.insert(type);
        }
        // Both rows start with a type that is not shown, but for different reasons: Template does
        // not occur in the diagram, while Actor was moved to the hidden set. An insert may turn on
        // the first and must respect the second.
        QVERIFY(!types.shows(type));
        inDialog<mainwindow::frmInsertNode>("mnuEditInsertnode", [&](mainwindow::frmInsertNode &dialog) {
            QTest::keyClicks(dialog.nameBox(), QStringLiteral("Fresh"));
            for (int i = 0; i < down; ++i)
                QTest::keyClick(dialog.typeList(), Qt::Key_Down);
            QCOMPARE(dialog.nodeType(), type);
            QTest::keyClick(dialog.typeList(), Qt::Key_Return);
        });
        QCOMPARE(types.shows(type), listed);
        // The root is still current after the insert, so Right is needed to reach the list of its
        // children, where the new node would appear.
        f->press(Qt::Key_Right);
        QCOMPARE(nodeList().contains(QStringLiteral("Fresh: ") + type), listed);
    }

    void addConnectionByKeyboard()
    {
        f->window->ShowAdvancedCommands();
        addCustomerToOrderAssociation(editing::ConnectionDirection::To);
        QCOMPARE(id(), QStringLiteral("customer"));
        // One association is recorded at both ends, and each end words it from its own side: "to
        // Order" here, "from Customer" at Order.
        QCOMPARE(connections().constLast(), QStringLiteral("Association - to Order"));
        f->window->GoToNode(QStringLiteral("order"));
        QCOMPARE(connections().constLast(), QStringLiteral("Association - from Customer"));

        // Saved and opened again, both connections are there.
        f->trigger("mnuFileSave");
        QVERIFY(!f->window->windowTitle().contains(u'*'));
        f->openThroughDialog(m_file);
        f->window->GoToNode(QStringLiteral("order"));
        QCOMPARE(connections().constLast(), QStringLiteral("Association - from Customer"));
        // The edit was saved before the file was opened again, so nothing was at risk and no
        // question may appear.
        QCOMPARE(saveQuestions(), 0);
    }

    void deleteConnectionTicksEntriesOneAndThree()
    {
        f->window->ShowAdvancedCommands();
        f->window->GoToNode(QStringLiteral("order"));
        const QStringList before = connections();
        QCOMPARE(before.size(), 2);
        // Brings the list up to three entries, so that the first and last can be ticked with an
        // untouched one between them.
        addCustomerToOrderAssociation(editing::ConnectionDirection::None);
        f->window->GoToNode(QStringLiteral("order"));
        QCOMPARE(connections().size(), 3);
        inDialog<mainwindow::frmDeleteConnection>("mnuEditDeleteconnection", [&](mainwindow::frmDeleteConnection &dialog) {
            QListWidget *list = dialog.connectionList();
            QVERIFY(list->hasFocus());
            QCOMPARE(accessibleName(list), QStringLiteral("Connection to delete"));
            QCOMPARE(entries(list), connections());
            // Space ticks the current row 0, two presses of Down pass row 1 without ticking it,
            // and the second Space ticks row 2.
            QTest::keyClick(list, Qt::Key_Space);
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Space);
            QCOMPARE(dialog.tickedRows(), (QList<int>{0, 2}));
            QTest::keyClick(list, Qt::Key_Return);
        });
        // Both ticked rows go in one command and the middle one survives. Deleting by row number
        // from the top would shift row 2 after the first removal and hit the wrong entry.
        QCOMPARE(connections(), QStringList{before.at(1)});
        // The association added from Customer went from both ends.
        f->window->GoToNode(QStringLiteral("customer"));
        QVERIFY(!connections().join(u'|').contains(QStringLiteral("Association - ")));
    }

    void aDeletedNodeIsReachableFromNowhere()
    {
        f->window->ShowAdvancedCommands();
        f->window->GoToNode(QStringLiteral("product"));
        // Position 1 is already in use in this document, so Product gets position 2, which is
        // entry(1) in the checks below.
        f->press(Qt::Key_B, Qt::ControlModifier);
        // Going away and coming back puts Product among the visited nodes, so that Back has a
        // deleted node to deal with.
        f->window->GoToNode(QStringLiteral("orderline"));
        f->window->GoToNode(QStringLiteral("product"));
        // Kept in order, so the undo can be checked for the node's old place among its siblings
        // and the old order of its connections.
        const QStringList siblings = nodeList();
        const QStringList itsConnections = connections();
        f->trigger("mnuEditDeletenode");
        QCOMPARE(id(), QStringLiteral("classes"));
        QVERIFY(!nodeList().contains(QStringLiteral("Product: Class")));

        // Its bookmark is hidden and sounds the error; Back leaves the user where they are;
        // Find finds live nodes only.
        QVERIFY(!f->bookmarkMenu().entry(1)->isVisible());
        QVERIFY(f->bookmarkMenu().entry(0)->isVisible());
        // Compared as a difference, because only the one error from the dead bookmark matters
        // here.
        const int errors = f->sound.errors;
        f->press(Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(id(), QStringLiteral("classes"));
        QCOMPARE(f->sound.errors, errors + 1);
        f->press(Qt::Key_Left, Qt::AltModifier);
        QVERIFY(id() != QStringLiteral("product"));
        // A direct jump by id must fail as well, so no lookup may still know the deleted node.
        f->window->GoToNode(QStringLiteral("product"));
        QVERIFY(id() != QStringLiteral("product"));
        // Repeating the search lets it move on from one hit to another, and each landing is
        // checked. One search could stop at a live match and miss a dead one behind it.
        for (int search = 0; search < 3; ++search) {
            const QString problem = inModalDialog<mainwindow::frmFind>(
                [this] { f->trigger("mnuEditFind"); },
                [](mainwindow::frmFind &dialog) {
                    dialog.searchBox()->setText(QStringLiteral("Product"));
                    QTest::keyClick(dialog.searchBox(), Qt::Key_Return);
                });
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            // Looking the id up again proves that the current node is the one the document holds
            // and not a leftover object with the same id.
            QVERIFY(f->state().nodeById(id()) == f->state().currentNode);
            QVERIFY(id() != QStringLiteral("product") && id() != QStringLiteral("refers"));
        }
        f->window->GoToNode(QStringLiteral("orderline"));
        QVERIFY(!connections().join(u'|').contains(QStringLiteral("Product")));
        f->trigger("mnuViewTextview");
        QPlainTextEdit *text = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            text = QApplication::activeWindow() ? QApplication::activeWindow()->findChild<QPlainTextEdit *>() : nullptr;
            return text != nullptr;
        }));
        QVERIFY(text->toPlainText().contains(QStringLiteral("Order Line: Class")));
        QVERIFY(!text->toPlainText().contains(QStringLiteral("Product: Class")));
        QApplication::activeWindow()->close();

        // A single undo has to restore the node, its place, its connections and its bookmark, and
        // make the node current again.
        f->trigger("mnuEditUndo");
        QCOMPARE(lastSaid(), QStringLiteral("Undo delete node Product"));
        QCOMPARE(id(), QStringLiteral("product"));
        QCOMPARE(nodeList(), siblings);
        QCOMPARE(connections(), itsConnections);
        QCOMPARE(f->bookmarkEntries().at(1), QStringLiteral("&2 Product: Class"));
        f->trigger("mnuEditRedo");
        // Redo must hide the bookmark again, so the bookmark belongs to the undo step and is not
        // cleared on the side.
        QCOMPARE(f->bookmarkEntries().at(1), QStringLiteral("-"));
    }

    void theRealInputBoxAndQuestionAreKeyboardDialogs()
    {
        // Made directly on the window, because the commands in this fixture go to the scripted
        // prompts and would not show these dialogs.
        mainwindow::DialogPrompts prompts(f->window.get());
        QString answer;
        QString problem = inModalDialog<QInputDialog>(
            [&] { answer = prompts.askText("Rename node", "Enter new name for node:", "Order"); },
            [&](QInputDialog &dialog) {
                auto *box = dialog.findChild<QLineEdit *>();
                QVERIFY(box && box->hasFocus());
                QCOMPARE(accessibleName(box), QStringLiteral("Enter new name for node:"));
                QCOMPARE(box->text(), QStringLiteral("Order"));
                // Without the selection the typed text would be added to the suggested name and
                // not replace it.
                box->selectAll();
                QTest::keyClicks(box, QStringLiteral("Purchase"));
                QTest::keyClick(box, Qt::Key_Return);
            });
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(answer, QStringLiteral("Purchase"));
        problem = inModalDialog<QInputDialog>([&] { answer = prompts.askText("Rename node", "Name:", "Order"); },
                                              [](QInputDialog &dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // Escape returns an empty answer, the same value that the rename test uses for a cancelled
        // prompt.
        QVERIFY(answer.isEmpty());

        const mainwindow::SaveChangesButtons buttons{"Save", "Don't save", "Cancel"};
        const struct {
            Qt::Key key;
            mainwindow::SaveChangesAnswer answer;
        } keys[] = {{Qt::Key_Return, mainwindow::SaveChangesAnswer::Save},
                    {Qt::Key_Escape, mainwindow::SaveChangesAnswer::Cancel}};
        for (const auto &key : keys) {
            // Starts at the one answer that neither key should give, so a result that was not set
            // cannot pass by accident.
            mainwindow::SaveChangesAnswer given = mainwindow::SaveChangesAnswer::DontSave;
            problem = inModalDialog<QMessageBox>([&] { given = prompts.askSaveChanges("Talvora", "Save changes to Shop?", buttons); },
                                                 [&](QMessageBox &box) { QTest::keyClick(&box, key.key); });
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            // Compared as numbers, so that a mismatch can be printed.
            QCOMPARE(int(given), int(key.answer));
        }
    }

    void unsavedChangesAreNeverLostUnasked_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("open") << "open";
        QTest::newRow("new") << "new";
        QTest::newRow("close") << "close";
    }
    void unsavedChangesAreNeverLostUnasked()
    {
        QFETCH(QString, action);
        f->window->ShowAdvancedCommands();
        // The bytes before any edit, used to show that Cancel writes nothing to the file.
        const QByteArray onDisk = fileBytes(m_file);
        // One function for the three ways of leaving a document, so the same answers can be tried
        // on each row.
        const auto act = [&] {
            if (action == u"open")
                f->trigger("mnuFileOpen");
            else if (action == u"new")
                f->trigger("mnuFileNew");
            else
                f->window->close();
        };
        // No edit, no question.
        act();
        QCOMPARE(saveQuestions(), 0);
        if (action == u"close")
            return; // the window has gone; the other answers are asked below in the open and new rows
        // The first act() may have replaced the document, so the test's own file has to be opened
        // again before it is edited.
        f->openThroughDialog(m_file);
        f->window->GoToNode(QStringLiteral("customer"));
        // Setting the text of the box is enough to change the node's annotation, as the star in
        // the title shows.
        f->window->controls().txtAnnotation->setPlainText(QStringLiteral("A changed note"));
        QVERIFY(f->window->windowTitle().startsWith(QStringLiteral("Online Shop* - ")));

        f->scripted.saveChangesAnswer = mainwindow::SaveChangesAnswer::Cancel;
        act();
        QCOMPARE(saveQuestions(), 1);
        QCOMPARE(f->scripted.messages.constLast().text, QStringLiteral("Save changes to Online Shop?"));
        QCOMPARE(f->scripted.saveChangesButtons, (QStringList{"Save", "Don't save", "Cancel"}));
        // Cancel stops the whole action: the node, the edited note and the file are as they were
        // before the question.
        QCOMPARE(id(), QStringLiteral("customer"));
        QCOMPARE(f->state().currentNode->annotation(), QStringLiteral("A changed note"));
        QCOMPARE(fileBytes(m_file), onDisk);

        f->scripted.saveChangesAnswer = mainwindow::SaveChangesAnswer::Save;
        act();
        QCOMPARE(saveQuestions(), 2);
        // The file is checked after the action has finished, so the save must have gone to the old
        // document's path and not been lost with the switch.
        QVERIFY(fileBytes(m_file).contains("A changed note"));

        // Saving let the action go on, so the file is opened once more. The new document is
        // unchanged, so this open must not add a question to the count.
        f->openThroughDialog(m_file);
        f->window->GoToNode(QStringLiteral("customer"));
        f->window->controls().txtAnnotation->setPlainText(QStringLiteral("Thrown away"));
        f->scripted.saveChangesAnswer = mainwindow::SaveChangesAnswer::DontSave;
        act();
        QCOMPARE(saveQuestions(), 3);
        QVERIFY(!fileBytes(m_file).contains("Thrown away"));
        // The document now showing starts without a star; the discarded edit does not mark it as
        // changed.
        QVERIFY(!f->window->windowTitle().contains(u'*'));
    }

    void closingWithUnsavedChangesAsksAndCancelKeepsTheWindow()
    {
        f->window->controls().txtAnnotation->setPlainText(QStringLiteral("A note"));
        f->scripted.saveChangesAnswer = mainwindow::SaveChangesAnswer::Cancel;
        // close() returns false when the window refuses to close, which is how Cancel shows up to
        // the caller.
        QVERIFY(!f->window->close());
        QVERIFY(f->window->isVisible());
        QCOMPARE(saveQuestions(), 1);
        f->scripted.saveChangesAnswer = mainwindow::SaveChangesAnswer::Save;
        // The refused close kept the unsaved note, so the second attempt asks again, and Save
        // writes the file before the window goes.
        QVERIFY(f->window->close());
        QVERIFY(fileBytes(m_file).contains("A note"));
    }
};

QTEST_MAIN(EditingTest)
#include "tst_editing.moc"
