/*
 * Draws its background through the palette: a picture or gradient becomes the Window brush, and
 * the auto-fill switched on in the constructor paints it. A resize stretches the stored picture to
 * the new size and sets the brush again.
 */
#include "ETHeadLineWidget.h"

#include <QLinearGradient>
#include <QPalette>
#include <QResizeEvent>

ETHeadLineWidget::ETHeadLineWidget(QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
}

void ETHeadLineWidget::setBackgroundImage(const QString& path)
{
    m_background = QPixmap(path);
    if (!m_background.isNull())
        applyBackgroundPixmap();
}

void ETHeadLineWidget::setBackgroundGradient(const QColor& start, const QColor& end, int startX, int endX)
{
    // Left of startX and right of endX the end colours simply continue.
    QLinearGradient gradient(QPointF(startX, 0), QPointF(endX, 0));
    gradient.setColorAt(0, start);
    gradient.setColorAt(1, end);
    QPalette palette;
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(gradient));
    setPalette(palette);
}

void ETHeadLineWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Without a picture there is nothing to rescale, and a gradient brush stays as it was set.
    if (m_background.isNull())
        return;
    m_background = m_background.scaled(event->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    applyBackgroundPixmap();
}

void ETHeadLineWidget::applyBackgroundPixmap()
{
    QPalette palette;
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(m_background));
    setPalette(palette);
}
