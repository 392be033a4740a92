#include "svgcanvas.h"

#include <QPainter>
#include <QSvgRenderer>

namespace views {

SvgCanvas::SvgCanvas(QWidget *parent) : QSvgWidget(parent)
{
}

void SvgCanvas::paintEvent(QPaintEvent *event)
{
    QSvgRenderer *picture = renderer();
    const QRectF view = picture->viewBoxF();
    const double scale = view.isEmpty() ? 1.0 : std::min(width() / view.width(), height() / view.height());
    const bool layered = picture->elementExists(QStringLiteral("lines")) && picture->elementExists(QStringLiteral("boxes"));
    m_paintedOutline = layered && scale < m_textThreshold;
    if (!m_paintedOutline) {
        QSvgWidget::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // Each layer drawn where it lies in the whole picture.
    for (const QString &layer : {QStringLiteral("lines"), QStringLiteral("boxes")}) {
        const QRectF bounds = picture->boundsOnElement(layer);
        if (bounds.isEmpty())
            continue;
        picture->render(&painter, layer,
                        QRectF((bounds.x() - view.x()) * scale, (bounds.y() - view.y()) * scale, bounds.width() * scale,
                               bounds.height() * scale));
    }
}

} // namespace views
