/*
 * Turns layout elements into a column of buttons and keeps the active marking in step with clicks.
 * Each element takes the next index, which serves as map key, mapper id and vertical slot; a click
 * reaches setActiveButton first and then leaves as buttonClicked, in the order of the two
 * connections.
 */
#include "ETStartScreenSideWidget.h"

#include "ETLogger.h"
#include "ETStartScreenButton.h"

#include <QCoreApplication>

namespace {

// Vertical distance between the side buttons.
constexpr int ButtonPitch = 179;
} // namespace

ETStartScreenSideWidget::ETStartScreenSideWidget(QWidget* parent)
    : QWidget(parent)
    , m_mapper(new QSignalMapper(this))
{
    setFixedSize(187, 560);
    connect(m_mapper, &QSignalMapper::mappedInt, this, &ETStartScreenSideWidget::setActiveButton);
    connect(m_mapper, &QSignalMapper::mappedInt, this, &ETStartScreenSideWidget::buttonClicked);
}

void ETStartScreenSideWidget::addButton(const QDomElement& element)
{
    const QByteArray source = element.attribute(QStringLiteral("name")).toUtf8();
    const QString title = QCoreApplication::translate("ETTranslate", source.constData());
    if (!title.isEmpty()) {
        if (element.attribute(QStringLiteral("default"), QStringLiteral("false")).toLower() == QLatin1String("true"))
            m_defaultIndex = m_count;
        ETStartScreenButton* button = ETStartScreenButton::createMapped(this, element, m_mapper, m_count);
        m_buttons.insert(m_count, button);
        // The slot follows the index, so an element without title leaves a gap: index 2 sits at 2
        // * 179 = 358.
        button->move(0, ButtonPitch * m_count);
    }
    ++m_count;
}

void ETStartScreenSideWidget::setActiveButton(int index)
{
    ETLogger::instance()->log(QStringLiteral("SP: CT(left): %1").arg(index));
    if (index < 0 || index >= m_count)
        return;
    // For a valid index without a button no key matches, and all buttons become inactive.
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it)
        it.value()->setActive(it.key() == index);
}
