#pragma once

#include "ETCalendariumParameters.h"
#include "ETPhotoFunAbstractTextArea.h"

#include <QDate>
#include <QFont>
#include <QSize>

class ETCalendariumRenderer;
class ETAreaView;

// The area of a page that shows a calendar grid: its parameters (layout and
// colour schema, font family and size step), the renderer of its calendar
// type and its own canvas item, which paints through the renderer. The
// month shown follows the page; the calendar's start and end come from the
// page's calendar document.
class ETPhotoFunCalendarium : public ETPhotoFunAbstractTextArea
{
    Q_OBJECT

public:
    // An area read from a project file or an SVG page.
    ETPhotoFunCalendarium(ETPhotoFunPage* page, const QRect& rect, int rotation,
                          const ETCalendariumParameters& parameters);
    // An area made by the editor, a template preview or the batch.
    ETPhotoFunCalendarium(const ETPhotoFunPosition& position, const ETCalendariumParameters& parameters);
    ~ETPhotoFunCalendarium() override;

    // The rectangle is at least as wide and as high as preferredSize().
    bool contentFits() const override;
    bool isEmpty() const override { return true; }
    bool opensCalendarSettings() const override { return true; }
    bool isCalendarium() const override { return true; }
    ETMementoArea* createMemento() override;
    // Restores the area part and the parameters with a new renderer; the
    // memento's year and month are not applied (the month follows the page).
    void setMemento(const ETMementoArea* memento) override;
    uint areaType() const override { return CALENDARIUMAREA; }
    QString toHtml() const override { return QString(); }

    // The renderer's preferred size, or (400, 400) without a renderer.
    virtual QSize preferredSize() const;

    // The current renderer; never null after construction.
    ETCalendariumRenderer* renderer() const { return myRenderer; }
    const ETCalendariumParameters& parameters() const { return myParameters; }
    // Takes the parameters. With recreateRenderer the renderer of the new
    // calendar type replaces the old one; without it the calendar type stays
    // what it was, so the layout does too. Announces position and content.
    void setParameters(const ETCalendariumParameters& parameters, bool recreateRenderer);
    // Replaces the renderer by one of the parameters' calendar type.
    void createRenderer();

    QFont font() const { return myFont; }
    // The calendar month of the area's page; null without a page.
    QDate pageMonth() const;
    // First and last date of the page's calendar document; invalid for
    // documents that are no calendars and for areas without a page.
    QDate calendarStartDate() const;
    QDate calendarEndDate() const;

private:
    void setUp();

    QFont myFont;
    ETCalendariumParameters myParameters;
    ETCalendariumRenderer* myRenderer = nullptr;
    ETAreaView* createView() override;
};
