// Back and forward through the nodes presented, with Alt+Left and Alt+Right in the real window.
#include "commandsfixture.h"

class HistoryTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_settings;
    std::unique_ptr<CommandsFixture> f;

    void back() { f->press(Qt::Key_Left, Qt::AltModifier); }
    void forward() { f->press(Qt::Key_Right, Qt::AltModifier); }
    QString id() { return f->currentID(); }

private slots:
    void initTestCase() { useTemporarySettings(m_settings); }
    void init()
    {
        f = std::make_unique<CommandsFixture>();
        f->createReal();
        f->open(QStringLiteral("shop.osd"));
        QCOMPARE(id(), QStringLiteral("shop"));
    }
    void cleanup() { f.reset(); }

    void nothingToGoBackOrForwardToAfterAnOpen()
    {
        back(); // the root is the only entry; Alt+Left must not reach the list (Left goes to the parent)
        forward();
        QCOMPARE(f->sound.errors, 2);
        QCOMPARE(id(), QStringLiteral("shop"));
        QCOMPARE(f->state().backStack, QStringList{QStringLiteral("shop")});
    }

    void backAndForwardRetraceTheVisits()
    {
        f->press(Qt::Key_Right); // orders
        f->press(Qt::Key_Right); // customer
        f->press(Qt::Key_Down);  // order
        QCOMPARE(id(), QStringLiteral("order"));
        back();
        QCOMPARE(id(), QStringLiteral("customer"));
        back();
        QCOMPARE(id(), QStringLiteral("orders"));
        forward();
        QCOMPARE(id(), QStringLiteral("customer"));
        forward();
        QCOMPARE(id(), QStringLiteral("order"));
        QCOMPARE(f->sound.errors, 0);
        forward();
        QCOMPARE(f->sound.errors, 1);
        QCOMPARE(id(), QStringLiteral("order"));
        QCOMPARE(f->state().backStack,
                 (QStringList{QStringLiteral("shop"), QStringLiteral("orders"), QStringLiteral("customer"),
                              QStringLiteral("order")}));
        back();
        back();
        back();
        QCOMPARE(id(), QStringLiteral("shop"));
        back();
        QCOMPARE(f->sound.errors, 2);
        QCOMPARE(id(), QStringLiteral("shop"));
    }

    void aNewPathDropsTheWayForward()
    {
        f->press(Qt::Key_Right); // orders
        f->press(Qt::Key_Right); // customer
        back();                  // orders
        f->press(Qt::Key_Down);  // archive: a way of its own
        QCOMPARE(id(), QStringLiteral("archive"));
        forward();
        QCOMPARE(f->sound.errors, 1);
        QCOMPARE(id(), QStringLiteral("archive"));
        QVERIFY(f->state().forwardStack.isEmpty());
    }

    void walkingTheWayForwardUsesItUp()
    {
        f->press(Qt::Key_Right); // orders
        f->press(Qt::Key_Right); // customer
        back();                  // orders
        f->press(Qt::Key_Right); // customer again, by another key
        QCOMPARE(id(), QStringLiteral("customer"));
        QCOMPARE(f->state().backStack,
                 (QStringList{QStringLiteral("shop"), QStringLiteral("orders"), QStringLiteral("customer")}));
        forward();
        QCOMPARE(f->sound.errors, 1);
        back();
        QCOMPARE(id(), QStringLiteral("orders"));
    }

    void presentingTheSameNodeAgainAddsNothing()
    {
        f->press(Qt::Key_Right); // orders
        const QStringList before = f->state().backStack;
        f->window->ShowCurrentNode();
        f->window->GoToNode(QStringLiteral("orders"));
        f->window->GoToNode(QStringLiteral("no such node")); // presents the current node again
        f->state().currentNode->setName(QStringLiteral("Renamed"));
        f->window->GoToNode(QStringLiteral("orders"));
        QCOMPARE(f->state().backStack, before);
        QCOMPARE(f->selectedNodeEntry(), QStringLiteral("Renamed: Class Diagram"));
    }

    void theWayForwardOutlivesAnOpenOnlyFromTheNewRoot()
    {
        // Forward list [orders, shop]: the root is on top.
        f->press(Qt::Key_Right); // orders
        f->press(Qt::Key_Left);  // shop
        f->press(Qt::Key_Right); // orders
        back();                  // shop
        back();                  // orders
        QCOMPARE(f->state().forwardStack, (QStringList{QStringLiteral("orders"), QStringLiteral("shop")}));
        f->open(QStringLiteral("shop.osd"));
        // Presenting the new root walked the way forward one step: orders is still ahead.
        QCOMPARE(f->state().backStack, QStringList{QStringLiteral("shop")});
        forward();
        QCOMPARE(id(), QStringLiteral("orders"));
        QCOMPARE(f->sound.errors, 0);

        back(); // shop, with orders ahead: not the root, so the next open drops it
        f->open(QStringLiteral("shop.osd"));
        forward();
        QCOMPARE(f->sound.errors, 1);
        QCOMPARE(id(), QStringLiteral("shop"));
    }
};

QTEST_MAIN(HistoryTest)
#include "tst_history.moc"
