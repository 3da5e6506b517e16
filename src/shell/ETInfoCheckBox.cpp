/*
 * Shows a step's progress by swapping the picture in one label; apart from that picture, a line
 * stores no progress. A line starts without a picture, setWorking() sets one, and setDone(true)
 * replaces it.
 */
#include "ETInfoCheckBox.h"

#include "ETPlatformIndependent.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

ETInfoCheckBox::ETInfoCheckBox(const QString& text, QWidget* parent)
    : QWidget(parent)
    , m_iconLabel(new QLabel(this))
    , m_textLabel(new QLabel(text, this))
{
    // The fixed size reserves the picture's place, so the text does not shift when a picture
    // appears.
    m_iconLabel->setFixedSize(30, 30);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(m_iconLabel);
    layout->addWidget(m_textLabel);
}

void ETInfoCheckBox::setWorking()
{
    m_iconLabel->setPixmap(
        QPixmap(ETPlatformIndependent::instance()->resourcePath(QStringLiteral("icons/shared/working.png"))));
    // repaint() paints immediately, without waiting for the event loop.
    m_iconLabel->repaint();
}

void ETInfoCheckBox::setDone(bool done)
{
    if (!done)
        return;
    m_iconLabel->setPixmap(
        QPixmap(ETPlatformIndependent::instance()->resourcePath(QStringLiteral("icons/shared/haekchen.png"))));
}

void ETInfoCheckBox::mousePressEvent(QMouseEvent* event)
{
    event->ignore();
}

void ETInfoCheckBox::mouseReleaseEvent(QMouseEvent* event)
{
    event->ignore();
}
