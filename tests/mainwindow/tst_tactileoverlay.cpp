// The on-screen tactile tablet over the real main window: its grid buttons type the same
// commands as the keyboard and give the same answers, each button is named by its row and
// column in the current language, and the menu item that shows it is an advanced command.
#include "windowfixture.h"

#include "mainwindow/frmtactileoverlay.h"

#include <QPlainTextEdit>
#include <QPushButton>

using mainwindow::frmTactileOverlay;

class TactileOverlayTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_settings;
    std::unique_ptr<WindowFixture> f;

    frmTactileOverlay *overlay() { return f->window->findChild<frmTactileOverlay *>(); }
    QString output() { return overlay()->output()->toPlainText(); }
    void type(const QString &command)
    {
        f->press(Qt::Key_F12, Qt::ControlModifier);
        for (const QChar c : command)
            f->press(Qt::Key(c.unicode()));
        f->press(Qt::Key_F12, Qt::ControlModifier);
    }

private slots:
    void initTestCase() { useTemporarySettings(m_settings); }
    void init()
    {
        f = std::make_unique<WindowFixture>();
        f->ownTactileGrid = true;
        f->ownTactileOutput = true;
        f->create();
        f->open(QStringLiteral("siblings.osd"));
        f->press(Qt::Key_Right);
        f->press(Qt::Key_Right);
        QCOMPARE(f->currentID(), QStringLiteral("c1"));
        QVERIFY(overlay());
    }
    void cleanup() { f.reset(); }

    void gridButtonsGiveTheAnswersOfTheTypedCommands()
    {
        // Answers reach the Result box even while the tablet is hidden.
        QVERIFY(!overlay()->isVisible());
        for (const QString &cell : {QStringLiteral("02"), QStringLiteral("20"), QStringLiteral("11")}) {
            type(cell);
            const QString typed = output();
            QVERIFY2(typed.startsWith(QStringLiteral("Connections between ")), qPrintable(cell));
            overlay()->output()->clear();
            const int k = cell.at(1).digitValue() * 10 + cell.at(0).digitValue();
            QTest::mouseClick(overlay()->gridButton(k), Qt::LeftButton);
            QCOMPARE(output(), typed);
        }
        QVERIFY(output().contains(QStringLiteral("No connection exists")));
        QCOMPARE(f->sound.errors, 0);
        // A button past the axis of seven answers with the error sound, as the keys do.
        QTest::mouseClick(overlay()->gridButton(88), Qt::LeftButton);
        QCOMPARE(f->sound.errors, 1);
        QCOMPARE(overlay()->gridButton(88)->text(), QStringLiteral("O"));
        QCOMPARE(overlay()->gridButton(87)->text(), QString());
    }

    void lockThenAGridButtonLocksThatColumnsNode()
    {
        auto *lock = overlay()->findChild<QPushButton *>(QStringLiteral("cmdLock"));
        auto *shiftDown = overlay()->findChild<QPushButton *>(QStringLiteral("cmdShiftDown"));
        QTest::mouseClick(lock, Qt::LeftButton);
        QTest::mouseClick(overlay()->gridButton(2), Qt::LeftButton); // column 2: C3
        QTest::mouseClick(shiftDown, Qt::LeftButton);
        QTest::mouseClick(shiftDown, Qt::LeftButton);
        QTest::mouseClick(overlay()->gridButton(22), Qt::LeftButton);
        QCOMPARE(output().section(u'\n', 0, 0), QStringLiteral("Connections between C3: Class and C3: Class"));
        QTest::mouseClick(overlay()->findChild<QPushButton *>(QStringLiteral("cmdClearLocks")), Qt::LeftButton);
        QTest::mouseClick(overlay()->gridButton(22), Qt::LeftButton);
        QCOMPARE(output().section(u'\n', 0, 0), QStringLiteral("Connections between C5: Class and C5: Class"));
        QCOMPARE(f->sound.errors, 0);
    }

    void gridButtonsAreNamedByRowAndColumnInEachLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::newRow("English") << "English" << "Row 2, column 5";
        QTest::newRow("Italian") << "Italian" << "Riga 2, colonna 5";
        QTest::newRow("Dutch") << "Dutch" << "Rij 2, kolom 5";
        QTest::newRow("German") << "German" << "Zeile 2, Spalte 5";
    }
    void gridButtonsAreNamedByRowAndColumnInEachLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, name);
        f->menuItem(QStringLiteral("mnuOptionsLanguage") + language)->trigger();
        QCOMPARE(overlay()->gridButton(25)->accessibleName(), name);
        QCOMPARE(overlay()->gridButton(52)->accessibleName(), QString(name).replace(u'2', u'x').replace(u'5', u'2').replace(u'x', u'5'));
    }

    void theMenuItemShowsTheTabletOnlyAsAnAdvancedCommand()
    {
        QAction *item = f->menuItem("mnuOptionsShowtactiletablet");
        QVERIFY(!item->isVisible());
        f->window->ShowAdvancedCommands();
        QVERIFY(item->isVisible());
        QVERIFY(item->isEnabled());
        item->trigger();
        QVERIFY(overlay()->isVisible());
        // Once shown, an answer takes the focus, so that a screen reader reads it.
        QTest::mouseClick(overlay()->gridButton(20), Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(overlay()->output()));
        QTest::keyClick(overlay(), Qt::Key_Escape);
        QVERIFY(!overlay()->isVisible());
    }
};

QTEST_MAIN(TactileOverlayTest)
#include "tst_tactileoverlay.moc"
