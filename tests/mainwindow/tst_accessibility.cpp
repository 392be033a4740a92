// What a screen reader learns through Qt's accessibility interfaces: the boxes' names, the
// selected node entry and the texts, and the events that announce a move.
#include "windowfixture.h"

#include "mainwindow/frmshow.h"
#include "mainwindow/screenreaderannouncer.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPlainTextEdit>

// Offscreen, Qt's platform accessibility stays off, so widgets send no events. Qt's own
// accessibility tests switch it on through the platform integration; its headers are private
// and not packaged here, so the two exported functions used are declared by hand.
class QPlatformAccessibility
{
public:
    void setActive(bool active);
};
class QPlatformIntegration
{
public:
    QPlatformAccessibility *accessibility() const;
};
class QGuiApplicationPrivate
{
public:
    static QPlatformIntegration *platform_integration;
};

namespace {

struct RecordedEvent {
    QAccessible::Event type;
    QObject *object;
    int child;
    /// What the object (or its child) was called when the event was sent.
    QString name;
};
QList<RecordedEvent> g_events;

void recordEvent(QAccessibleEvent *event)
{
    QAccessibleInterface *source = event->accessibleInterface();
    g_events.append({event->type(), event->object(), event->child(), source ? source->text(QAccessible::Name) : QString()});
}

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_settings;
    std::unique_ptr<WindowFixture> f;

    bool sawEvent(QAccessible::Event type, QObject *object, int child)
    {
        for (const RecordedEvent &event : std::as_const(g_events)) {
            if (event.type == type && event.object == object && event.child == child)
                return true;
        }
        return false;
    }

    /// Positions of the focus events, in the order sent: (object, child).
    QList<QPair<QObject *, int>> focusEvents() const
    {
        QList<QPair<QObject *, int>> focus;
        for (const RecordedEvent &event : std::as_const(g_events)) {
            if (event.type == QAccessible::Focus)
                focus.append({event.object, event.child});
        }
        return focus;
    }

private slots:
    void initTestCase()
    {
        useTemporarySettings(m_settings);
        QAccessible::installUpdateHandler(recordEvent);
        QPlatformAccessibility *platform = QGuiApplicationPrivate::platform_integration
            ? QGuiApplicationPrivate::platform_integration->accessibility() : nullptr;
        if (!platform)
            QSKIP("this platform has no accessibility");
        platform->setActive(true);
        QVERIFY(QAccessible::isActive());
    }
    void init()
    {
        f = std::make_unique<WindowFixture>();
        f->open(QStringLiteral("shop.osd"));
        g_events.clear();
    }
    void cleanup() { f.reset(); }

    void boxesAreNamedAndReportWhatTheyShow()
    {
        f->window->GoToNode(QStringLiteral("customer"));
        const mainwindow::MainWindowControls &c = f->window->controls();
        const QList<QPair<QWidget *, QString>> boxes = {
            {c.lstNodes, QStringLiteral("Current node")},
            {c.txtNodeInfo, QStringLiteral("Node Info")},
            {c.lstConnections, QStringLiteral("Connections")},
            {c.txtConnectionInfo, QStringLiteral("Connection Info")},
            {c.txtAnnotation, QStringLiteral("Annotation")},
            {c.txtJoystick, QStringLiteral("Joystick")},
        };
        for (const auto &[box, name] : boxes) {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
            QVERIFY(accessible);
            QCOMPARE(accessible->text(QAccessible::Name), name);
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(c.lstNodes)->role(), QAccessible::List);
        QCOMPARE(QAccessible::queryAccessibleInterface(c.txtNodeInfo)->role(), QAccessible::EditableText);

        // The selected entry of the node list is the current node.
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(c.lstNodes);
        bool found = false;
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface *entry = list->child(i);
            if (entry->state().selected) {
                QCOMPARE(entry->text(QAccessible::Name), QStringLiteral("Customer: Class"));
                found = true;
            }
        }
        QVERIFY(found);
        QAccessibleTextInterface *info = QAccessible::queryAccessibleInterface(c.txtNodeInfo)->textInterface();
        QVERIFY(info);
        QVERIFY(info->text(0, info->characterCount()).startsWith(QStringLiteral("private Attribute name : String")));
        QAccessibleTextInterface *note = QAccessible::queryAccessibleInterface(c.txtAnnotation)->textInterface();
        QVERIFY(note->text(0, note->characterCount()).startsWith(QStringLiteral("Someone who buys.")));
    }

    void movingInTheNodeListSendsFocusAndSelection()
    {
        QListWidget *nodes = f->window->controls().lstNodes;
        f->press(Qt::Key_Right);
        QCOMPARE(f->currentID(), QStringLiteral("orders"));
        g_events.clear();
        f->press(Qt::Key_Down);
        QCOMPARE(f->currentID(), QStringLiteral("archive"));
        QVERIFY(sawEvent(QAccessible::Focus, nodes, 1));
        QVERIFY(sawEvent(QAccessible::SelectionAdd, nodes, 1) || sawEvent(QAccessible::Selection, nodes, 1));
    }

    // A screen reader speaks the last focus: the list must come first, then its entry, or the
    // user hears "Current node, list" and not which node is current.
    void enteringAListFocusesTheListThenItsEntry_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("toConnections");
        QTest::newRow("Escape to the node list") << int(Qt::Key_Escape) << false;
        QTest::newRow("Alt+N to the node list") << int(Qt::Key_N) << false;
        QTest::newRow("Alt+C to the connections") << int(Qt::Key_C) << true;
    }
    void enteringAListFocusesTheListThenItsEntry()
    {
        QFETCH(int, key);
        QFETCH(bool, toConnections);
        const mainwindow::MainWindowControls &c = f->window->controls();
        f->window->GoToNode(QStringLiteral("customer"));
        c.txtAnnotation->setFocus();
        QTRY_VERIFY(c.txtAnnotation->hasFocus());
        g_events.clear();
        f->press(Qt::Key(key), key == Qt::Key_Escape ? Qt::NoModifier : Qt::AltModifier);
        QListWidget *list = toConnections ? c.lstConnections : c.lstNodes;
        QTRY_VERIFY(list->hasFocus());
        const int row = list->currentRow();
        QVERIFY(row >= 0);
        const QPair<QObject *, int> entry{list, row};
        QTRY_VERIFY(focusEvents().contains(entry));
        QTest::qWait(20); // anything still queued behind the entry's event
        const auto focus = focusEvents();
        QCOMPARE(focus.constLast(), entry);
        const qsizetype listItself = focus.indexOf(QPair<QObject *, int>{list, -1});
        QVERIFY2(listItself >= 0, "no focus event for the list itself");
        QVERIFY(listItself < focus.lastIndexOf(entry));
    }

    // Opening fills the hidden item-type dialog; nothing of it may reach a screen reader, or
    // it speaks an entry of a window the user cannot reach and the main window goes quiet.
    void openingTellsNothingOfTheHiddenItemTypeDialog()
    {
        mainwindow::frmShow &dialog = f->window->itemTypeDialog();
        QVERIFY(!dialog.isVisible());
        f->window->OpenDiagram(WindowFixture::fixture(QStringLiteral("shop.osd")));
        QCoreApplication::processEvents();
        const QList<QAccessible::Event> spoken = {QAccessible::Focus, QAccessible::Selection, QAccessible::SelectionAdd,
                                                  QAccessible::SelectionRemove, QAccessible::StateChanged};
        for (const RecordedEvent &event : std::as_const(g_events)) {
            const auto *widget = qobject_cast<const QWidget *>(event.object);
            if (widget && widget->window() == &dialog)
                QVERIFY2(!spoken.contains(event.type), qPrintable(event.object->objectName()));
        }
        QVERIFY(!g_events.isEmpty()); // the main window's own events were recorded
    }

    // A move sends one focus event and one selection change on the node list, and nothing of
    // the entry left; a move among the same siblings also keeps the entries, none of them made
    // or destroyed.
    void aMoveSendsOneFocusAndOneSelection_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("sameSiblings");
        QTest::newRow("to a sibling") << "customer" << int(Qt::Key_Down) << "order" << true;
        QTest::newRow("back to a sibling") << "order" << int(Qt::Key_Up) << "customer" << true;
        QTest::newRow("to a child") << "orders" << int(Qt::Key_Right) << "customer" << false;
        QTest::newRow("to the parent") << "customer" << int(Qt::Key_Left) << "orders" << false;
    }
    void aMoveSendsOneFocusAndOneSelection()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        QFETCH(bool, sameSiblings);
        QListWidget *nodes = f->window->controls().lstNodes;
        f->window->GoToNode(from);
        QTRY_VERIFY(nodes->hasFocus());
        QCoreApplication::processEvents();
        const QListWidgetItem *firstEntry = nodes->item(0);
        g_events.clear();
        f->press(Qt::Key(key));
        QCOMPARE(f->currentID(), to);
        QCoreApplication::processEvents();
        int focus = 0, selection = 0, left = 0, structure = 0;
        for (const RecordedEvent &event : std::as_const(g_events)) {
            if (event.object != nodes)
                continue;
            focus += event.type == QAccessible::Focus;
            selection += event.type == QAccessible::Selection || event.type == QAccessible::SelectionAdd;
            left += event.type == QAccessible::SelectionRemove;
            structure += event.type == QAccessible::ObjectCreated || event.type == QAccessible::ObjectDestroyed
                || event.type == QAccessible::TableModelChanged;
        }
        QCOMPARE(focus, 1);
        QCOMPARE(selection, 1);
        QCOMPARE(left, 0);
        // The events name the entry arrived at.
        QVERIFY(sawEvent(QAccessible::Focus, nodes, nodes->currentRow()));
        QVERIFY(sawEvent(QAccessible::SelectionAdd, nodes, nodes->currentRow()));
        if (sameSiblings) {
            QCOMPARE(structure, 0);
            QCOMPARE(nodes->item(0), firstEntry);
        }
    }

    // With no entry selected any more, the entry left is announced: nothing else says so.
    void aSelectionLeftEmptyIsAnnounced()
    {
        QListWidget *nodes = f->window->controls().lstNodes;
        f->window->GoToNode(QStringLiteral("order"));
        const int row = nodes->currentRow();
        g_events.clear();
        nodes->clearSelection();
        QVERIFY(sawEvent(QAccessible::SelectionRemove, nodes, row));
    }

    // Two nodes with the same name and type are told apart by their parent; a note is hinted
    // at once, after the name, and the entry's text stays as the list shows it.
    void entriesSayTheParentOfATwinAndWhetherThereIsANote()
    {
        f->open(QStringLiteral("twins.osd"));
        const auto spoken = [this](const QString &id) {
            f->window->GoToNode(id);
            QListWidget *nodes = f->window->controls().lstNodes;
            QAccessibleInterface *entry = QAccessible::queryAccessibleInterface(nodes)->child(nodes->currentRow());
            return QStringList{nodes->currentItem()->text(), entry->text(QAccessible::Name),
                               entry->text(QAccessible::Description)};
        };
        QCOMPARE(spoken(QStringLiteral("client1")),
                 (QStringList{"Cliente: Class", "Cliente: Class, in Logical View", "has a note"}));
        QCOMPARE(spoken(QStringLiteral("client2")), (QStringList{"Cliente: Class", "Cliente: Class, in Design", ""}));
        QCOMPARE(spoken(QStringLiteral("order")), (QStringList{"Order: Class", "Order: Class", ""}));
        // Back among the same siblings, which share the parent: the name alone.
        QCOMPARE(spoken(QStringLiteral("client1")), (QStringList{"Cliente: Class", "Cliente: Class", "has a note"}));
    }

    // A compass move in the node list says its way once, with the entry the focus moves to; the
    // entry is its own again after the next move or once the list is left. From another box,
    // the move is announced.
    void aCompassMoveSaysItsWayWithTheEntry()
    {
        QListWidget *nodes = f->window->controls().lstNodes;
        f->window->GoToNode(QStringLiteral("customer"));
        nodes->setFocus();
        QTRY_VERIFY(nodes->hasFocus());
        QCoreApplication::processEvents();
        g_events.clear();
        f->announcer.said.clear();
        f->press(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f->currentID(), QStringLiteral("order"));
        const int row = nodes->currentRow();
        QStringList focused;
        for (const RecordedEvent &event : std::as_const(g_events)) {
            if (event.type == QAccessible::Focus && event.object == nodes)
                focused << event.name;
        }
        QCOMPARE(focused, QStringList{QStringLiteral("east: Order: Class")});
        QVERIFY(f->announcer.said.isEmpty());
        f->press(Qt::Key_Down);
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(nodes);
        QCOMPARE(list->child(row)->text(QAccessible::Name), QStringLiteral("Order: Class"));
        // Leaving the list ends the move too: back in it, the entry reads as its own.
        f->window->GoToNode(QStringLiteral("customer"));
        f->press(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(list->child(row)->text(QAccessible::Name), QStringLiteral("east: Order: Class"));
        f->window->controls().txtAnnotation->setFocus();
        QTRY_VERIFY(!nodes->hasFocus());
        QCOMPARE(list->child(row)->text(QAccessible::Name), QStringLiteral("Order: Class"));

        f->window->GoToNode(QStringLiteral("customer"));
        f->window->controls().txtAnnotation->setFocus();
        QTRY_VERIFY(!nodes->hasFocus());
        f->press(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f->announcer.said, QStringList{QStringLiteral("east: Order: Class")});
        QCOMPARE(list->child(nodes->currentRow())->text(QAccessible::Name), QStringLiteral("Order: Class"));
    }

    // Unticking the option takes the hint off the entries already listed, and off every entry
    // listed later; ticking it puts it back.
    void theNoteHintCanBeSwitchedOff()
    {
        f->open(QStringLiteral("twins.osd"));
        f->window->GoToNode(QStringLiteral("client1"));
        QListWidget *nodes = f->window->controls().lstNodes;
        const auto description = [nodes] {
            return QAccessible::queryAccessibleInterface(nodes)->child(nodes->currentRow())->text(QAccessible::Description);
        };
        QAction *hint = f->menuItem(QStringLiteral("mnuOptionsNotehint"));
        QVERIFY(hint->isChecked());
        QCOMPARE(description(), QStringLiteral("has a note"));
        hint->trigger();
        QCOMPARE(description(), QString());
        f->window->GoToNode(QStringLiteral("order"));
        f->window->GoToNode(QStringLiteral("client1"));
        QCOMPARE(description(), QString());
        hint->trigger();
        QCOMPARE(description(), QStringLiteral("has a note"));
    }

    void aMoveFromAnotherBoxSelectsTheNewEntry()
    {
        f->window->GoToNode(QStringLiteral("customer"));
        f->window->controls().txtAnnotation->setFocus();
        g_events.clear();
        f->press(Qt::Key_6, Qt::KeypadModifier);
        QCOMPARE(f->currentID(), QStringLiteral("order"));
        QListWidget *nodes = f->window->controls().lstNodes;
        const int row = nodes->currentRow();
        QCOMPARE(nodes->item(row)->text(), QStringLiteral("Order: Class"));
        QVERIFY(sawEvent(QAccessible::SelectionAdd, nodes, row) || sawEvent(QAccessible::Selection, nodes, row));
        // The focused annotation box reports its new text.
        bool textChanged = false;
        for (const RecordedEvent &event : std::as_const(g_events))
            textChanged |= event.object == f->window->controls().txtAnnotation
                && (event.type == QAccessible::TextRemoved || event.type == QAccessible::TextInserted
                    || event.type == QAccessible::TextUpdated);
        QVERIFY(textChanged);
    }
    void anAnnouncementShowsANotificationEveryTime_data()
    {
        QTest::addColumn<bool>("speakAlso");
        QTest::newRow("screen reader alone") << false;
        QTest::newRow("self-voicing too") << true;
    }
    void anAnnouncementShowsANotificationEveryTime()
    {
        QFETCH(bool, speakAlso);
        QWidget window;
        window.show();
        auto voice = std::make_unique<RecordingAnnouncer>();
        RecordingAnnouncer &heard = *voice;
        mainwindow::ScreenReaderAnnouncer announcer(window, std::move(voice), [speakAlso] { return speakAlso; });
        QWidget *notification = announcer.notification();
        QCOMPARE(QAccessible::queryAccessibleInterface(notification)->role(), QAccessible::Notification);
        // Held by a status bar, whose notices a screen reader reads without naming the role.
        QCOMPARE(QAccessible::queryAccessibleInterface(notification)->parent()->role(), QAccessible::StatusBar);
        QVERIFY(notification->parentWidget()->isVisible() && notification->parentWidget()->size().isEmpty());
        QVERIFY(notification->focusPolicy() == Qt::NoFocus);
        QVERIFY(notification->size().isEmpty());

        // The same text twice is shown, and so spoken, twice; an empty one is not; two in one
        // turn of the event loop are spoken together.
        const QList<QStringList> turns = {{QStringLiteral("Bookmark 1: Order, Class")},
                                          {QStringLiteral("Bookmark 1: Order, Class")},
                                          {QString()},
                                          {QStringLiteral("Shop, Model: 1 Class Diagram."), QString(),
                                           QStringLiteral("Packages are shown.")}};
        QStringList shown;
        for (const QStringList &turn : turns) {
            g_events.clear();
            for (const QString &text : turn)
                announcer.announce(text);
            QVERIFY(!sawEvent(QAccessible::ObjectShow, notification, -1));
            QCoreApplication::processEvents();
            if (sawEvent(QAccessible::ObjectShow, notification, -1))
                shown << QAccessible::queryAccessibleInterface(notification)->text(QAccessible::Name);
        }
        const QStringList expected = {QStringLiteral("Bookmark 1: Order, Class"), QStringLiteral("Bookmark 1: Order, Class"),
                                      QStringLiteral("Shop, Model: 1 Class Diagram. Packages are shown.")};
        QCOMPARE(shown, expected);
        QCOMPARE(heard.said, speakAlso ? expected : QStringList());
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
