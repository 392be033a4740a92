#pragma once

#include <QString>

class QWidget;

namespace mainwindow {

/// The key string that presses a caption's access key ("Node &Info" gives "%i"), or empty when
/// the caption has none.
QString AltKeyOf(const QString &caption);

/// The key string of the access key that a control of `window` carries in the language shown:
/// a label's caption, or a menu followed by one of its items ("mnuView/mnuViewMapview"). The
/// English key string `english` when the control is not found or has no access key.
QString AccessKeysIn(const QWidget &window, const QString &control, const QString &english);

} // namespace mainwindow
