#pragma once

#include "itemtypefilter.h"

#include "model/cnode.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace mainwindow {

/// The item-type dialog: one tick per node type of the diagram; OK decides which types the
/// node list shows.
class frmShow : public QDialog
{
    Q_OBJECT
public:
    frmShow(ItemTypeFilter &filter, const model::NodeList &nodeRegistry, QWidget *parent = nullptr);

    /// Lists the diagram's node types, ticked from the filter, then shows every type again.
    void PopulateTypes();

    QListWidget *typeList() const { return m_lstShow; }
    QPushButton *okButton() const { return m_cmdShowOK; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void acceptTypes();

    ItemTypeFilter &m_filter;
    const model::NodeList &m_nodeRegistry;
    QLabel *m_lblTypes;
    QListWidget *m_lstShow;
    QPushButton *m_cmdShowOK;
};

} // namespace mainwindow
