// Bookmarks in the real window: Ctrl+Shift+digit sets, Ctrl+digit goes, Add bookmark fills the
// lowest free position, menu entries lead to their nodes, and a document brings its own.
#include "commandsfixture.h"

// Drives the bookmark commands of a real main window with simulated keys and checks the menu
// entries, the stored bookmark map, the current node and the error count. The fixture is rebuilt
// with shop.osd open before each test, so bookmarks and error counts start afresh. Positions count
// from one on the keyboard and in the menu texts, but from zero in the map's keys and in entry(),
// so Ctrl+Shift+2 is stored under "1".
class BookmarksTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_settings;
    std::unique_ptr<CommandsFixture> f;

    void set(Qt::Key digit) { f->press(digit, Qt::ControlModifier | Qt::ShiftModifier); }
    void go(Qt::Key digit) { f->press(digit, Qt::ControlModifier); }
    QString id() { return f->currentID(); }

private slots:
    void initTestCase() { useTemporarySettings(m_settings); }
    void init()
    {
        f = std::make_unique<CommandsFixture>();
        f->createReal();
        f->open(QStringLiteral("shop.osd"));
    }
    void cleanup() { f.reset(); }

    void settingTheSecondInAFreshDiagramLeavesTheFirstHidden()
    {
        QCOMPARE(f->bookmarkEntries(), QStringList{QStringLiteral("-")});
        set(Qt::Key_2);
        // Setting position 2 in an empty menu also needs an entry for position 1, which stays a
        // "-" placeholder and gets no key in the map.
        QCOMPARE(f->bookmarkEntries(), (QStringList{QStringLiteral("-"), QStringLiteral("&2 Shop: Model")}));
        QCOMPARE(f->state().bookmarks, (QMap<QString, QString>{{QStringLiteral("1"), QStringLiteral("shop")}}));
        f->press(Qt::Key_Right); // orders
        go(Qt::Key_1);
        // The placeholder at position 1 counts as no bookmark: the error sounds and the user stays
        // on orders.
        QCOMPARE(f->sound.errors, 1);
        QCOMPARE(id(), QStringLiteral("orders"));
        go(Qt::Key_2);
        QCOMPARE(id(), QStringLiteral("shop"));
        go(Qt::Key_3); // no entry at all
        // The count adds up over the test: one error from the placeholder, one from the position
        // that has no entry.
        QCOMPARE(f->sound.errors, 2);
    }

    void settingAPositionAgainReplacesItsBookmark()
    {
        set(Qt::Key_1);
        f->press(Qt::Key_Right); // orders
        set(Qt::Key_1);
        // A single entry shows that the second set replaced the first one and did not take
        // position 2.
        QCOMPARE(f->bookmarkEntries(), QStringList{QStringLiteral("&1 Orders: Class Diagram")});
        f->press(Qt::Key_Left); // shop
        go(Qt::Key_1);
        QCOMPARE(id(), QStringLiteral("orders"));
        QCOMPARE(f->sound.errors, 0);
    }

    void addBookmarkFillsTheLowestHiddenEntryFirst()
    {
        set(Qt::Key_3);
        QCOMPARE(f->bookmarkEntries(), (QStringList{"-", "-", "&3 Shop: Model"}));
        f->press(Qt::Key_Right); // orders
        f->press(Qt::Key_B, Qt::ControlModifier);
        f->press(Qt::Key_Right); // customer
        f->press(Qt::Key_B, Qt::ControlModifier);
        f->press(Qt::Key_Down); // order
        f->trigger("mnuBookmarksAddbookmark");
        // Orders and Customer take the placeholders at 1 and 2. Position 3 is held by Shop, so
        // Order gets a new entry at 4.
        QCOMPARE(f->bookmarkEntries(), (QStringList{"&1 Orders: Class Diagram", "&2 Customer: Class",
                                                    "&3 Shop: Model", "&4 Order: Class"}));
        QCOMPARE(f->state().bookmarks, (QMap<QString, QString>{{"0", "orders"}, {"1", "customer"}, {"2", "shop"},
                                                               {"3", "order"}}));
        go(Qt::Key_2);
        QCOMPARE(id(), QStringLiteral("customer"));
        go(Qt::Key_4);
        QCOMPARE(id(), QStringLiteral("order"));
    }

    void bookmarkingSaysWhatWasBookmarked()
    {
        f->press(Qt::Key_Right); // orders
        f->announcer.said.clear(); // what the open said
        f->press(Qt::Key_B, Qt::ControlModifier);
        set(Qt::Key_3);
        // Both ways of setting are announced in the same form with the position as the user counts
        // it. Ctrl+B took 1, the lowest free one, and position 2 was skipped.
        QCOMPARE(f->announcer.said, (QStringList{QStringLiteral("Bookmark 1: Orders: Class Diagram"),
                                                 QStringLiteral("Bookmark 3: Orders: Class Diagram")}));
    }

    void controlZeroIsTheTenthPosition()
    {
        set(Qt::Key_0);
        QCOMPARE(f->bookmarkMenu().count(), 10);
        QCOMPARE(f->bookmarkEntries().mid(0, 9), QStringList(9, QStringLiteral("-")));
        const QAction *tenth = f->bookmarkMenu().entry(9);
        QCOMPARE(tenth->text(), QStringLiteral("&10 Shop: Model"));
        // A mnemonic is the one character after the ampersand, so "&10" answers to Alt+1, the same
        // key as the first entry.
        QCOMPARE(QKeySequence::mnemonic(tenth->text()), QKeySequence(Qt::ALT | Qt::Key_1));
        f->press(Qt::Key_Right); // orders
        go(Qt::Key_9); // a hidden placeholder
        QCOMPARE(f->sound.errors, 1);
        go(Qt::Key_0);
        QCOMPARE(id(), QStringLiteral("shop"));
    }

    void aDocumentBringsItsBookmarksAndTheNextOpenClearsThem()
    {
        f->open(QStringLiteral("bookmarked.osd"));
        // The names are the document's, not the nodes' display names.
        QCOMPARE(f->bookmarkEntries(), (QStringList{"&1 The order", "&2 Customer: Class"}));
        f->bookmarkMenu().entry(0)->trigger();
        QCOMPARE(id(), QStringLiteral("order"));
        go(Qt::Key_2);
        QCOMPARE(id(), QStringLiteral("customer"));
        go(Qt::Key_3);
        QCOMPARE(f->sound.errors, 1);
        // A bookmark set now follows the document's.
        f->press(Qt::Key_B, Qt::ControlModifier);
        // The document filled positions 1 and 2, so the new bookmark gets position 3, which is
        // index 2 here.
        QCOMPARE(f->bookmarkEntries().value(2), QStringLiteral("&3 Customer: Class"));

        f->open(QStringLiteral("shop.osd"));
        QCOMPARE(f->bookmarkEntries(), QStringList{QStringLiteral("-")});
        QVERIFY(f->state().bookmarks.isEmpty());
        go(Qt::Key_1);
        // The fixture is still the same one, so this error adds to the one counted before the
        // second open.
        QCOMPARE(f->sound.errors, 2);
    }

    void aBookmarkWhoseNodeIsGoneLeavesTheCurrentNode()
    {
        set(Qt::Key_1);
        f->press(Qt::Key_Right); // orders
        // Overwrites the stored id behind position 1 without touching the menu, so the entry is
        // still there but its id leads to no node.
        f->state().bookmarks.insert(QStringLiteral("0"), QStringLiteral("deleted-node"));
        go(Qt::Key_1);
        QCOMPARE(id(), QStringLiteral("orders"));
        QCOMPARE(f->selectedNodeEntry(), QStringLiteral("Orders: Class Diagram"));
    }
};

QTEST_MAIN(BookmarksTest)
#include "tst_bookmarks.moc"
