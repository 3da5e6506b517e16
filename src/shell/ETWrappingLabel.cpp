#include "ETWrappingLabel.h"

#include <QResizeEvent>

ETWrappingLabel::ETWrappingLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setWordWrap(true);
}

ETWrappingLabel::~ETWrappingLabel() = default;

QSize ETWrappingLabel::withPresentLines(QSize hint) const
{
    // Not laid out yet: the label's own guess stands.
    if (!testAttribute(Qt::WA_Resized))
        return hint;
    hint.setHeight(heightForWidth(width()));
    return hint;
}

QSize ETWrappingLabel::sizeHint() const
{
    return withPresentLines(QLabel::sizeHint());
}

QSize ETWrappingLabel::minimumSizeHint() const
{
    return withPresentLines(QLabel::minimumSizeHint());
}

bool ETWrappingLabel::hasHeightForWidth() const
{
    return false;
}

void ETWrappingLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    // Another width, another number of lines: the layouts ask again.
    if (event->size().width() != event->oldSize().width())
        updateGeometry();
}
