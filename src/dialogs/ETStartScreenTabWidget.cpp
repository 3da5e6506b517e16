/*
 * Builds a row of overlapping tab buttons above stacked pages and works out which widget covers
 * which. addTab files the button, top line, value and page of a tab under one running index. A
 * click first switches the page and then runs setActiveButton, which restacks the buttons and
 * reports the tab's value. setCurrentIndex switches the page alone, so calling it directly changes
 * neither the marking nor the strip.
 */
#include "ETStartScreenTabWidget.h"

#include "ETLogger.h"
#include "ETPlatformIndependent.h"
#include "ETStartScreenButton.h"
#include "ETStartScreenPictures.h"

#include <QFileInfo>
#include <QLabel>
#include <QStackedWidget>

namespace {

// How far each tab button reaches under its right neighbour.
constexpr int TabOverlap = 18;
} // namespace

ETStartScreenTabWidget::ETStartScreenTabWidget(QWidget* parent)
    : QWidget(parent)
    , m_pageStack(new QStackedWidget(this))
    , m_mapper(new QSignalMapper(this))
    , m_strip(new QLabel(this))
{
    setFixedSize(814, 637);
    m_pageStack->setFixedSize(814, 586);
    m_pageStack->move(0, 51);
    m_strip->setFixedSize(814, 20);
    // The strip ends at 31 + 20 = 51, where the page stack begins.
    m_strip->move(0, 31);
    connect(m_mapper, &QSignalMapper::mappedInt, m_pageStack, &QStackedWidget::setCurrentIndex);
    connect(m_mapper, &QSignalMapper::mappedInt, this, &ETStartScreenTabWidget::setActiveButton);
}

void ETStartScreenTabWidget::addTab(QWidget* page, const QDomElement& tabElement, int value)
{
    if (!tabElement.attribute(QStringLiteral("name")).isEmpty()) {
        ETStartScreenButton* button = ETStartScreenButton::createMapped(this, tabElement, m_mapper, m_count);
        m_buttons.insert(m_count, button);
        int x = 0;
        // Sums the earlier buttons only; tabs without a name take no room. After two buttons 100
        // wide the third starts at 2 * (100 - 18) = 164.
        for (auto it = m_buttons.cbegin(); it != m_buttons.cend() && it.key() < m_count; ++it)
            x += it.value()->width() - TabOverlap;
        button->move(x, 0);
    }

    const QString topLine = tabElement.attribute(QStringLiteral("topline"));
    if (!topLine.isEmpty()) {
        // A picture that cannot be read leaves the strip empty for this tab.
        const QFileInfo file(
            ETPlatformIndependent::instance()->resourcePath(QStringLiteral("/startscreen/%1").arg(topLine)));
        QPixmap picture;
        if (file.exists())
            picture = QPixmap::fromImage(ETStartScreenPictures::picture(file));
        // Even a null picture is stored, so that choosing this tab clears the strip. A tab without
        // "topline" gets no entry and leaves the strip as it was.
        m_topLines.insert(m_count, picture);
    }

    m_pageStack->addWidget(page);
    m_values.append(value);
    ++m_count;

    // New child widgets lie on top of older ones, so after each added tab the strip and then the
    // first button are raised again, the button last to cover the strip.
    if (m_topLines.contains(0)) {
        m_strip->setPixmap(m_topLines.value(0));
        m_strip->raise();
    }
    if (ETStartScreenButton* first = m_buttons.value(0))
        first->raise();
}

void ETStartScreenTabWidget::setActiveButton(int index)
{
    ETLogger::instance()->log(QStringLiteral("SP: CT(top): %1").arg(index));
    if (index < 0 || index >= m_count)
        return;

    // With three tabs and index 1 the loop leaves the order 0, 2, 1 from bottom to top; the steps
    // after it put the strip between 2 and 1.
    for (int k = 0; k < m_count; ++k) {
        ETStartScreenButton* button = m_buttons.value(k);
        if (!button)
            return;
        if (k + 1 < m_count) {
            // Each tab lies over its left neighbour.
            button->raise();
            ETStartScreenButton* next = m_buttons.value(k + 1);
            if (next)
                next->raise();
            if (k != index) {
                if (next)
                    button->stackUnder(next);
                button->setActive(false);
            }
        }
        if (k == index) {
            button->setActive(true);
            button->raise();
        } else if (k + 1 == m_count) {
            button->setActive(false);
        }
    }

    // Not null here: the loop above returns as soon as a tab has no button.
    ETStartScreenButton* active = m_buttons.value(index);
    if (ETStartScreenButton* next = m_buttons.value(index + 1))
        next->stackUnder(active);
    if (m_topLines.contains(index)) {
        m_strip->setPixmap(m_topLines.value(index));
        m_strip->raise();
    }
    active->raise();
    emit tabChanged(m_values.at(index));
}

void ETStartScreenTabWidget::setCurrentIndex(int index)
{
    if (index < 0 || index >= m_count)
        return;
    m_pageStack->setCurrentIndex(index);
}
