#pragma once

#include <QString>

namespace views {

/// What the text view asks of the main window that owns it.
class IHypertextHost
{
public:
    virtual ~IHypertextHost() = default;

    /// Makes a node current in the main window.
    virtual void GoToNode(const QString &id) = 0;
    /// The main window's Ctrl+Home: back to the diagram's root.
    virtual void GoToRoot() = 0;
    /// Says the text to the user, as the main window announces what no focus event tells.
    virtual void Announce(const QString &text) = 0;
    /// The translation of an English message key.
    virtual QString GetText(const QString &key) const = 0;
};

} // namespace views
