// The manual's menu table against the real main window's menus: every item the window shows is
// in the manual, with its shortcut, and the manual says truthfully whether it works. An item
// works when choosing it reaches code (a connection to its triggered or toggled signal, a
// submenu of working items, or a check mark, which the program reads where it matters) and some
// state of the window enables it. The states tried are the fresh window, the shipped example
// just opened, and each of its nodes made current in turn, also with the advanced commands shown,
// then after an edit and after undoing it.
#include "windowfixture.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace {

// What the manual promises of one item.
enum class Promise { Works, NotYet, NeverAvailable };

struct ManualItem {
    QString shortcut;
    QString description;
    Promise promise = Promise::Works;
};

struct ManualMenu {
    QString accessKey;                 // "F" of "File (Alt+F)"
    QHash<QString, ManualItem> items;  // by caption without the access-key mark
    QStringList order;
};

const QString kMenuHeading = QStringLiteral("MENUS AND THEIR SHORTCUTS");
const QString kNotYet = QStringLiteral("Not available yet in this version.");
const QString kNeverAvailable = QStringLiteral("Always unavailable.");

bool isHeading(const QString &line)
{
    return !line.isEmpty() && line == line.toUpper() && line.at(0).isLetter();
}

// The table under MENUS AND THEIR SHORTCUTS: "Caption (Alt+X)" starts a menu; an item line is
// two spaces, the caption, then (after two or more spaces each) an optional shortcut and the
// description. Deeper-indented lines continue the description. A caption starting with a digit
// stands for the menu's numbered entries (the bookmarks), not for a command.
QHash<QString, ManualMenu> readMenuTable(const QString &manual, QStringList *menuOrder)
{
    static const QRegularExpression menuLine(QStringLiteral("^(\\S.*) \\(Alt\\+(\\w)\\)$"));
    static const QRegularExpression itemLine(QStringLiteral("^  (\\S+(?: \\S+)*)(?:\\s{2,}(.*))?$"));
    static const QRegularExpression continuationLine(QStringLiteral("^ {3,}(\\S.*)$"));
    static const QRegularExpression shortcutThenText(QStringLiteral("^((?:Ctrl\\+|Shift\\+|Alt\\+)*(?:F\\d+|\\S))\\s{2,}(.*)$"));
    static const QRegularExpression shortcutAlone(QStringLiteral("^(?:Ctrl\\+|Shift\\+|Alt\\+)*(?:F\\d+|\\S)$"));
    QHash<QString, ManualMenu> menus;
    ManualMenu *menu = nullptr;
    bool inTable = false;
    for (const QString &line : manual.split(QLatin1Char('\n'))) {
        static const QRegularExpression trailingSpace(QStringLiteral("\\s+$"));
        const QString trimmedEnd = QString(line).remove(trailingSpace);
        if (trimmedEnd == kMenuHeading) {
            inTable = true;
            continue;
        }
        if (!inTable)
            continue;
        if (isHeading(trimmedEnd))
            break;
        if (const auto match = menuLine.match(trimmedEnd); match.hasMatch()) {
            menuOrder->append(match.captured(1));
            menu = &menus[match.captured(1)];
            menu->accessKey = match.captured(2);
            continue;
        }
        if (!menu)
            continue;
        if (const auto more = continuationLine.match(trimmedEnd); more.hasMatch()) {
            if (!menu->order.isEmpty()) {
                ManualItem &last = menu->items[menu->order.constLast()];
                last.description += (last.description.isEmpty() ? QString() : QStringLiteral(" ")) + more.captured(1);
            }
            continue;
        }
        const auto match = itemLine.match(trimmedEnd);
        if (!match.hasMatch() || match.captured(1).at(0).isDigit())
            continue;
        ManualItem item;
        item.description = match.captured(2);
        if (const auto withShortcut = shortcutThenText.match(item.description); withShortcut.hasMatch()) {
            item.shortcut = withShortcut.captured(1);
            item.description = withShortcut.captured(2);
        } else if (shortcutAlone.match(item.description).hasMatch()) {
            item.shortcut = item.description;
            item.description.clear();
        }
        menu->items.insert(match.captured(1), item);
        menu->order.append(match.captured(1));
    }
    for (ManualMenu &described : menus) {
        for (ManualItem &item : described.items) {
            if (item.description.startsWith(kNotYet))
                item.promise = Promise::NotYet;
            else if (item.description.startsWith(kNeverAvailable))
                item.promise = Promise::NeverAvailable;
        }
    }
    return menus;
}

QString withoutAccessKey(QString caption)
{
    return caption.replace(QRegularExpression(QStringLiteral("&(?!&)")), QString());
}

QString accessKeyOf(const QString &caption)
{
    const qsizetype at = caption.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < caption.size() ? caption.mid(at + 1, 1).toUpper() : QString();
}

// QObject::receivers is protected; a pointer to it taken through a derived class may be applied
// to any QObject.
struct SignalReceivers : QObject {
    static int count(const QObject *object, const char *signal)
    {
        return (object->*(&SignalReceivers::receivers))(signal);
    }
};

bool reachesCode(const QAction *item)
{
    if (QMenu *submenu = item->menu()) {
        const auto entries = submenu->actions();
        return std::any_of(entries.begin(), entries.end(), [](const QAction *entry) { return reachesCode(entry); });
    }
    // Every menu that holds an action connects to its triggered signal itself.
    const auto holders = item->associatedObjects();
    const auto menusHolding = std::count_if(holders.begin(), holders.end(), [](const QObject *holder) {
        return qobject_cast<const QMenu *>(holder) || qobject_cast<const QMenuBar *>(holder);
    });
    if (SignalReceivers::count(item, SIGNAL(triggered(bool))) > menusHolding || SignalReceivers::count(item, SIGNAL(toggled(bool))) > 0)
        return true;
    return item->isCheckable();
}

bool isCommand(const QAction *item)
{
    const QString caption = withoutAccessKey(item->text());
    return !item->isSeparator() && !caption.isEmpty() && !caption.at(0).isDigit();
}

QStringList nodeIdsOf(const QString &path)
{
    QFile file(path);
    QStringList ids;
    if (!file.open(QIODevice::ReadOnly))
        return ids;
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"node")
            ids.append(reader.attributes().value(QStringLiteral("id")).toString());
    }
    return ids;
}

} // namespace

class ManualTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_settings;
    WindowFixture f;
    QHash<QString, ManualMenu> m_manual;
    QStringList m_manualMenuOrder;
    QSet<const QAction *> m_everEnabled;
    QSet<const QAction *> m_shown;

    QList<QMenu *> windowMenus() const
    {
        QList<QMenu *> menus;
        const auto entries = f.window->menuBar()->actions();
        for (const QAction *entry : entries) {
            if (entry->menu())
                menus.append(entry->menu());
        }
        return menus;
    }

    void recordStates()
    {
        for (QMenu *menu : windowMenus()) {
            menu->aboutToShow();  // menus that fill themselves when opened
            const auto items = menu->actions();
            for (const QAction *item : items) {
                if (item->isEnabled())
                    m_everEnabled.insert(item);
                if (item->isVisible())
                    m_shown.insert(item);
            }
        }
    }

private slots:
    void initTestCase()
    {
        useTemporarySettings(m_settings);
        QFile manual(WindowFixture::dataFolder() + QStringLiteral("/manual.txt"));
        QVERIFY(manual.open(QIODevice::ReadOnly));
        m_manual = readMenuTable(QString::fromUtf8(manual.readAll()), &m_manualMenuOrder);

        f.create();
        recordStates();
        const QString example = QStringLiteral(TALVORA_EXAMPLES_DIR "/default.osd");
        f.window->OpenDiagram(example);
        QVERIFY(f.state().currentNode);
        recordStates();
        const QStringList ids = nodeIdsOf(example);
        QVERIFY(ids.size() > 5);
        for (const QString &id : ids) {
            f.window->GoToNode(id);
            recordStates();
        }
        // The items hidden by design are commands too, once shown.
        f.window->ShowAdvancedCommands();
        for (const QString &id : ids) {
            f.window->GoToNode(id);
            recordStates();
        }
        // An edit (a note typed on the current node), and then that edit undone.
        f.window->controls().txtAnnotation->setPlainText(QStringLiteral("A note"));
        recordStates();
        QAction *undo = f.window->findChild<QAction *>(QStringLiteral("mnuEditUndo"));
        QVERIFY(undo && undo->isEnabled());
        undo->trigger();
        recordStates();
    }

    void theManualHasAMenuForEachMenuOfTheWindow()
    {
        QStringList windowOrder;
        for (QMenu *menu : windowMenus()) {
            const QString caption = withoutAccessKey(menu->title());
            windowOrder.append(caption);
            QVERIFY2(m_manual.contains(caption), qPrintable("the manual's menu table has no " + caption + " menu"));
            QCOMPARE(m_manual[caption].accessKey, accessKeyOf(menu->title()));
        }
        QCOMPARE(m_manualMenuOrder, windowOrder);
    }

    void everyItemShownIsInTheManualWithItsShortcut()
    {
        QStringList problems;
        for (QMenu *menu : windowMenus()) {
            const QString menuCaption = withoutAccessKey(menu->title());
            const ManualMenu &described = m_manual[menuCaption];
            const auto items = menu->actions();
            for (const QAction *item : items) {
                if (!isCommand(item) || !m_shown.contains(item))
                    continue;
                const QString caption = withoutAccessKey(item->text());
                const QString where = menuCaption + QStringLiteral(", ") + caption;
                if (!described.items.contains(caption)) {
                    problems.append(where + QStringLiteral(": shown in the window but not in the manual's menu table"));
                    continue;
                }
                const QString shortcut = item->shortcut().toString(QKeySequence::PortableText);
                if (described.items[caption].shortcut != shortcut)
                    problems.append(where + QStringLiteral(": the manual says shortcut \"") + described.items[caption].shortcut
                                    + QStringLiteral("\", the window has \"") + shortcut + QLatin1Char('"'));
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void theManualSaysTruthfullyWhetherEachItemWorks()
    {
        QStringList problems;
        int working = 0;
        for (QMenu *menu : windowMenus()) {
            const QString menuCaption = withoutAccessKey(menu->title());
            const ManualMenu &described = m_manual[menuCaption];
            QHash<QString, const QAction *> byCaption;
            const auto items = menu->actions();
            for (const QAction *item : items) {
                if (isCommand(item))
                    byCaption.insert(withoutAccessKey(item->text()), item);
            }
            for (const QString &caption : described.order) {
                const QString where = menuCaption + QStringLiteral(", ") + caption;
                const QAction *item = byCaption.value(caption);
                if (!item || !m_shown.contains(item)) {
                    problems.append(where + QStringLiteral(": in the manual but not shown in the window"));
                    continue;
                }
                const bool works = reachesCode(item) && m_everEnabled.contains(item);
                switch (described.items[caption].promise) {
                case Promise::Works:
                    working += works ? 1 : 0;
                    if (!works)
                        problems.append(where + QStringLiteral(": described as working, but ")
                                        + (reachesCode(item) ? QStringLiteral("never enabled") : QStringLiteral("choosing it does nothing")));
                    break;
                case Promise::NotYet:
                    if (reachesCode(item))
                        problems.append(where + QStringLiteral(": works now; describe it in place of \"") + kNotYet + QLatin1Char('"'));
                    break;
                case Promise::NeverAvailable:
                    if (m_everEnabled.contains(item))
                        problems.append(where + QStringLiteral(": enabled, but the manual says \"") + kNeverAvailable + QLatin1Char('"'));
                    break;
                }
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QVERIFY2(working >= 10, "the manual's menu table lists too few working commands: is it still read correctly?");
    }
};

QTEST_MAIN(ManualTest)
#include "tst_manual.moc"
