#pragma once

#include <QHash>
#include <QRectF>
#include <QSvgWidget>

class QPainter;

namespace views {

/// An SVG widget that draws the graphical view's large pictures quickly. Such a picture has
/// the layers "lines", "relationships", "boxes" and "labels", and its texts, which take most
/// of the painting time, are grouped by the square of kTextSquare units they start in
/// ("labels-3_1": x 3000 to 3999, y 1000 to 1999), which the marker element
/// "text-squares-1000" announces. Only the squares near the part being painted are drawn;
/// below a scale where text would be a few pixels high no texts are drawn at all. Pictures
/// without those layers are always painted whole, and so are the texts of a layered picture
/// without the marker.
class SvgCanvas : public QSvgWidget
{
    Q_OBJECT
public:
    /// The side, in picture units, of the squares a layered picture's texts are grouped in.
    static constexpr int kTextSquare = 1000;

    explicit SvgCanvas(QWidget *parent = nullptr);

    /// Below this many widget pixels per picture unit the texts are left out.
    void setTextThreshold(double scale) { m_textThreshold = scale; }
    /// True when the last paint left the texts out.
    bool paintedOutline() const { return m_paintedOutline; }
    /// How many squares of texts the last paint drew (0 when it painted the picture whole).
    int paintedTextSquares() const { return m_paintedTextSquares; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Draws one element where it lies in the whole picture, at `scale` widget pixels per unit.
    void renderElement(QPainter &painter, const QString &id, double scale);
    void renderTextSquares(QPainter &painter, const QString &layer, const QRectF &shown, double scale);

    double m_textThreshold = 0.3;
    bool m_paintedOutline = false;
    int m_paintedTextSquares = 0;
    // Each element's bounds, worked out once per picture: a text square's need its texts laid out.
    QHash<QString, QRectF> m_bounds;
};

} // namespace views
