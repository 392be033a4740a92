// Save and Save As in the real window: the dialog's texts and proposed name, the overwrite
// question, a round trip of the whole diagram, and saves that fail without harming the old file.
#include "commandsfixture.h"

#include "documents/diagramdump.h"
#include "mainwindow/dialogprompts.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Makes every file write beyond `bytes` fail (EFBIG) while it lives: a full disk that even
// root cannot write past.
class FileSizeLimit
{
public:
    // The old limits are read first, because both the lowered limit and the destructor start from
    // them.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // By default SIGXFSZ ends the process. With the signal ignored, the write call returns an
        // error instead, which is what the saving code has to cope with.
        std::signal(SIGXFSZ, SIG_IGN);
        // Starting from a copy keeps the hard limit as it was. Only the soft limit is lowered, and
        // a process may raise that again without special rights, so the destructor can undo it.
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }
    // False when the limit could not be set; a test must check it, or its save would simply
    // succeed.
    bool active() const { return m_active; }

private:
    rlimit m_saved{};
    bool m_active = false;
};

} // namespace

// Each test gets an empty work folder and a window whose prompts are scripted: the answers are set
// beforehand, and the dialogs and messages are recorded for checking. Saves go through Ctrl+S or
// the Save As menu item, and the results are read back from disk as bytes. What links the tests is
// the current file name in the window's context: it decides whether Save writes directly or asks,
// and it may change only when an open or a save succeeds.
class SavingTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_settings;
    // Owns the window and the scripted prompts; replaced for each test.
    std::unique_ptr<CommandsFixture> f;
    std::unique_ptr<QTemporaryDir> m_work;

    // Only builds the path. Nothing has to exist there, and the name may contain folders, which
    // the failing saves make use of.
    QString work(const QString &name) const { return m_work->filePath(name); }
    ScriptedPrompts &prompts() { return f->scripted; }
    // Goes through the keyboard shortcut, so the key binding is tested along with the command.
    void save() { f->press(Qt::Key_S, Qt::ControlModifier); }

    /// A copy of a fixture in the work folder, opened through File Open.
    QString openCopy(const QString &fixture, const QString &name)
    {
        const QString path = work(name);
        // QFile::copy refuses to replace an existing file, so an earlier copy has to go first.
        QFile::remove(path);
        if (!QFile::copy(WindowFixture::fixture(fixture), path))
            qWarning("cannot copy the fixture %s", qPrintable(fixture));
        // Opening through the dialog, unlike the fixture's plain open, gives the window a current
        // file name when the file is read as a diagram document, so a later Save needs no dialog.
        f->openThroughDialog(path);
        return path;
    }

    // Returns only the recorded warnings, each as "title | text"; questions are left out.
    QStringList warnings() const
    {
        QStringList texts;
        for (const auto &message : std::as_const(f->scripted.messages)) {
            if (message.kind == u"warning")
                texts.append(message.title + QStringLiteral(" | ") + message.text);
        }
        return texts;
    }

private slots:
    void initTestCase() { useTemporarySettings(m_settings); }
    void init()
    {
        m_work = std::make_unique<QTemporaryDir>();
        f = std::make_unique<CommandsFixture>();
        f->createReal();
    }
    void cleanup()
    {
        // The window goes before the folder that its files live in.
        f.reset();
        m_work.reset();
    }

    void saveAsShowsItsDialogAndThenSaveWritesWithoutIt()
    {
        f->open(QStringLiteral("shop.osd")); // not through the dialog: no current file name
        prompts().fileToSave.clear();        // Cancel
        save();
        QCOMPARE(prompts().saveDialogs.size(), 1);
        const ScriptedPrompts::SaveDialog dialog = prompts().saveDialogs.constFirst();
        QCOMPARE(dialog.title, QStringLiteral("Save diagram as Ostra file"));
        QCOMPARE(dialog.filter, QStringLiteral("Ostra Diagram (*.osd)"));
        QCOMPARE(dialog.defaultSuffix, QStringLiteral("osd"));
        // With no current file there is no name to derive a proposal from, so a fixed one is
        // offered.
        QCOMPARE(dialog.proposedName, QStringLiteral("Ostra Diagram"));
        // Cancelling must neither create a file nor show a message.
        QVERIFY(QDir(m_work->path()).isEmpty());
        QVERIFY(prompts().messages.isEmpty());

        const QString chosen = work(QStringLiteral("chosen.osd"));
        prompts().fileToSave = chosen;
        f->trigger("mnuFileSaveas");
        QVERIFY(fileBytes(chosen).startsWith("<diagram languageVersion=\"1000\" type=\"uml\"><node id=\"shop\""));
        QCOMPARE(f->window->context().currentFileName, chosen);

        // Changes the model directly, so that the second write can be told from the first by its
        // contents.
        f->state().rootNode->setName(QStringLiteral("Renamed shop"));
        save();
        QCOMPARE(prompts().saveDialogs.size(), 2); // Save now goes straight to the file
        QVERIFY(fileBytes(chosen).contains("name=\"Renamed shop\""));
        QVERIFY(prompts().messages.isEmpty());
    }

    // Uses the real prompts instead of the scripted ones, to check the actual Qt dialogs that the
    // other tests replace.
    void theSaveDialogIsASaveDialogWithTheProposedName()
    {
        mainwindow::DialogPrompts real(f->window.get());
        const QString proposed = work(QStringLiteral("model.osd"));
        QStringList seen;
        // Must be queued before saveFileName, which blocks until its dialog is closed; the timer
        // then finds that dialog as the active modal widget.
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen << dialog->windowTitle() << dialog->nameFilters().join(u';') << dialog->defaultSuffix()
                 << dialog->selectedFiles().value(0)
                 << QString::number(dialog->acceptMode() == QFileDialog::AcceptSave)
                 << QString::number(dialog->testOption(QFileDialog::DontConfirmOverwrite));
            // accept() is protected in QFileDialog, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        const QString chosen = real.saveFileName(QStringLiteral("Save diagram as Ostra file"),
                                                 QStringLiteral("Ostra Diagram (*.osd)"), QStringLiteral("osd"), proposed);
        // The last two values say that it is a save dialog and that Qt's own overwrite check is
        // off. The program asks that question itself, as replacingAFileAsksFirst shows.
        QCOMPARE(seen, (QStringList{"Save diagram as Ostra file", "Ostra Diagram (*.osd)", "osd", proposed, "1", "1"}));
        QCOMPARE(chosen, proposed);

        // Enter alone in the overwrite question keeps the file.
        QStringList question;
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            question << box->windowTitle() << box->text()
                     << QString::number(box->standardButtons() == (QMessageBox::Yes | QMessageBox::No));
            // Return presses the default button, so the negative result below shows that No is the
            // default.
            QTest::keyClick(box, Qt::Key_Return);
        });
        QVERIFY(!real.question(QStringLiteral("Save diagram as Ostra file"), QStringLiteral("x already exists.")));
        QCOMPARE(question, (QStringList{"Save diagram as Ostra file", "x already exists.", "1"}));
    }

    // Runs the same Save As twice over an existing file, answering No and then Yes, and follows
    // with a plain Save.
    void replacingAFileAsksFirst()
    {
        f->open(QStringLiteral("shop.osd"));
        const QString target = work(QStringLiteral("old.osd"));
        QVERIFY(writeBytes(target, "old contents"));
        prompts().fileToSave = target;

        prompts().answerYes = false;
        f->trigger("mnuFileSaveas");
        QCOMPARE(prompts().messages.size(), 1);
        QCOMPARE(prompts().messages[0].kind, QStringLiteral("question"));
        QCOMPARE(prompts().messages[0].title, QStringLiteral("Save diagram as Ostra file"));
        QCOMPARE(prompts().messages[0].text,
                 QDir::toNativeSeparators(target) + QStringLiteral(" already exists.\r\nDo you want to replace it?"));
        QCOMPARE(fileBytes(target), QByteArray("old contents"));
        // A refused replacement must not make the target the current file, or the next Save would
        // write over it unasked.
        QVERIFY(f->window->context().currentFileName.isEmpty());

        prompts().answerYes = true;
        f->trigger("mnuFileSaveas");
        QVERIFY(fileBytes(target).startsWith("<diagram"));
        QCOMPARE(f->window->context().currentFileName, target);

        // Save replaces the file it knows without asking.
        QVERIFY(writeBytes(target, "changed on disk"));
        save();
        // Still the two questions from the Save As runs; Save has added none.
        QCOMPARE(prompts().messages.size(), 2);
        QVERIFY(fileBytes(target).startsWith("<diagram"));
    }

    // A failed open leaves both the diagram and its file name in place, so the next Save goes to
    // shop.osd and not to the malformed file.
    void aFileThatCouldNotBeOpenedIsNotSavedOver()
    {
        const QString opened = openCopy(QStringLiteral("shop.osd"), QStringLiteral("shop.osd"));
        const QString broken = openCopy(QStringLiteral("malformed.osd"), QStringLiteral("malformed.osd"));
        QCOMPARE(warnings().size(), 1);
        QCOMPARE(f->state().rootID, QStringLiteral("shop"));
        const QByteArray brokenBytes = fileBytes(broken);
        // Makes the write visible: without this change the file would start with "<diagram" even
        // if Save had done nothing.
        QVERIFY(writeBytes(opened, "old"));
        save();
        QCOMPARE(fileBytes(broken), brokenBytes);
        QVERIFY(fileBytes(opened).startsWith("<diagram"));
        QVERIFY(prompts().saveDialogs.isEmpty());
    }

    void filesReadAsXmlOrXmiAreNeverWrittenOver_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("proposed");
        // The upper-case suffix checks that the file type is recognised regardless of case; the
        // proposal swaps the suffix and keeps the base name, so "Shop.XML" gives "Shop.osd".
        QTest::newRow("document named .XML") << "shop.osd" << "Shop.XML" << "Shop.osd";
        QTest::newRow("converted XMI") << "shop.xmi" << "model.xmi" << "model.osd";
        QTest::newRow("converted UML 2 model") << "shop.uml" << "model.uml" << "model.osd";
    }
    void filesReadAsXmlOrXmiAreNeverWrittenOver()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, name);
        QFETCH(QString, proposed);
        const QString opened = openCopy(fixture, name);
        // Proves that the file was really read or converted before its saving is tested.
        QCOMPARE(f->state().rootNode->name(), QStringLiteral("Shop"));
        const QByteArray original = fileBytes(opened);
        // Makes the scripted dialog accept whatever name it is offered, as the file found under
        // that name below confirms.
        prompts().fileToSave = QStringLiteral("<proposed>");
        save();
        QCOMPARE(prompts().saveDialogs.size(), 1);
        // The proposal is a full path beside the opened file, not just a name.
        QCOMPARE(prompts().saveDialogs[0].proposedName, work(proposed));
        QCOMPARE(fileBytes(opened), original);
        QVERIFY(fileBytes(work(proposed)).startsWith("<diagram"));
        QCOMPARE(f->window->context().currentFileName, work(proposed));
        // From now on Save writes the diagram document, still without touching what was opened.
        save();
        // The count is still one, because the first save made the new document the current file.
        QCOMPARE(prompts().saveDialogs.size(), 1);
        QCOMPARE(fileBytes(opened), original);
        f->openThroughDialog(work(proposed));
        QCOMPARE(f->nodeEntries(), QStringList{QStringLiteral("Shop: Model")});
    }

    void aRoundTripGivesBackTheDiagram()
    {
        const QString path = openCopy(QStringLiteral("shop.osd"), QStringLiteral("shop.osd"));
        model::DiagramState &state = f->state();
        state.nodeById(QStringLiteral("customer"))->setName(QStringLiteral("Client"));
        state.nodeById(QStringLiteral("order"))->setAnnotation(QStringLiteral("First line\r\nSecond line"));
        // An annotation of blanks only, which is expected to come back empty.
        state.nodeById(QStringLiteral("item"))->setAnnotation(QStringLiteral("   "));
        model::CNode *const invoice = state.nodeById(QStringLiteral("invoice"));
        // Negative and zero coordinates, here and in the points, check that signs and zeros
        // survive the file.
        invoice->location().setX(-7);
        invoice->location().setY(0);
        invoice->points() = {{1, 2}, {-3, 40}};
        f->window->GoToNode(QStringLiteral("order"));
        // Puts Order under bookmark 1. Ctrl+B further down picks the number itself and takes 2 for
        // the customer, already listed under its new name.
        f->press(Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier);
        f->window->GoToNode(QStringLiteral("customer"));
        f->press(Qt::Key_B, Qt::ControlModifier);
        const QStringList bookmarks = f->bookmarkEntries();
        QCOMPARE(bookmarks, (QStringList{"&1 Order: Class", "&2 Client: Class"}));
        // A copy, since state is a reference to data that reopening the file replaces.
        const QMap<QString, QString> targets = state.bookmarks;
        save();
        QCOMPARE(prompts().saveDialogs.size(), 0);
        QVERIFY(prompts().messages.isEmpty());

        // Keep the saved tree; the format ends every annotation with text in CR LF (one read
        // from a document already does).
        model::CNode *const saved = state.rootNode;
        // Has to come before the loop, which would otherwise add a line end to the three blanks
        // and expect text where the file gives none.
        state.nodeById(QStringLiteral("item"))->setAnnotation(QString());
        for (model::CNode *node : state.nodeRegistry) {
            // Only "First line\r\nSecond line" style texts gain a line end; annotations read from
            // the document already have theirs and must not get a second.
            if (!node->annotation().isEmpty() && !node->annotation().endsWith(QStringLiteral("\r\n")))
                node->appendAnnotation(QStringLiteral("\r\n"));
        }
        // Dumped to text before reopening, so the later comparison does not need the old tree.
        const QString expected = documents::DumpNodeTree(*saved);
        // Shows that the dump really covers annotations and, below, points; otherwise two equal
        // dumps would prove little.
        QVERIFY(expected.contains(QStringLiteral("note \"First line\\r\\nSecond line\\r\\n\"")));
        QVERIFY(expected.contains(QStringLiteral("points (1,2) (-3,40)")));

        f->openThroughDialog(path);
        // Confirms that the tree was read anew and that the dump is not compared with itself.
        QVERIFY(f->state().rootNode != saved);
        QCOMPARE(documents::DumpNodeTree(*f->state().rootNode), expected);
        QCOMPARE(f->bookmarkEntries(), bookmarks);
        QCOMPARE(f->state().bookmarks, targets);
        f->press(Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(f->currentID(), QStringLiteral("customer"));
    }

    // The text in the column selects the branches of the test. A value that matches none of the
    // named cases is treated as the read-only folder.
    void aFailedSaveLeavesTheOldFileAndSaysWhy_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("folder missing") << "folder missing";
        QTest::newRow("folder is a file") << "folder is a file";
        QTest::newRow("disk full over an old file") << "disk full";
        QTest::newRow("read-only folder") << "read-only folder";
    }
    void aFailedSaveLeavesTheOldFileAndSaysWhy()
    {
        QFETCH(QString, how);
        const QString opened = openCopy(QStringLiteral("shop.osd"), QStringLiteral("opened.osd"));
        const QByteArray old = "<diagram>the old file</diagram>";
        QString target;
        QString guarded; // a file that must stay as it is
        // Stays null except in the disk-full row.
        std::unique_ptr<FileSizeLimit> limit;
        prompts().answerYes = true;

        if (how == u"folder missing") {
            target = work(QStringLiteral("no such folder/diagram.osd"));
        } else if (how == u"folder is a file") {
            guarded = work(QStringLiteral("plain.txt"));
            QVERIFY(writeBytes(guarded, old));
            // Uses a plain file as if it were a folder, so nothing can be created at this path.
            target = guarded + QStringLiteral("/diagram.osd");
        } else if (how == u"disk full") {
            // Save itself, over the file it opened.
            QVERIFY(writeBytes(opened, old));
            // Leaves target empty, which later stands for "the opened file itself".
            guarded = opened;
        } else {
            if (::geteuid() == 0)
                QSKIP("root writes into read-only folders; the other rows cover failing saves");
            QDir().mkpath(work(QStringLiteral("locked")));
            guarded = work(QStringLiteral("locked/diagram.osd"));
            QVERIFY(writeBytes(guarded, old));
            // Done after the old file is written. Without the write right, entries cannot be
            // created or replaced in the folder, yet the file can still be read for the
            // comparison.
            QFile::setPermissions(work(QStringLiteral("locked")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            target = guarded;
        }

        // Taken once the setup is finished, so any difference afterwards comes from the save.
        // Hidden entries are included to catch temporary files with dotted names.
        const QStringList before = QDir(m_work->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        if (how == u"disk full") {
            // The opening of the saved shop diagram, checked in the first test, is already 58
            // bytes long, so the whole document cannot fit in 64.
            limit = std::make_unique<FileSizeLimit>(64);
            QVERIFY(limit->active());
            save();
            // The limit applies to the whole process, so it is lifted as soon as the save has
            // returned.
            limit.reset();
        } else {
            prompts().fileToSave = target;
            f->trigger("mnuFileSaveas");
        }
        // Gives the write right back, so that the temporary folder can be removed with its
        // contents.
        if (how == u"read-only folder")
            QFile::setPermissions(work(QStringLiteral("locked")),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        const QString shown = QDir::toNativeSeparators(target.isEmpty() ? opened : target);
        const QStringList messages = warnings();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(QStringLiteral("Save diagram as Ostra file | ") + shown + QStringLiteral(": ")),
                 qPrintable(messages[0]));
        // The 2 counts the colon and the space, so the message must have at least one character of
        // reason after them.
        QVERIFY2(messages[0].size() > QStringLiteral("Save diagram as Ostra file | ").size() + shown.size() + 2,
                 "the reason is missing");
        if (!guarded.isEmpty())
            QCOMPARE(fileBytes(guarded), old);
        // Applies to the missing folder and the plain file used as one. In the read-only row the
        // target is the guarded file, which has to exist.
        if (!target.isEmpty() && target != guarded)
            QVERIFY(!QFileInfo::exists(target));
        // No half-written file is left behind.
        QCOMPARE(QDir(m_work->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
        // A failed Save As does not take over the new name: the next Save would still go to the
        // opened file.
        QCOMPARE(f->window->context().currentFileName, opened);
        QCOMPARE(f->currentID(), QStringLiteral("shop"));
    }
};

QTEST_MAIN(SavingTest)
#include "tst_saving.moc"
