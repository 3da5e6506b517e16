#pragma once

#include "ETCalendariumParameters.h"

#include <QColor>
#include <QWidget>

class ETPhotoFunCalendarium;

// The live preview of the calendar settings: draws a calendar area with
// other parameters than its own, scaled into the widget and centred, on an
// optional backdrop colour. The area only lends itself for each paint and
// has its own parameters back afterwards.
class ETPaintCalendariumArea : public QWidget
{
    Q_OBJECT

public:
    // The area is not owned; its parameters are the first preview parameters.
    ETPaintCalendariumArea(QWidget* parent, ETPhotoFunCalendarium* area);
    ~ETPaintCalendariumArea() override;

    ETCalendariumParameters calendariumParameters() const { return myParameters; }
    void setCalendariumParameters(const ETCalendariumParameters& parameters);
    QColor backgroundColor() const { return myBackgroundColor; }
    // An invalid colour means no backdrop.
    void setBackgroundColor(const QColor& color);
    ETPhotoFunCalendarium* area() const { return myArea; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor myBackgroundColor;
    ETPhotoFunCalendarium* myArea;
    ETCalendariumParameters myParameters;
};
