/*
 * Puts off making an icon until something needs it: made() runs the maker once and keeps the
 * result, and painting, pixmaps and the list of available sizes go through it. actualSize(),
 * isNull() and key() answer without starting the maker.
 */
#include "ETLazyIconEngine.h"

#include <QPainter>

ETLazyIconEngine::ETLazyIconEngine(Maker maker)
    : m_maker(std::move(maker))
{
}

QIcon ETLazyIconEngine::icon(Maker maker)
{
    return QIcon(new ETLazyIconEngine(std::move(maker)));
}

const QIcon& ETLazyIconEngine::made()
{
    if (!m_made) {
        // Set before the maker runs, so an empty maker or a null icon counts as the final result
        // and is not tried again.
        m_made = true;
        if (m_maker)
            m_icon = m_maker();
    }
    return m_icon;
}

void ETLazyIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    made().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QPixmap ETLazyIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return made().pixmap(size, mode, state);
}

QPixmap ETLazyIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    return made().pixmap(size, scale, mode, state);
}

QSize ETLazyIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    // Before the first paint the icon claims the size asked for, as theme
    // icons of the usual sizes do; afterwards the real answer.
    return m_made ? m_icon.actualSize(size, mode, state) : size;
}

QList<QSize> ETLazyIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return made().availableSizes(mode, state);
}

bool ETLazyIconEngine::isNull()
{
    return m_made && m_icon.isNull();
}

QString ETLazyIconEngine::key() const
{
    return QStringLiteral("ETLazyIconEngine");
}

QIconEngine* ETLazyIconEngine::clone() const
{
    // A copy of an engine not yet made keeps the maker and runs it itself.
    auto* copy = new ETLazyIconEngine(m_maker);
    copy->m_icon = m_icon;
    copy->m_made = m_made;
    return copy;
}
