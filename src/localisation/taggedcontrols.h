#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QWidget;

namespace localisation {

/// A control of a window that carries a tag ("frmMain.lblNodeList"), with what the
/// language tables may change on it.
struct TaggedControl
{
    QObject *control = nullptr;
    QString tag;
    /// Labels, option buttons, check boxes, command buttons, frames and menu items.
    bool bearsCaption = false;
    /// Menus and their items keep the desktop's menu font.
    bool isMenuItem = false;
};

/// The dynamic property that holds a control's tag.
inline constexpr const char *TagProperty = "tag";
/// The dynamic property that records the language's Windows character-set number on a
/// control; Qt fonts have no such attribute.
inline constexpr const char *CharsetProperty = "fontCharset";

/// Every tagged control of `form` and of its menus, in creation order. Other windows that
/// happen to be children of `form` (dialogs it owns) are left out: they are windows of
/// their own.
QList<TaggedControl> FindTaggedControls(QWidget *form);

/// Names a control and tags it "form.name", the key its caption has in the language tables.
void tagControl(QObject *control, const QString &formName, const QString &name);
/// A caption without its access-key marks, as a screen reader should speak it: "&Open" is
/// "Open", and "&&" stands for one "&".
QString withoutAccessKey(QString caption);

/// The caption of a caption-bearing control ("" for any other object).
QString CaptionOf(const QObject *control);
/// Sets the caption of a caption-bearing control; does nothing to any other object.
void SetCaption(QObject *control, const QString &caption);

} // namespace localisation
