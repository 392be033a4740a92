#pragma once

#include <QListWidget>

namespace mainwindow {

/// The main window's list of the current node and its siblings. A move from one entry to
/// another tells a screen reader of the entry arrived at only: its focus and its selection.
class NodeListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit NodeListWidget(QWidget *parent = nullptr);

    /// Replaces the entries with these texts, selecting none.
    void setEntries(const QStringList &texts);

protected:
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

private:
    bool m_replacing = false;
};

} // namespace mainwindow
