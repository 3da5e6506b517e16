/*
 * Maps pointer positions to ratings and swaps the strip picture: moving only previews, releasing
 * stores and reports.
 */
#include "ETRatingEdit.h"

#include "ETPlatformIndependent.h"

#include <QMouseEvent>

ETRatingEdit::ETRatingEdit(QWidget* parent)
    : QLabel(parent)
{
    ETPlatformIndependent* platform = ETPlatformIndependent::instance();
    for (int value = 0; value <= 5; ++value)
        m_pictures.insert(value, QPixmap(platform->resourcePath(QStringLiteral("icons/rating/%1.png").arg(value))));
    m_pictures.insert(-1, QPixmap(platform->resourcePath(QStringLiteral("icons/rating/disabled.png"))));
    // The stored 0 differs from -1, so setRating() passes its equality check and shows the greyed
    // strip.
    m_rating = 0;
    setRating(-1);
    setAttribute(Qt::WA_MouseTracking);
    setToolTip(tr("Klicken Sie auf einen Stern, um eine Bewertung hinzuzufügen. (0 - 5)"));
}

ETRatingEdit::~ETRatingEdit() = default;

int ETRatingEdit::ratingAt(int x) const
{
    const double w = m_pictures.value(0).width();
    // The left half of the first star clears the rating. Without a strip
    // picture there are no star positions to hit.
    if (w <= 0.0 || x < w / 10.0)
        return 0;
    // With a strip 100 pixels wide, x = 10 gives 1.5, so 1 star, and x = 20 gives 2; x = 100 would
    // give 6 and is capped at 5.
    return qMin(5, static_cast<int>(5.0 * x / w + 1.0));
}

void ETRatingEdit::showRating(int value)
{
    setPixmap(m_pictures.value(qBound(-1, value, 5)));
}

void ETRatingEdit::setRating(int theRating)
{
    if (theRating == m_rating)
        return;
    const int clamped = qBound(-1, theRating, 5);
    showRating(clamped);
    // Stored before the signal, so a receiver that calls rating() reads the new value.
    m_rating = clamped;
    emit ratingChanged(clamped);
}

void ETRatingEdit::mouseMoveEvent(QMouseEvent* event)
{
    showRating(ratingAt(event->position().toPoint().x()));
}

void ETRatingEdit::mouseReleaseEvent(QMouseEvent* event)
{
    setRating(ratingAt(event->position().toPoint().x()));
}

void ETRatingEdit::leaveEvent(QEvent* event)
{
    // Ends the preview: the stored rating is shown again.
    showRating(m_rating);
    QLabel::leaveEvent(event);
}
