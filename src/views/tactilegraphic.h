#pragma once

#include "model/cnode.h"
#include "model/diagramstate.h"

#include <QByteArray>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace views {

/// How a tactile graphic is made.
struct TactileOptions {
    /// The language setting's name; it picks the braille table.
    QString language = QStringLiteral("English");
    /// 1: uncontracted braille; 2: contracted where the language has it.
    int grade = 1;
    /// US Letter instead of A4.
    bool letter = false;
};

/// A diagram drawn for swell paper or an embosser: black on white, shapes without fill and
/// told apart by line style, lines of at least 1 mm, labels as braille dots at standard
/// spacing, one page at 1:1 with 25 mm margins. A label too long for its box is replaced by a
/// short letter code, and a key at the foot of the page lists the codes with the full names.
class TactileGraphic
{
public:
    /// Draws the children of `top` (the nodes its exits lead to when it has no children) and
    /// the connections among them.
    TactileGraphic(const model::DiagramState &state, const model::CNode &top, const TactileOptions &options);

    /// The drawing as SVG, in millimetres.
    const QByteArray &svg() const { return m_svg; }
    /// Page size in millimetres.
    QSizeF pageSize() const { return m_pageSize; }
    /// What the user should know: a braille table fallback, a key that did not fit.
    const QStringList &messages() const { return m_messages; }

    /// Writes SVG, or PDF when `path` ends in ".pdf". False with *error naming the file.
    bool save(const QString &path, QString *error) const;

    /// The node whose contents a tactile graphic of `current` draws: the nearest diagram at or
    /// above it, else `current` itself.
    static const model::CNode &DiagramOf(const model::CNode &current);

    /// Line width of shapes and connections, in millimetres.
    static constexpr double kLineWidth = 1.0;

private:
    QPageSize::PageSizeId pageSizeId() const;

    bool m_letter = false;
    QByteArray m_svg;
    QSizeF m_pageSize;
    QStringList m_messages;
};

} // namespace views
