#include "ETSplashScreenWindow.h"

#include <QFontMetrics>
#include <QPainter>

#include <utility>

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

namespace {

// The shortest time a status line stays before the next is painted at once:
// a line shown for less cannot be read, and every painted line waits for
// the window system.
constexpr int MinimumLineMs = 40;

} // namespace

void ETSplashScreenWindow::setStatusText(const QString& text)
{
    if (text == m_text)
        return;
    m_dirty = m_dirty.united(textRect(m_text)).united(textRect(text));
    m_text = text;
    if (m_dirty.isEmpty() || !isVisible())
        return;
    // A line that comes sooner is painted with the next one, or when the
    // events are next processed, whichever comes first.
    if (m_linePainted.isValid() && m_linePainted.elapsed() < MinimumLineMs) {
        update(m_dirty);
        return;
    }
    QWidget::repaint(std::exchange(m_dirty, QRect()));
    m_linePainted.start();
}

void ETSplashScreenWindow::showEvent(QShowEvent* event)
{
    QSplashScreen::showEvent(event);
    m_linePainted.start();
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
