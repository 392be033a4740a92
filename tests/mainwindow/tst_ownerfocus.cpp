// Where the keyboard goes when a window of the program closes, with a real X server and no
// window manager: the window system's own focus events and their order are what is tested,
// which the offscreen platform does not have.
#include "mainwindow/ownerfocus.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QWindow>

class OwnerFocusTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<mainwindow::OwnerFocus> m_ownerFocus;
    std::unique_ptr<QMainWindow> m_main;
    QLineEdit *m_entry = nullptr;

    /// A dialog of the main window, shown and active, with the keyboard in its text box.
    std::unique_ptr<QDialog> activeDialog()
    {
        auto dialog = std::make_unique<QDialog>(m_main.get());
        auto *box = new QLineEdit(dialog.get());
        dialog->show();
        dialog->activateWindow();
        [&] { QTRY_COMPARE(QApplication::activeWindow(), dialog.get()); }();
        box->setFocus();
        return dialog;
    }

private slots:
    void init()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server (run under xvfb-run with QT_QPA_PLATFORM=xcb)");
        m_ownerFocus = std::make_unique<mainwindow::OwnerFocus>();
        m_main = std::make_unique<QMainWindow>();
        m_entry = new QLineEdit(m_main.get());
        m_main->setCentralWidget(m_entry);
        m_main->show();
        m_main->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), m_main.get());
        m_entry->setFocus();
    }

    void cleanup()
    {
        m_main.reset();
        m_ownerFocus.reset();
    }

    void aClosedDialogHandsTheKeyboardToItsOwner()
    {
        std::unique_ptr<QDialog> dialog = activeDialog();
        dialog->hide();
        QTRY_COMPARE(QApplication::activeWindow(), m_main.get());
        QCOMPARE(QApplication::focusWidget(), m_entry);
    }

    // A file dialog closed by Return while its name completion shows its list: the owner gets
    // the window system's focus while the list, a popup, is still open.
    void theOwnerIsActiveOnceAPopupOpenAsItsDialogClosedHasGone()
    {
        std::unique_ptr<QDialog> dialog = activeDialog();
        QMenu popup(dialog.get());
        popup.addAction(QStringLiteral("g.osd"));
        popup.popup(dialog->mapToGlobal(QPoint(10, 10)));
        QTRY_VERIFY(QApplication::activePopupWidget() == &popup);
        QTRY_COMPARE(QGuiApplication::focusWindow(), popup.windowHandle());

        dialog->hide();
        QTRY_COMPARE(QGuiApplication::focusWindow(), m_main->windowHandle());
        QCOMPARE(QApplication::activePopupWidget(), &popup);
        popup.hide();
        QTRY_COMPARE(QApplication::activeWindow(), m_main.get());
        QCOMPARE(QApplication::focusWidget(), m_entry);
    }
};

QTEST_MAIN(OwnerFocusTest)
#include "tst_ownerfocus.moc"
