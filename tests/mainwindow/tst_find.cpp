// Find and Find Next in the real window: the dialog's controls and states, the order of the
// search (nodeRegistry, after the current node, wrapping round), and the "not found" message.
#include "commandsfixture.h"

#include "mainwindow/findcontroller.h"
#include "mainwindow/frmfind.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

// Drives Find as a user does, by keys and clicks in a real window with find.osd open, and reads
// the outcome from the current node's id, the recorded messages and the error sound count. init
// builds a fresh fixture before each case and cleanup drops it, while the settings folder is
// shared by the whole class. Cases open, fill and close the modal dialog through inFindDialog,
// some by way of search, and findNext repeats the search from the main window. The last case
// passes strings and a locale straight to FindController::ContainsText.
class FindTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_settings;
    // Cases count on a dialog nobody has used yet: a click on the names box is meant to untick it,
    // so ticks or text kept from an earlier case would turn the meaning round.
    std::unique_ptr<CommandsFixture> f;

    QString id() { return f->currentID(); }
    void findNext() { f->press(Qt::Key_F3); }

    /// Presses Ctrl+F and runs `steps` in the dialog it shows; the steps must close it.
    void inFindDialog(const std::function<void(mainwindow::frmFind &)> &steps)
    {
        // The key press is handed over as a function because the dialog is modal: the steps have
        // to run while it is open. The string that comes back is empty when all went well.
        const QString problem = inModalDialog<mainwindow::frmFind>([this] { f->press(Qt::Key_F, Qt::ControlModifier); }, steps);
        // Wait until the main window is active again before going on, since the next F3 is meant
        // for it and not for the closing dialog.
        QVERIFY(QTest::qWaitFor([this] { return f->window->isActiveWindow(); }));
        QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("Ctrl+F: ") + problem));
    }

    /// Types the text into the dialog and presses Enter.
    void search(const QString &text)
    {
        // The dialog keeps its last text between openings, so the box is cleared first. Enter then
        // works through the default button, Find Next.
        inFindDialog([&](mainwindow::frmFind &dialog) {
            dialog.searchBox()->clear();
            QTest::keyClicks(dialog.searchBox(), text);
            QTest::keyClick(dialog.searchBox(), Qt::Key_Return);
        });
    }

    int notFoundMessages()
    {
        // Counts over the whole case, so a second failed search is expected to give 2, not 1.
        // Kind, title and text must all match; other messages are left out.
        int count = 0;
        for (const auto &message : std::as_const(f->scripted.messages)) {
            if (message.kind == u"warning" && message.title == u"Not found" && message.text == u"Item not found")
                ++count;
        }
        return count;
    }

private slots:
    void initTestCase() { useTemporarySettings(m_settings); }
    void init()
    {
        f = std::make_unique<CommandsFixture>();
        f->createReal();
        f->open(QStringLiteral("find.osd"));
        QStringList registry;
        for (const auto &node : f->state().nodeRegistry)
            registry.append(node->id());
        // The ids expected in the cases below follow from this order, with the root, shop, in last
        // place. If the diagram changes, this check fails before a case gives a puzzling result.
        QCOMPARE(registry, (QStringList{"order", "customer", "record", "workshop", "street", "shop"}));
    }
    void cleanup() { f.reset(); }

    void theDialogAsItFirstOpens()
    {
        inFindDialog([](mainwindow::frmFind &dialog) {
            QCOMPARE(dialog.objectName(), QStringLiteral("frmFind"));
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Find"));
            QVERIFY(dialog.isModal());
            QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
            // Finds a control by object name and reads its text by type: label, group box, or any
            // button, which covers the check boxes. A name that is not found gives a null pointer,
            // each cast then yields null, and "(missing)" shows up in the failed comparison.
            const auto caption = [&](const char *name) {
                QWidget *control = dialog.findChild<QWidget *>(QLatin1String(name));
                if (auto *label = qobject_cast<QLabel *>(control))
                    return label->text();
                if (auto *frame = qobject_cast<QGroupBox *>(control))
                    return frame->title();
                if (auto *button = qobject_cast<QAbstractButton *>(control))
                    return button->text();
                return QStringLiteral("(missing)");
            };
            QCOMPARE(caption("lblFind"), QStringLiteral("Fi&nd what:"));
            QCOMPARE(caption("fraConditions"), QStringLiteral("Conditions"));
            QCOMPARE(caption("chkNodes"), QStringLiteral("&Items"));
            QCOMPARE(caption("chkAnnotation"), QStringLiteral("&Annotation"));
            QCOMPARE(caption("cmdFind"), QStringLiteral("&Find Next"));
            QCOMPARE(caption("cmdFindCancel"), QStringLiteral("Cancel"));
            // The label's access key, Alt+N here, reaches the search box only through the buddy
            // link.
            QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lblFind"))->buddy(), dialog.searchBox());
            QCOMPARE(dialog.findChild<QWidget *>(QStringLiteral("chkNodes"))->property("tag").toString(),
                     QStringLiteral("frmFind.chkNodes"));
            // The accessible name is the caption without its ampersand.
            QCOMPARE(dialog.searchBox()->accessibleName(), QStringLiteral("Find what:"));
            QVERIFY(dialog.namesBox()->isChecked());
            QVERIFY(!dialog.annotationsBox()->isChecked());
            QVERIFY(dialog.findButton()->isDefault());
            // Find Next is enabled only while there is text; the steps further down type one
            // letter and delete it to see the button follow both ways.
            QVERIFY(!dialog.findButton()->isEnabled());
            QCOMPARE(QApplication::focusWidget(), dialog.searchBox());

            QTest::keyClick(dialog.searchBox(), Qt::Key_Return); // nothing to find: Enter does nothing
            QVERIFY(dialog.isVisible());
            QTest::keyClicks(dialog.searchBox(), QStringLiteral("o"));
            QVERIFY(dialog.findButton()->isEnabled());
            QTest::keyClick(dialog.searchBox(), Qt::Key_Backspace);
            QVERIFY(!dialog.findButton()->isEnabled());
            QTest::keyClick(dialog.searchBox(), Qt::Key_Escape);
            QVERIFY(!dialog.isVisible());
        });
        // Closing with Escape has searched for nothing, so the root is still current.
        QCOMPARE(id(), QStringLiteral("shop"));
    }

    void repeatedFindNextAlternatesBetweenTwoMatches()
    {
        // From the root the search starts at the registry's first node; the annotation alone
        // holding the text does not count while Annotation is unticked.
        search(QStringLiteral("ord"));
        QCOMPARE(id(), QStringLiteral("order"));
        findNext();
        // customer lies between order and record and is passed over, as its match is in the
        // annotation only.
        QCOMPARE(id(), QStringLiteral("record"));
        findNext();
        // Nothing after record matches, so the search wraps from the end of the registry to order
        // at its start.
        QCOMPARE(id(), QStringLiteral("order"));
        findNext();
        QCOMPARE(id(), QStringLiteral("record"));
        QCOMPARE(notFoundMessages(), 0);
        QCOMPARE(f->sound.errors, 0);
    }

    void theRootComesLast()
    {
        search(QStringLiteral("SHOP"));
        // The current node is the root, at index 5, so the search wraps to index 0 and meets
        // workshop at index 3 before it would come back to shop.
        QCOMPARE(id(), QStringLiteral("workshop"));
        findNext();
        // From workshop the search goes on through street to shop, which can match now that it is
        // no longer the current node.
        QCOMPARE(id(), QStringLiteral("shop"));
        findNext();
        QCOMPARE(id(), QStringLiteral("workshop"));
    }

    void theCurrentNodeNeverMatchesItself()
    {
        f->window->GoToNode(QStringLiteral("customer"));
        // Kept for comparison: a search that finds nothing must not add a visit to the history.
        const QStringList history = f->state().backStack;
        search(QStringLiteral("customer"));
        QCOMPARE(notFoundMessages(), 1);
        QCOMPARE(id(), QStringLiteral("customer"));
        QCOMPARE(f->state().backStack, history);
        // F3 repeats the failed search and reports it again rather than staying silent.
        findNext();
        QCOMPARE(notFoundMessages(), 2);
    }

    void withBothBoxesUntickedNothingMatches()
    {
        inFindDialog([](mainwindow::frmFind &dialog) {
            // The names box starts ticked and the annotation box unticked, so this one click
            // leaves both empty. The button is still enabled, because that depends on the text.
            dialog.namesBox()->click();
            QTest::keyClicks(dialog.searchBox(), QStringLiteral("order"));
            dialog.findButton()->click();
        });
        QCOMPARE(notFoundMessages(), 1);
        // Find Next uses the ticks as the dialog left them, so it fails in the same way.
        findNext();
        QCOMPARE(notFoundMessages(), 2);
        QCOMPARE(id(), QStringLiteral("shop"));
    }

    void annotationsAreSearchedWhenTicked()
    {
        inFindDialog([](mainwindow::frmFind &dialog) {
            // Swaps the two ticks, so a match can come only from an annotation. The capitals show
            // that case is ignored there too.
            dialog.namesBox()->click();
            dialog.annotationsBox()->click();
            QTest::keyClicks(dialog.searchBox(), QStringLiteral("ORDERS"));
            QTest::keyClick(dialog.searchBox(), Qt::Key_Return);
        });
        QCOMPARE(id(), QStringLiteral("customer"));
        // The dialog is hidden, not destroyed: it opens again with its boxes as they were, and
        // with the last text selected.
        inFindDialog([](mainwindow::frmFind &dialog) {
            QVERIFY(!dialog.namesBox()->isChecked());
            QVERIFY(dialog.annotationsBox()->isChecked());
            QCOMPARE(dialog.searchBox()->text(), QStringLiteral("ORDERS"));
            QCOMPARE(dialog.searchBox()->selectedText(), QStringLiteral("ORDERS"));
            // The text left from last time is enough to enable the button at once.
            QVERIFY(dialog.findButton()->isEnabled());
            dialog.cancelButton()->click();
        });
    }

    void cancellingStillChangesWhatFindNextLooksFor()
    {
        findNext(); // nothing typed yet: no move, no sound, no message
        QCOMPARE(id(), QStringLiteral("shop"));
        QCOMPARE(f->sound.errors, 0);
        QVERIFY(f->scripted.messages.isEmpty());

        inFindDialog([](mainwindow::frmFind &dialog) {
            QTest::keyClicks(dialog.searchBox(), QStringLiteral("record"));
            // Escape closes the dialog without searching, yet the typed text is what F3 then looks
            // for.
            QTest::keyClick(dialog.searchBox(), Qt::Key_Escape);
        });
        QCOMPARE(id(), QStringLiteral("shop"));
        findNext();
        QCOMPARE(id(), QStringLiteral("record"));
    }

    void lettersBeyondAsciiCompareWithoutCase()
    {
        search(QStringLiteral("STRASSE"));
        QCOMPARE(id(), QStringLiteral("street"));
    }

    void aLanguageChosenOnceTheDialogExistsReachesIt()
    {
        // Opened and cancelled once so that the dialog already exists when the language changes; a
        // dialog first created afterwards would prove nothing about updating its captions.
        inFindDialog([](mainwindow::frmFind &dialog) { dialog.cancelButton()->click(); });
        f->trigger("mnuOptionsLanguageGerman");
        inFindDialog([](mainwindow::frmFind &dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Suchen"));
            QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lblFind"))->text(), QStringLiteral("Suc&hen nach:"));
            QCOMPARE(dialog.namesBox()->text(), QStringLiteral("&Elemente"));
            QCOMPARE(dialog.findButton()->text(), QStringLiteral("&Weitersuchen"));
            QCOMPARE(dialog.searchBox()->accessibleName(), QStringLiteral("Suchen nach:"));
            dialog.cancelButton()->click();
        });
        // The settings folder is set once for all cases, so German is not left chosen for a later
        // one.
        f->trigger("mnuOptionsLanguageEnglish");
    }

    void containsTextFollowsTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("part");
        QTest::addColumn<bool>("contains");
        QTest::newRow("ascii") << "en_GB" << "Order" << "ord" << true;
        QTest::newRow("capitals") << "en_GB" << "RECORD" << "ord" << true;
        QTest::newRow("absent") << "en_GB" << "Order" << "x" << false;
        // The capital form of ß is SS, so the two spellings meet in upper case; plain lower-casing
        // would keep them apart. The ligature row below rests on the same kind of expansion, to
        // FI.
        QTest::newRow("sharp s") << "de_DE" << "Hauptstraße" << "STRASSE" << true;
        QTest::newRow("sharp s searched") << "de_DE" << "HAUPTSTRASSE" << "straße" << true;
        QTest::newRow("final sigma") << "en_GB" << "ΟΔΟΣ" << "οδος" << true;
        QTest::newRow("cyrillic") << "en_GB" << "ПРИВЕТ мир" << "привет" << true;
        QTest::newRow("ligature") << "en_GB" << "ﬁle" << "FILE" << true;
        QTest::newRow("turkish dotted") << "tr_TR" << "İSTANBUL" << "istanbul" << true;
        QTest::newRow("turkish dotless") << "tr_TR" << "ISTANBUL" << "istanbul" << false;
        QTest::newRow("english i") << "en_GB" << "ISTANBUL" << "istanbul" << true;
    }
    void containsTextFollowsTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(QString, part);
        QFETCH(bool, contains);
        // The locale is given explicitly, so the result does not hang on the language of the
        // machine running the test.
        QCOMPARE(mainwindow::FindController::ContainsText(text, part, QLocale(locale)), contains);
    }
};

QTEST_MAIN(FindTest)
#include "tst_find.moc"
