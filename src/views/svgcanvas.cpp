#include "svgcanvas.h"

#include <QPaintEvent>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace views {

namespace {

const QString kTextSquaresMarker = QStringLiteral("text-squares-%1").arg(SvgCanvas::kTextSquare);

} // namespace

SvgCanvas::SvgCanvas(QWidget *parent) : QSvgWidget(parent)
{
    // A new picture (or a new frame) brings new bounds.
    connect(renderer(), &QSvgRenderer::repaintNeeded, this, [this] { m_bounds.clear(); });
}

void SvgCanvas::renderElement(QPainter &painter, const QString &id, double scale)
{
    QSvgRenderer *picture = renderer();
    auto known = m_bounds.constFind(id);
    if (known == m_bounds.constEnd())
        known = m_bounds.insert(id, picture->boundsOnElement(id));
    const QRectF bounds = *known;
    if (bounds.isEmpty())
        return;
    const QRectF view = picture->viewBoxF();
    picture->render(&painter, id,
                    QRectF((bounds.x() - view.x()) * scale, (bounds.y() - view.y()) * scale, bounds.width() * scale,
                           bounds.height() * scale));
}

void SvgCanvas::renderTextSquares(QPainter &painter, const QString &layer, const QRectF &shown, double scale)
{
    // A text starts in its square and runs right and down from there, so the squares up to one
    // to the left of and above what is shown hold all the texts it can reach; a text wider or
    // taller than a square past that is cut.
    const int firstColumn = int(std::floor(shown.left() / kTextSquare)) - 1;
    const int lastColumn = int(std::floor(shown.right() / kTextSquare));
    const int firstRow = int(std::floor(shown.top() / kTextSquare)) - 1;
    const int lastRow = int(std::floor(shown.bottom() / kTextSquare));
    QSvgRenderer *picture = renderer();
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const QString id = QStringLiteral("%1-%2_%3").arg(layer).arg(column).arg(row);
            if (!picture->elementExists(id))
                continue;
            renderElement(painter, id, scale);
            ++m_paintedTextSquares;
        }
    }
}

void SvgCanvas::paintEvent(QPaintEvent *event)
{
    QSvgRenderer *picture = renderer();
    const QRectF view = picture->viewBoxF();
    const double scale = view.isEmpty() ? 1.0 : std::min(width() / view.width(), height() / view.height());
    const bool layered = picture->elementExists(QStringLiteral("lines")) && picture->elementExists(QStringLiteral("boxes"));
    const bool squares = layered && picture->elementExists(kTextSquaresMarker);
    m_paintedOutline = layered && scale < m_textThreshold;
    m_paintedTextSquares = 0;
    if (!layered || (!m_paintedOutline && !squares)) {
        QSvgWidget::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setClipRect(event->rect());
    // The part being painted, in picture units.
    const QRectF shown(view.x() + event->rect().x() / scale, view.y() + event->rect().y() / scale,
                       event->rect().width() / scale, event->rect().height() / scale);
    if (picture->elementExists(QStringLiteral("ground")))
        renderElement(painter, QStringLiteral("ground"), scale);
    renderElement(painter, QStringLiteral("lines"), scale);
    if (!m_paintedOutline)
        renderTextSquares(painter, QStringLiteral("relationships"), shown, scale);
    renderElement(painter, QStringLiteral("boxes"), scale);
    if (!m_paintedOutline)
        renderTextSquares(painter, QStringLiteral("labels"), shown, scale);
}

} // namespace views
