// The graphical view and the tactile export run from the real main window: the files in the
// per-user temp folder, the display window over the main window with the selected
// connection's node highlighted, a second use showing the new picture, and File, Export
// tactile graphic asking where to save and before replacing a file.
#include "windowfixture.h"

#include "views/frmdisplay.h"
#include "views/svgcanvas.h"

#include <QScrollArea>

#include <QFile>
#include <QSvgRenderer>

class DisplayWindowTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_settings;
    std::unique_ptr<WindowFixture> f;

    QAction *action(const char *name) { return f->menuItem(QLatin1String(name)); }

    views::frmDisplay *showGraphicalView()
    {
        action("mnuViewGraphical")->trigger();
        auto *display = f->window->findChild<views::frmDisplay *>(QStringLiteral("frmDisplay"));
        if (!display || !QTest::qWaitFor([display] { return QApplication::activeWindow() == display; }))
            return nullptr;
        return display;
    }

    void selectConnection(int row)
    {
        QListWidget *list = f->window->controls().lstConnections;
        list->setCurrentRow(row);
        list->item(row)->setSelected(true);
    }

    QByteArray picture() const
    {
        QFile file(f->tempFolder.filePath(QStringLiteral("temp.svg")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void initTestCase() { useTemporarySettings(m_settings); }
    void init()
    {
        f = std::make_unique<WindowFixture>();
        f->open(QStringLiteral("exits.osd"));
    }
    void cleanup() { f.reset(); }

    void enabledOnDiagramNodesOnly()
    {
        f->window->GoToNode(QStringLiteral("order"));
        QVERIFY(!action("mnuViewGraphical")->isEnabled());
        f->window->GoToNode(QStringLiteral("orders"));
        QVERIFY(action("mnuViewGraphical")->isEnabled());
        QVERIFY(action("mnuFileExporttactile")->isEnabled());
    }

    void showsTheExitsWithTheSelectedConnectionHighlighted()
    {
        f->window->GoToNode(QStringLiteral("orders"));
        selectConnection(1); // the end held by places
        views::frmDisplay *display = showGraphicalView();
        QVERIFY(display);
        QCOMPARE(display->windowTitle(), QStringLiteral("Display diagram"));
        QCOMPARE(display->parentWidget(), f->window.get());
        QVERIFY(!display->isModal());
        QVERIFY(QFile::exists(f->tempFolder.filePath(QStringLiteral("toSVG.xml"))));
        const QByteArray svg = picture();
        QVERIFY(svg.startsWith("<svg"));
        QVERIFY(svg.contains("<title>places: Association</title>"));
        QVERIFY(svg.contains("id=\"highlight\""));
        // A screen reader hears the picture's title with the name of the box.
        QCOMPARE(display->scrollArea()->accessibleDescription(), QStringLiteral("3 nodes"));
        QSvgRenderer *shown = display->picture()->renderer();
        QVERIFY(shown->elementExists(QStringLiteral("highlight")));
        const QRectF placesBox = shown->boundsOnElement(QStringLiteral("highlight"));

        // Escape hides it; the command again, with Order selected, shows the new picture at once.
        QTest::keyClick(display, Qt::Key_Escape);
        QVERIFY(!display->isVisible());
        QVERIFY(QTest::qWaitFor([this] { return QApplication::activeWindow() == f->window.get(); }));
        selectConnection(0);
        QCOMPARE(showGraphicalView(), display);
        QVERIFY(display->picture()->renderer()->elementExists(QStringLiteral("highlight")));
        QVERIFY(display->picture()->renderer()->boundsOnElement(QStringLiteral("highlight")) != placesBox);
    }

    void tactileExportAsksWhereAndBeforeReplacing()
    {
        f->window->GoToNode(QStringLiteral("order"));
        const QString path = f->tempFolder.filePath(QStringLiteral("orders.pdf"));
        f->prompts.fileToSave = path;
        action("mnuFileExporttactile")->trigger();
        QCOMPARE(f->prompts.saveDialogs.value(0), QStringLiteral("Export tactile graphic"));
        // Opened without the dialog, there is no file name to propose from.
        QCOMPARE(f->prompts.saveDialogs.value(3), QStringLiteral("Tactile graphic.pdf"));
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.readAll().startsWith("%PDF-"));
        written.close();
        QVERIFY(f->prompts.messages.isEmpty());

        // The file exists now: No keeps it as it is.
        QVERIFY(written.open(QIODevice::WriteOnly | QIODevice::Truncate));
        written.write("kept");
        written.close();
        action("mnuFileExporttactile")->trigger();
        QCOMPARE(f->prompts.messages.size(), 1);
        QCOMPARE(f->prompts.messages.first().kind, QStringLiteral("question"));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("kept"));
    }
};

QTEST_MAIN(DisplayWindowTest)
#include "tst_displaywindow.moc"
