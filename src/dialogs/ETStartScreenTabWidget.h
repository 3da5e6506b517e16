#pragma once

#include <QDomElement>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QSignalMapper>
#include <QWidget>

class ETStartScreenButton;
class QLabel;
class QStackedWidget;

// One side of the start screen: a row of overlapping tab buttons along the
// top, under them a strip with the active tab's top-line picture, and under
// that a stack with one page per tab. Each tab lies over its left
// neighbour; the active tab lies over both neighbours and the strip.
class ETStartScreenTabWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ETStartScreenTabWidget(QWidget* parent);

    // Adds a tab with its page: a tab button when the "tab" element has a
    // "name", its "topline" picture, and the value reported by tabChanged.
    void addTab(QWidget* page, const QDomElement& tabElement, int value);

    int count() const { return m_count; }
    QStackedWidget* pageStack() const { return m_pageStack; }
    QLabel* strip() const { return m_strip; }
    // The button of a tab; null for a tab without name.
    ETStartScreenButton* button(int index) const { return m_buttons.value(index); }
    QPixmap topLine(int index) const { return m_topLines.value(index); }

public slots:
    // Marks the tab active, stacks the tab buttons and shows the tab's top
    // line; then reports the tab's value. An index outside the tabs changes
    // nothing; at the first tab without button the stacking ends without
    // report. Each call is logged.
    void setActiveButton(int index);
    // Shows the tab's page; the tab buttons are not changed.
    void setCurrentIndex(int index);

signals:
    void tabChanged(int value);

private:
    QStackedWidget* m_pageStack = nullptr;
    QSignalMapper* m_mapper = nullptr;
    QMap<int, ETStartScreenButton*> m_buttons;
    QMap<int, QPixmap> m_topLines;
    QList<int> m_values;
    QLabel* m_strip = nullptr;
    int m_count = 0;
};
