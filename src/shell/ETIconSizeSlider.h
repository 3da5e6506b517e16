#pragma once

#include <QSlider>

// The horizontal slider that sets the icon size of picture and template
// lists; its background is a wedge that widens to the right.
class ETIconSizeSlider : public QSlider
{
    Q_OBJECT

public:
    // Range 20 to 200, page step 10, value 70.
    explicit ETIconSizeSlider(QWidget* parent);
    ETIconSizeSlider(QWidget* parent, int minimum, int maximum, int pageStep, int value);
    ~ETIconSizeSlider() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
