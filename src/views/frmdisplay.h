#pragma once

#include <QDateTime>
#include <QDialog>
#include <QString>

class QAction;
class QLabel;
class QPushButton;
class QScrollArea;

namespace views {

class SvgCanvas;

/// The graphical view's window ("Display diagram"): shows the picture file, re-read every
/// time the window comes to the front, scaled to the window or zoomed, with the highlighted
/// node scrolled into view. Arrow and page keys pan a zoomed picture. Modeless; hidden, never
/// destroyed, after use.
class frmDisplay : public QDialog
{
    Q_OBJECT
public:
    explicit frmDisplay(QWidget *parent = nullptr);

    /// The picture to show and the SVG id of the element to scroll into view (may be empty).
    void SetPicture(const QString &svgPath, const QString &highlightElement = QString());
    /// Reads the picture file again, keeping the zoom.
    void Reload();
    /// True when the picture file was written after Reload last read it.
    bool pictureChanged() const;

    void ZoomIn();
    void ZoomOut();
    /// Back to fitting the picture into the window.
    void ZoomToFit();

    /// Picture pixels per SVG unit now shown.
    double scale() const { return m_scale; }
    bool fitsWindow() const { return m_fit; }

    SvgCanvas *picture() const { return m_WebBrowser; }
    QScrollArea *scrollArea() const { return m_scrDisplay; }
    QPushButton *okButton() const { return m_cmdDisplayOK; }
    QAction *zoomInAction() const { return m_zoomIn; }
    QAction *zoomOutAction() const { return m_zoomOut; }
    QAction *zoomFitAction() const { return m_zoomFit; }

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void applyScale();
    void setScale(double scale);
    void scrollToHighlight();

    QString m_svgPath;
    QString m_highlight;
    // The picture file as last read, so that coming to the front reads it only when it
    // has been written since.
    QDateTime m_readModified;
    qint64 m_readSize = -1;
    double m_scale = 1.0;
    bool m_fit = true;

    QLabel *m_lblDisplay;
    QScrollArea *m_scrDisplay;
    SvgCanvas *m_WebBrowser;
    QPushButton *m_cmdDisplayOK;
    QAction *m_zoomIn;
    QAction *m_zoomOut;
    QAction *m_zoomFit;
};

} // namespace views
