// Key strings typed into the real window: access keys move the focus, Ctrl+F12 reaches the
// tactile mode, literal text arrives in order, and malformed strings send nothing.
#include "windowfixture.h"

#include "mainwindow/accesskeys.h"
#include "mainwindow/keystringsender.h"

#include <QLineEdit>
#include <QPlainTextEdit>

using mainwindow::KeyStringSender;
using mainwindow::KeyStroke;

// Checks the key string notation on two levels: what Parse makes of a string, and what happens in
// a real window when Send types it. The window tests pass only a string to the sender, so the keys
// go wherever the focus is, and a test that needs a certain box focuses it first. Two further
// tests cover how access keys are derived, from a caption and from a named control in the language
// shown. Each test gets a new window with the same diagram.
class KeyStringsTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_settings;
    std::unique_ptr<WindowFixture> f;
    KeyStringSender sender;

private slots:
    void initTestCase() { useTemporarySettings(m_settings); }
    void init()
    {
        f = std::make_unique<WindowFixture>();
        // The tests count on this starting point: shop is the current node after opening, and
        // {RIGHT} leads from there to orders.
        f->open(QStringLiteral("shop.osd"));
    }
    void cleanup() { f.reset(); }

    void parsesTheNotation_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QList<KeyStroke>>("strokes");
        const auto alt = Qt::KeyboardModifiers(Qt::AltModifier);
        const auto none = Qt::KeyboardModifiers();
        // A prefix applies to the next key only, so the m after %v has no modifier. Strokes with
        // Alt or Ctrl carry no text, while plain characters carry the one they type.
        QTest::newRow("alt letter then plain") << QStringLiteral("%vm")
                                               << QList<KeyStroke>{{Qt::Key_V, alt, {}}, {Qt::Key_M, none, QStringLiteral("m")}};
        QTest::newRow("ctrl special") << QStringLiteral("^{F12}")
                                      << QList<KeyStroke>{{Qt::Key_F12, Qt::ControlModifier, {}}};
        QTest::newRow("arrow, any case") << QStringLiteral("{down}{UP}")
                                         << QList<KeyStroke>{{Qt::Key_Down, none, {}}, {Qt::Key_Up, none, {}}};
        // Shift comes from the capital itself, without a + in the string, and unlike Ctrl it
        // leaves the text in place.
        QTest::newRow("capital is shifted") << QStringLiteral("A b")
                                            << QList<KeyStroke>{{Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A")},
                                                                {Qt::Key_Space, none, QStringLiteral(" ")},
                                                                {Qt::Key_B, none, QStringLiteral("b")}};
        QTest::newRow("shift ctrl combined") << QStringLiteral("+^x")
                                             << QList<KeyStroke>{{Qt::Key_X, Qt::ShiftModifier | Qt::ControlModifier, {}}};
        // Braces take the special meaning from a character. In {}} the first closing brace is the
        // character meant and the second ends the group; the bare ~ after it is Return.
        QTest::newRow("braced literals") << QStringLiteral("{%}{}}~")
                                         << QList<KeyStroke>{{Qt::Key_Percent, none, QStringLiteral("%")},
                                                             {Qt::Key_BraceRight, none, QStringLiteral("}")},
                                                             {Qt::Key_Return, none, {}}};
    }
    void parsesTheNotation()
    {
        QFETCH(QString, keys);
        QFETCH(QList<KeyStroke>, strokes);
        const auto parsed = KeyStringSender::Parse(keys);
        QVERIFY(parsed);
        // The sizes must agree before the loop, which indexes the parsed list by the length of the
        // expected one.
        QCOMPARE(parsed->size(), strokes.size());
        for (qsizetype i = 0; i < strokes.size(); ++i) {
            QCOMPARE(parsed->at(i).key, strokes[i].key);
            QCOMPARE(parsed->at(i).modifiers, strokes[i].modifiers);
            QCOMPARE(parsed->at(i).text, strokes[i].text);
        }
    }

    void malformedStringsSendNothing()
    {
        QLineEdit *box = f->window->controls().txtJoystick;
        // An unknown key name, an unclosed brace, a prefix with no key after it and empty braces.
        // Three of them start with a valid ab, so the whole string has to be judged before its
        // first letter is sent.
        for (const QString &keys : {QStringLiteral("ab{NOSUCHKEY}"), QStringLiteral("ab{UP"), QStringLiteral("ab%"),
                                    QStringLiteral("{}")}) {
            QVERIFY2(!KeyStringSender::Parse(keys), qPrintable(keys));
            QVERIFY(!sender.Send(keys));
        }
        QCOMPARE(f->currentID(), QStringLiteral("shop"));
        QVERIFY(box->text().isEmpty());
    }

    void accessKeysMoveTheFocus()
    {
        const auto &c = f->window->controls();
        QVERIFY(sender.Send(QStringLiteral("%i")));
        // Checked without waiting, so Send must have delivered its keys by the time it returns.
        QCOMPARE(QApplication::focusWidget(), c.txtNodeInfo);
        QVERIFY(sender.Send(QStringLiteral("%c")));
        QCOMPARE(QApplication::focusWidget(), c.lstConnections);
        QVERIFY(sender.Send(QStringLiteral("%n")));
        QCOMPARE(QApplication::focusWidget(), c.lstNodes);
    }

    void accessKeysFollowTheCaptionsShown_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("keys");
        QTest::newRow("letter") << "Node &Info" << "%i";
        // A doubled ampersand stands for a literal one and marks no key, so the search must go on
        // to the P.
        QTest::newRow("a literal ampersand first") << "Salt && &Pepper" << "%p";
        QTest::newRow("none") << "Salt && Pepper" << "";
        // The percent sign is both the Alt prefix and the key here, so the key has to be braced
        // for the result to parse.
        QTest::newRow("reserved character") << "Ratio &%" << "%{%}";
        QTest::newRow("non-ASCII letter") << "&Über" << "%ü";
    }
    void accessKeysFollowTheCaptionsShown()
    {
        QFETCH(QString, caption);
        QFETCH(QString, keys);
        QCOMPARE(mainwindow::AltKeyOf(caption), keys);
        if (!keys.isEmpty())
            QVERIFY(KeyStringSender::Parse(keys));
    }
    void accessKeysOfAControlInTheLanguageShown()
    {
        const QWidget &window = *f->window;
        // The path names a menu and an item in it: Alt with the menu's letter, then the item's
        // letter alone. The last argument is the English string to fall back on.
        QCOMPARE(mainwindow::AccessKeysIn(window, QStringLiteral("mnuView/mnuViewMapview"), QStringLiteral("%vm")),
                 QStringLiteral("%vm"));
        f->menuItem("mnuOptionsLanguageDutch")->trigger();
        QCOMPARE(mainwindow::AccessKeysIn(window, QStringLiteral("lblConnections"), QStringLiteral("%c")),
                 QStringLiteral("%v"));
        QCOMPARE(mainwindow::AccessKeysIn(window, QStringLiteral("mnuView/mnuViewMapview"), QStringLiteral("%vm")),
                 QStringLiteral("%dk"));
        // A control that is not there keeps the English keys.
        QCOMPARE(mainwindow::AccessKeysIn(window, QStringLiteral("lblNoSuchBox"), QStringLiteral("%x")),
                 QStringLiteral("%x"));
        f->menuItem("mnuOptionsLanguageEnglish")->trigger();
    }

    void arrowsAndCtrlF12ActAsTyped()
    {
        QVERIFY(sender.Send(QStringLiteral("{RIGHT}")));
        QCOMPARE(f->currentID(), QStringLiteral("orders"));
        QVERIFY(sender.Send(QStringLiteral("^{F12}")));
        QVERIFY(f->window->context().tactileBufferMode);
        QVERIFY(sender.Send(QStringLiteral("ab1")));
        // The tablet receives key codes, not typed text, hence capitals for a and b. The extra
        // parentheses keep the commas in the braces from splitting the macro's arguments.
        QCOMPARE(f->grid.added, (QList<int>{'A', 'B', '1'}));
    }

    void literalTextIsTypedInOrder()
    {
        QPlainTextEdit *annotation = f->window->controls().txtAnnotation;
        annotation->clear();
        annotation->setFocus();
        // After "Hi, 2" the caret steps back over the 2, so x lands before it. Any other order of
        // text and arrow would give a different result.
        QVERIFY(sender.Send(QStringLiteral("Hi, 2{LEFT}x")));
        QCOMPARE(annotation->toPlainText(), QStringLiteral("Hi, x2"));
        // The typed text must also have reached the current node, not just the box.
        QCOMPARE(f->state().currentNode->annotation(), QStringLiteral("Hi, x2"));
    }
};

QTEST_MAIN(KeyStringsTest)
#include "tst_keystrings.moc"
