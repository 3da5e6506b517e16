#pragma once

#include <QDomElement>
#include <QMap>
#include <QSignalMapper>
#include <QWidget>

class ETStartScreenButton;

// The column of large buttons on the left of the start screen, one per
// side of the start screen ("button" elements of the layout root). A click
// on a side button marks it active and reports its index.
class ETStartScreenSideWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ETStartScreenSideWidget(QWidget* parent);

    // Adds the side button of a root "button" element; an element without
    // title takes an index but gets no button.
    void addButton(const QDomElement& element);

    // Sides read so far, titled or not.
    int count() const { return m_count; }
    // The side shown first: the last element marked "default", else 0.
    int defaultIndex() const { return m_defaultIndex; }
    // The button of a side; null for a side without title.
    ETStartScreenButton* button(int index) const { return m_buttons.value(index); }

public slots:
    // Marks the side's button active and every other one inactive; an index
    // outside the sides changes nothing. Each call is logged.
    void setActiveButton(int index);

signals:
    void buttonClicked(int index);

private:
    QSignalMapper* m_mapper = nullptr;
    QMap<int, ETStartScreenButton*> m_buttons;
    int m_count = 0;
    int m_defaultIndex = 0;
};
