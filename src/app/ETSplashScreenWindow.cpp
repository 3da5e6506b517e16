#include "ETSplashScreenWindow.h"

#include <QFontMetrics>
#include <QPainter>

ETSplashScreenWindow::ETSplashScreenWindow(const QPixmap& picture, const QFont& font,
                                           const QColor& color, const QPoint& textPosition)
    : QSplashScreen(picture, Qt::SplashScreen | Qt::WindowStaysOnTopHint)
    , m_font(font)
    , m_color(color)
    , m_textPosition(textPosition)
{
    // The window's shape is its mask (made from the picture's alpha or, for a
    // picture without one, the heuristic mask). The toolkit would also make
    // a picture with alpha a translucent window, which needs a compositing
    // visual and costs the start about as much again as the window itself;
    // the mask already cuts the transparent part, so the window stays opaque.
    setAttribute(Qt::WA_TranslucentBackground, false);
}

void ETSplashScreenWindow::setStatusText(const QString& text)
{
    if (text == m_text)
        return;
    const QRect dirty = textRect(m_text).united(textRect(text));
    m_text = text;
    if (!dirty.isEmpty() && isVisible())
        QWidget::repaint(dirty);
}

void ETSplashScreenWindow::drawContents(QPainter* painter)
{
    if (m_text.isEmpty())
        return;
    painter->setFont(m_font);
    painter->setPen(m_color);
    painter->setBrush(Qt::NoBrush);
    painter->drawText(m_textPosition, m_text);
}

QRect ETSplashScreenWindow::textRect(const QString& text) const
{
    if (text.isEmpty())
        return QRect();
    // The text's ink may reach a little past its advance (italics, accents):
    // a margin keeps the repaint covering every pixel of the old line.
    const QRect bounds = QFontMetrics(m_font).boundingRect(text);
    return bounds.translated(m_textPosition).adjusted(-4, -4, 4, 4);
}
