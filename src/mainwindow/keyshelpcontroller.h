#pragma once

#include "mainwindowcontrols.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>

class QAction;

namespace mainwindow {

class KeyController;
class MainWindowContext;
class frmNodeList;

/// Help > Keys here (F1): lists every key that acts in the focused control now, with what it
/// would do, read from the keyboard's table and from the window's menu shortcuts.
class KeysHelpController : public QObject
{
    Q_OBJECT
public:
    KeysHelpController(MainWindowContext &context, const MainWindowControls &controls, const KeyController &keys);

    QAction *keysHelpAction() const { return m_keysHelp; }
    /// Always there.
    void updateActions();

    /// "key: what it does now", for the keyboard in `focus`: the table's rows, then the enabled
    /// menu commands that have a shortcut.
    QStringList KeysHelpLines(const QWidget *focus) const;
    void ShowKeysHelp();
    /// Null until first shown.
    frmNodeList *dialog() const { return m_dialog; }

private:
    MainWindowContext &m_context;
    MainWindowControls m_controls;
    const KeyController &m_keys;
    QAction *m_keysHelp;
    frmNodeList *m_dialog = nullptr;
    QPointer<QWidget> m_returnFocus;
};

} // namespace mainwindow
