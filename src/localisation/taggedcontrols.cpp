/*
 * Finds the controls of a window that carry a tag, and reads and writes their captions.
 * FindTaggedControls has a Collector walk the object tree depth-first, record each object with a
 * non-empty tag and then drop the actions whose menu is recorded too. tagControl sets the property
 * this walk looks for. The caption-bearing types are spelled out in bearsCaption, CaptionOf and
 * SetCaption, which have to agree.
 */
#include "localisation/taggedcontrols.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QWidget>

namespace localisation {

namespace {

bool isMenuItem(const QObject *object)
{
    return qobject_cast<const QAction *>(object) || qobject_cast<const QMenu *>(object);
}

bool bearsCaption(const QObject *object)
{
    return isMenuItem(object) || qobject_cast<const QLabel *>(object)
        || qobject_cast<const QAbstractButton *>(object) || qobject_cast<const QGroupBox *>(object);
}

// A dialog parented to the window is a window of its own; a menu's popup is part of it.
bool isOtherWindow(const QObject *object)
{
    // A QMenu is a popup and so counts as a window too; without the exception the walk would not
    // descend into menus.
    const auto *widget = qobject_cast<const QWidget *>(object);
    return widget && widget->isWindow() && !qobject_cast<const QMenu *>(widget);
}

class Collector
{
public:
    // The window's own tag, if it has one, is not a control's.
    explicit Collector(QWidget *form) { m_seen.insert(form); }

    void visit(QObject *object)
    {
        // An object comes before its actions, and those before its children; this fixes the order
        // of the result.
        consider(object);
        if (auto *widget = qobject_cast<QWidget *>(object)) {
            // Actions only added to a menu or menu bar need not be its children.
            const QList<QAction *> actions = widget->actions();
            for (QAction *action : actions)
                consider(action);
        }
        const QObjectList children = object->children();
        for (QObject *child : children) {
            if (!isOtherWindow(child))
                visit(child);
        }
    }

    QList<TaggedControl> result() const
    {
        // A menu and the action that stands for it in its parent menu share one caption:
        // when both are tagged, keep only the menu.
        QSet<const QObject *> menuActions;
        // Two passes are needed: a submenu's action, met through its parent's actions(), can be
        // recorded before the submenu itself.
        for (const TaggedControl &found : m_found) {
            if (const auto *menu = qobject_cast<const QMenu *>(found.control))
                menuActions.insert(menu->menuAction());
        }
        QList<TaggedControl> controls;
        for (const TaggedControl &found : m_found) {
            if (!menuActions.contains(found.control))
                controls.append(found);
        }
        return controls;
    }

private:
    void consider(QObject *object)
    {
        if (m_seen.contains(object))
            return;
        // An action can be met through actions() and again as a child; the mark keeps it from
        // being recorded twice.
        m_seen.insert(object);
        const QString tag = object->property(TagProperty).toString();
        if (tag.isEmpty())
            return;
        m_found.append({object, tag, bearsCaption(object), isMenuItem(object)});
    }

    QSet<const QObject *> m_seen;
    QList<TaggedControl> m_found;
};

} // namespace

QList<TaggedControl> FindTaggedControls(QWidget *form)
{
    if (!form)
        return {};
    Collector collector(form);
    collector.visit(form);
    return collector.result();
}

void tagControl(QObject *control, const QString &formName, const QString &name)
{
    control->setObjectName(name);
    control->setProperty(TagProperty, formName + u'.' + name);
}

QString withoutAccessKey(QString caption)
{
    // Removing a mark moves the next character to position i, and the loop then steps over it:
    // "Save && &Quit" loses the first "&" of the pair and the one before Q, which gives "Save &
    // Quit".
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&')
            caption.remove(i, 1); // "&&" keeps its second "&"
    }
    return caption;
}

QString CaptionOf(const QObject *control)
{
    // None of these classes derives from another, so the order of the tests does not matter. A
    // null control fails every cast and yields the empty string.
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    if (const auto *frame = qobject_cast<const QGroupBox *>(control))
        return frame->title();
    if (const auto *menu = qobject_cast<const QMenu *>(control))
        return menu->title();
    if (const auto *action = qobject_cast<const QAction *>(control))
        return action->text();
    return QString();
}

void SetCaption(QObject *control, const QString &caption)
{
    if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(caption);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(caption);
    else if (auto *frame = qobject_cast<QGroupBox *>(control))
        frame->setTitle(caption);
    else if (auto *menu = qobject_cast<QMenu *>(control))
        menu->setTitle(caption);
    else if (auto *action = qobject_cast<QAction *>(control))
        action->setText(caption);
}

} // namespace localisation
