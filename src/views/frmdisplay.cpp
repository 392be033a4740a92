/*
 * Shows an SVG file in a modeless dialog, as a canvas inside a scroll area. SetPicture only
 * records what to show; the file is read by Reload, which event() calls when the window is
 * activated and the file's time or size differs from the last read. Reload, the zoom commands and
 * window resizing all end in applyScale, which alone sizes the canvas from m_fit and m_scale.
 * Scrolling to the highlighted element comes after that, since it measures the canvas at its new
 * size.
 */
#include "frmdisplay.h"

#include "svgcanvas.h"

#include "localisation/taggedcontrols.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace views {

namespace {

constexpr double kZoomStep = 1.25;
constexpr double kMinScale = 0.05;
constexpr double kMaxScale = 16.0;

// The action works only once it is added to the owner, and its shortcuts then fire while the focus
// is in the owner or one of its children, so several windows can use the same keys.
QAction *addZoomAction(QWidget *owner, const QString &name, const QString &text, const QList<QKeySequence> &keys)
{
    auto *action = new QAction(text, owner);
    action->setObjectName(name);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    owner->addAction(action);
    return action;
}

} // namespace

frmDisplay::frmDisplay(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDisplay"));
    setWindowTitle(QStringLiteral("Display diagram"));
    setModal(false);
    if (parent)
        setWindowIcon(parent->windowIcon());

    m_lblDisplay = new QLabel(QStringLiteral("&Display"), this);
    localisation::tagControl(m_lblDisplay, QStringLiteral("frmDisplay"), QStringLiteral("lblDisplay"));

    // Created without a parent because setWidget() below hands it to the scroll area, which then
    // owns and deletes it.
    m_WebBrowser = new SvgCanvas;
    m_WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    m_WebBrowser->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);

    // The scroll area takes the focus and the arrow and page keys, which pan the picture.
    m_scrDisplay = new QScrollArea(this);
    m_scrDisplay->setObjectName(QStringLiteral("scrDisplay"));
    m_scrDisplay->setWidget(m_WebBrowser);
    // The canvas keeps the size applyScale gives it; a resizable widget would be stretched to the
    // viewport and the zoom lost.
    m_scrDisplay->setWidgetResizable(false);
    m_scrDisplay->setAlignment(Qt::AlignCenter);
    m_scrDisplay->setFocusPolicy(Qt::StrongFocus);
    m_scrDisplay->setAccessibleName(QStringLiteral("Display"));
    m_lblDisplay->setBuddy(m_scrDisplay);

    m_cmdDisplayOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdDisplayOK->setObjectName(QStringLiteral("cmdDisplayOK"));
    m_cmdDisplayOK->setDefault(true);
    // Hiding keeps the picture, the zoom and the read stamp for the next use.
    connect(m_cmdDisplayOK, &QPushButton::clicked, this, &QWidget::hide);

    // Ctrl+= is added because on many keyboards plus shares that key and would need Shift.
    m_zoomIn = addZoomAction(this, QStringLiteral("actDisplayZoomIn"), QStringLiteral("Zoom in"),
                             {QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    m_zoomOut = addZoomAction(this, QStringLiteral("actDisplayZoomOut"), QStringLiteral("Zoom out"),
                              {QKeySequence::ZoomOut});
    m_zoomFit = addZoomAction(this, QStringLiteral("actDisplayZoomFit"), QStringLiteral("Fit to window"),
                              {QKeySequence(Qt::CTRL | Qt::Key_0)});
    connect(m_zoomIn, &QAction::triggered, this, &frmDisplay::ZoomIn);
    connect(m_zoomOut, &QAction::triggered, this, &frmDisplay::ZoomOut);
    connect(m_zoomFit, &QAction::triggered, this, &frmDisplay::ZoomToFit);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lblDisplay);
    layout->addWidget(m_scrDisplay, 1);
    layout->addSpacing(100 / 15);
    layout->addWidget(m_cmdDisplayOK, 0, Qt::AlignHCenter);
    resize(800, 600);
}

// Stores the two values and touches neither the file nor the canvas; the old picture stays until
// Reload runs.
void frmDisplay::SetPicture(const QString &svgPath, const QString &highlightElement)
{
    m_svgPath = svgPath;
    m_highlight = highlightElement;
}

namespace {

// The picture's own title ("12 nodes"), read up to there only.
QString pictureTitle(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QXmlStreamReader reader(&file);
    // The first pass enters the svg root and the next one looks at its first child. That child
    // must be the title, as any other element ends the search with an empty string, so a large
    // drawing is not parsed to its end.
    while (reader.readNextStartElement()) {
        if (reader.name() == u"title")
            return reader.readElementText();
        if (reader.name() != u"svg")
            return QString();
    }
    return QString();
}

} // namespace

// Keeps m_fit and m_scale, so a zoomed picture comes back at the same zoom. The scale must be
// applied before the scrolling, which converts SVG units with the canvas size.
void frmDisplay::Reload()
{
    const QFileInfo file(m_svgPath);
    // The stamp is taken before the load, so a write that happens during the load still differs
    // from it and is picked up at the next activation. Size -1 stands for a missing file, which
    // keeps it apart from an empty one of size 0.
    m_readModified = file.lastModified();
    m_readSize = file.exists() ? file.size() : -1;
    m_WebBrowser->load(m_svgPath);
    // What a screen reader says of the picture, beside the name "Display".
    m_scrDisplay->setAccessibleDescription(m_WebBrowser->renderer()->isValid() ? pictureTitle(m_svgPath) : QString());
    applyScale();
    scrollToHighlight();
}

// Tests for any difference, not for a later time: a file replaced by an older one, or deleted
// since, counts as changed too.
bool frmDisplay::pictureChanged() const
{
    const QFileInfo file(m_svgPath);
    return file.lastModified() != m_readModified || (file.exists() ? file.size() : -1) != m_readSize;
}

// Choosing a scale ends fitting, so later window resizes leave it alone. The result stays within
// kMinScale and kMaxScale: zooming in from 14 gives 17.5, which is held at 16.
void frmDisplay::setScale(double scale)
{
    m_fit = false;
    m_scale = std::clamp(scale, kMinScale, kMaxScale);
    applyScale();
}

// Starts from the scale now shown, including one that fitting worked out, so the first step from a
// fitted picture does not jump.
void frmDisplay::ZoomIn()
{
    setScale(m_scale * kZoomStep);
}

void frmDisplay::ZoomOut()
{
    setScale(m_scale / kZoomStep);
}

void frmDisplay::ZoomToFit()
{
    m_fit = true;
    applyScale();
}

void frmDisplay::applyScale()
{
    const QSize natural = m_WebBrowser->renderer()->defaultSize();
    // With no usable picture size there is nothing to divide by below; the canvas fills the
    // viewport and m_scale keeps its value.
    if (natural.isEmpty()) {
        m_WebBrowser->resize(m_scrDisplay->viewport()->size());
        return;
    }
    if (m_fit) {
        // maximumViewportSize() is the room without scroll bars, so the fit does not depend on
        // whether they are showing now. The two pixels spare keep a fitted picture from calling
        // them up.
        const QSize room = m_scrDisplay->maximumViewportSize() - QSize(2, 2);
        // The tighter direction decides. A 1000 × 400 picture in a room of 780 × 500 gives
        // min(0.78, 1.25) = 0.78 and a canvas of 780 × 312.
        m_scale = std::min(double(room.width()) / natural.width(), double(room.height()) / natural.height());
        m_scale = std::clamp(m_scale, kMinScale, kMaxScale);
    }
    // At least one pixel each way: a side of 4 units at scale 0.05 would round to 0.
    m_WebBrowser->resize(std::max(1, int(std::lround(natural.width() * m_scale))),
                         std::max(1, int(std::lround(natural.height() * m_scale))));
}

void frmDisplay::scrollToHighlight()
{
    QSvgRenderer *renderer = m_WebBrowser->renderer();
    if (m_highlight.isEmpty() || !renderer->elementExists(m_highlight))
        return;
    // The bounds leave out the transforms of the enclosing groups, so they are mapped through them
    // to reach the coordinates of the view box.
    const QRectF box = renderer->transformForElement(m_highlight).mapRect(renderer->boundsOnElement(m_highlight));
    const QRectF view = renderer->viewBoxF();
    if (view.isEmpty())
        return;
    // Pixels per SVG unit. With a view box of 200 × 100 at origin 0,0 on a 400 × 200 canvas both
    // are 2, so a centre at 50,25 lies at pixel 100,50.
    const double sx = m_WebBrowser->width() / view.width();
    const double sy = m_WebBrowser->height() / view.height();
    const QPointF centre((box.center().x() - view.x()) * sx, (box.center().y() - view.y()) * sy);
    // The margins are half the element's size plus 20 pixels, so the whole element comes into view
    // and not just its centre: 40 units wide at 2 pixels each asks for 60 on either side.
    m_scrDisplay->ensureVisible(int(centre.x()), int(centre.y()), int(box.width() * sx / 2) + 20,
                                int(box.height() * sy / 2) + 20);
}

// Only a fitted picture follows the window; a chosen zoom keeps its size and the scroll bars
// adapt.
void frmDisplay::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (m_fit)
        applyScale();
}

void frmDisplay::keyPressEvent(QKeyEvent *event)
{
    // Escape hides the window like OK; the QDialog default would reject, which also hides,
    // but through OK the two keep one behaviour.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_cmdDisplayOK->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool frmDisplay::event(QEvent *event)
{
    // Every time the window comes to the front the picture is read again if it has been
    // written since, so a second use of the command shows the new picture. A large picture
    // takes a while to read; the one already shown is not read twice.
    if (event->type() == QEvent::WindowActivate && !m_svgPath.isEmpty() && pictureChanged())
        Reload();
    return QDialog::event(event);
}

} // namespace views
