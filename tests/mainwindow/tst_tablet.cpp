// The tactile tablet's commands typed into the real main window between two Ctrl+F12, with the
// window's own tactile grid: answers reach the tablet's output box, commands without an answer
// sound the error, F7 and F8 shift the axis, and a move starts the axis afresh.
#include "windowfixture.h"

class TabletTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_settings;
    std::unique_ptr<WindowFixture> f;

    /// Types a tablet command as a device would: Ctrl+F12, the characters, Ctrl+F12.
    void type(const QString &command)
    {
        f->press(Qt::Key_F12, Qt::ControlModifier);
        for (const QChar c : command)
            f->press(Qt::Key(c.toUpper().unicode()));
        f->press(Qt::Key_F12, Qt::ControlModifier);
    }
    QString connectionName(const QString &from, int position)
    {
        const auto *node = static_cast<const model::CNode *>(f->state().nodeIndex.find(from));
        return node->connections().at(position)->name;
    }

private slots:
    void initTestCase() { useTemporarySettings(m_settings); }
    void init()
    {
        f = std::make_unique<WindowFixture>();
        f->ownTactileGrid = true;
        f->create();
        f->open(QStringLiteral("siblings.osd"));
        f->press(Qt::Key_Right);
        f->press(Qt::Key_Right);
        QCOMPARE(f->currentID(), QStringLiteral("c1"));
    }
    void cleanup() { f.reset(); }

    void cellQueriesAnswerInTheOutputBox()
    {
        type(QStringLiteral("02")); // column C1, row C3
        QCOMPARE(f->tactileOutput.shown,
                 QStringList{QStringLiteral("Connections between C3: Class and C1: Class\r\n")
                             + connectionName(QStringLiteral("c3"), 1) + QStringLiteral("\r\n")});
        type(QStringLiteral("20"));
        QCOMPARE(f->tactileOutput.shown.constLast(),
                 QStringLiteral("Connections between C1: Class and C3: Class\r\nNo connection exists"));
        QCOMPARE(f->sound.errors, 0);

        // Past the axis of seven, and an empty command, there is no answer: the error sound.
        type(QStringLiteral("79"));
        type(QString());
        QCOMPARE(f->sound.errors, 2);
        QCOMPARE(f->tactileOutput.shown.size(), 2);
        // Lock commands need no answer.
        type(QStringLiteral("S1"));
        type(QStringLiteral("0"));
        type(QStringLiteral("C1"));
        QCOMPARE(f->sound.errors, 2);
        QCOMPARE(f->tactileOutput.shown.size(), 2);
    }

    void functionKeysShiftTheAxisWhileItStaysInsideTheSiblings()
    {
        f->press(Qt::Key_F7);
        QCOMPARE(f->sound.errors, 1);
        for (int i = 0; i < 3; ++i)
            f->press(Qt::Key_F8);
        QCOMPARE(f->sound.errors, 1);
        f->press(Qt::Key_F8);
        QCOMPARE(f->sound.errors, 2);
        // The axis now starts at C4.
        type(QStringLiteral("00"));
        QCOMPARE(f->tactileOutput.shown.constLast(),
                 QStringLiteral("Connections between C4: Class and C4: Class\r\nNo connection exists"));
    }

    void aLockSurvivesShiftsButNotAMove()
    {
        type(QStringLiteral("S1"));
        type(QStringLiteral("2")); // locks position 3, C3
        f->press(Qt::Key_F8);
        f->press(Qt::Key_F8);
        type(QStringLiteral("02")); // column C3 (position 1 after two shifts), row the locked C3
        QCOMPARE(f->tactileOutput.shown.constLast().section(u'\r', 0, 0),
                 QStringLiteral("Connections between C3: Class and C3: Class"));
        type(QStringLiteral("12"));
        QCOMPARE(f->tactileOutput.shown.constLast().section(u'\r', 0, 0),
                 QStringLiteral("Connections between C3: Class and C4: Class"));

        f->press(Qt::Key_Down); // to C2: the axis starts again at C1, unlocked
        QCOMPARE(f->currentID(), QStringLiteral("c2"));
        type(QStringLiteral("00"));
        QCOMPARE(f->tactileOutput.shown.constLast().section(u'\r', 0, 0),
                 QStringLiteral("Connections between C1: Class and C1: Class"));
        f->press(Qt::Key_F8);
        f->press(Qt::Key_F8);
        type(QStringLiteral("22"));
        QCOMPARE(f->tactileOutput.shown.constLast().section(u'\r', 0, 0),
                 QStringLiteral("Connections between C5: Class and C5: Class"));
    }
};

QTEST_MAIN(TabletTest)
#include "tst_tablet.moc"
