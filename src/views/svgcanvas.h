#pragma once

#include <QSvgWidget>

namespace views {

/// An SVG widget that draws a picture with many boxes quickly when it is shown too small to
/// read: below a scale where text would be a few pixels high it paints only the layers
/// "lines" and "boxes" of the graphical view's pictures, leaving out the texts, which take
/// most of the painting time. Pictures without those layers are always painted whole.
class SvgCanvas : public QSvgWidget
{
    Q_OBJECT
public:
    explicit SvgCanvas(QWidget *parent = nullptr);

    /// Below this many widget pixels per picture unit the texts are left out.
    void setTextThreshold(double scale) { m_textThreshold = scale; }
    /// True when the last paint left the texts out.
    bool paintedOutline() const { return m_paintedOutline; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_textThreshold = 0.3;
    bool m_paintedOutline = false;
};

} // namespace views
