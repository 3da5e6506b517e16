#include "ETZoomScrollArea.h"

#include <QResizeEvent>
#include <QScrollBar>

#include <cmath>

ETZoomScrollArea::ETZoomScrollArea(QWidget* parent, double zoomFactor)
    : QScrollArea(parent)
    , m_zoomFactor(zoomFactor)
{
    setLineWidth(0);
    setMidLineWidth(0);
    setFrameStyle(0);
    setFrameShape(QFrame::NoFrame);
}

ETZoomScrollArea::~ETZoomScrollArea() = default;

void ETZoomScrollArea::setZoomFactor(double theZoomFactor)
{
    m_zoomFactor = theZoomFactor;
    layoutContent(size());
}

void ETZoomScrollArea::setZoomFactor(int theZoomFactor)
{
    m_zoomFactor = theZoomFactor;
    layoutContent(size());
}

void ETZoomScrollArea::setZoomFactorAsPercent(int theZoomFactor)
{
    m_zoomFactor = theZoomFactor / 100.0;
    layoutContent(size());
}

void ETZoomScrollArea::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // The layout resizes the content, which can bring nested resize events:
    // those skip the layout (GUI thread only, so a flag guards it).
    if (m_layingOut)
        return;
    m_layingOut = true;
    // The viewport's resize events arrive here as well (when scroll bars
    // come or go): the content always follows the area's own size, so that
    // a zoom factor gives the same content size however it was reached.
    layoutContent(size());
    m_layingOut = false;
}

void ETZoomScrollArea::layoutContent(const QSize& size)
{
    QWidget* content = widget();
    if (!content || widgetResizable())
        return;

    struct Position
    {
        int maximum = 100;
        int value = 50;
    };
    const auto positionOf = [](const QScrollBar* bar) {
        Position position;
        if (bar && bar->maximum() != 0) {
            position.maximum = bar->maximum();
            position.value = bar->value();
        }
        return position;
    };
    const Position horizontal = positionOf(horizontalScrollBar());
    const Position vertical = positionOf(verticalScrollBar());

    const QSize zoomed(static_cast<int>(std::lround(size.width() * m_zoomFactor)),
                       static_cast<int>(std::lround(size.height() * m_zoomFactor)));
    content->resize(zoomed);
    const Qt::ScrollBarPolicy policy = zoomed == size ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);

    if (QScrollBar* bar = horizontalScrollBar())
        bar->setValue(static_cast<int>(bar->maximum() * (double(horizontal.value) / horizontal.maximum)));
    if (QScrollBar* bar = verticalScrollBar())
        bar->setValue(static_cast<int>(bar->maximum() * (double(vertical.value) / vertical.maximum)));
}
