/*
 * Holds a calendar's parameters and the renderer that matches their type, and ties both to the
 * page, the canvas item and the mementos. The renderer is rebuilt when parameters arrive with a
 * possibly new type, and sizes are asked from it. Dates are not stored here but fetched from the
 * page and its model on each call, so an area without a page answers with invalid dates.
 */
#include "ETPhotoFunCalendarium.h"

#include "ETCalendariumRendererMonthOnly.h"
#include "ETCalendariumRendererOneColumnPerWeek.h"
#include "ETCalendariumRendererOneDayPerRow.h"
#include "ETCalendariumRendererOneRow.h"
#include "ETCalendariumRendererOneWeekPerRow.h"
#include "ETCalendariumRendererTwoWeeksPerRow.h"
#include "ETCalendariumRendererYear.h"
#include "ETCalendariumRendererYearOnly.h"
#include "ETAreaView.h"
#include "ETCanvasMaker.h"
#include "ETMementoCalendarium.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"

#include <QDebug>

ETPhotoFunCalendarium::ETPhotoFunCalendarium(ETPhotoFunPage* page, const QRect& rect, int rotation,
                                             const ETCalendariumParameters& parameters)
    : ETPhotoFunAbstractTextArea(page, rect, rotation, 1), myParameters(parameters)
{
    setUp();
}

ETPhotoFunCalendarium::ETPhotoFunCalendarium(const ETPhotoFunPosition& position,
                                             const ETCalendariumParameters& parameters)
    : ETPhotoFunAbstractTextArea(position, 1), myParameters(parameters)
{
    setUp();
}

ETPhotoFunCalendarium::~ETPhotoFunCalendarium()
{
    delete myRenderer;
    myRenderer = nullptr;
    // The item points back at this area: it must not outlive it, whether or
    // not a scene has taken it (deleting it takes it out of its scene).
    delete myItem;
    myItem = nullptr;
}

// Shared end of both constructors, which have set myParameters by then; createRenderer needs its
// type. The renderer is in place before view() is called.
void ETPhotoFunCalendarium::setUp()
{
    myFont = QFont(QStringLiteral("Arial"), 12);
    createRenderer();
    // Made with the area, except while a document is read (see view()).
    if (!ETCanvasMaker::defersItems())
        view();
}

// Chooses by the type in myParameters, so these must be assigned first. The old renderer is
// deleted here, which means myRenderer must be null or valid even on the first call, and pointers
// to the former renderer become invalid.
void ETPhotoFunCalendarium::createRenderer()
{
    ETCalendariumRenderer* renderer = nullptr;
    switch (myParameters.type()) {
    case CALENDAR_ONE_WEEK_PER_ROW:
        renderer = new ETCalendariumRendererOneWeekPerRow(this);
        break;
    case CALENDAR_TWO_WEEKS:
        renderer = new ETCalendariumRendererTwoWeeksPerRow(this);
        break;
    case CALENDAR_ONE_DAY_PER_ROW:
        renderer = new ETCalendariumRendererOneDayPerRow(this);
        break;
    case CALENDAR_ONE_COLUMN_PER_WEEK:
        renderer = new ETCalendariumRendererOneColumnPerWeek(this);
        break;
    case CALENDAR_YEAR:
        renderer = new ETCalendariumRendererYear(this);
        break;
    case CALENDAR_YEAR_ONLY:
        renderer = new ETCalendariumRendererYearOnly(this);
        break;
    case CALENDAR_ONE_ROW:
        renderer = new ETCalendariumRendererOneRow(this);
        break;
    default:
        // The month-only layout, also for every type without a layout of its own.
        renderer = new ETCalendariumRendererMonthOnly(this);
        break;
    }
    delete myRenderer;
    myRenderer = renderer;
}

// With recreateRenderer the new type takes effect. Without it the old type is written back into
// the new parameters, so they still match the renderer in use: a CALENDAR_YEAR area given
// CALENDAR_ONE_ROW parameters takes their other values but stays CALENDAR_YEAR.
void ETPhotoFunCalendarium::setParameters(const ETCalendariumParameters& parameters, bool recreateRenderer)
{
    const int type = myParameters.type();
    myParameters = parameters;
    if (recreateRenderer)
        createRenderer();
    else
        myParameters.layoutSchema().setType(type);
    // Announced last, when parameters and renderer agree again.
    emitPositionChanged();
    emitContentChanged();
}

QSize ETPhotoFunCalendarium::preferredSize() const
{
    return myRenderer ? myRenderer->preferredSize() : QSize(400, 400);
}

// Both directions must fit, and an exact match does: with a preferred size of 400 x 400, an area
// of 400 x 399 is too small.
bool ETPhotoFunCalendarium::contentFits() const
{
    const QSize preferred = preferredSize();
    const QSize own = rect().size();
    return own.width() >= preferred.width() && own.height() >= preferred.height();
}

ETMementoArea* ETPhotoFunCalendarium::createMemento()
{
    // Without a page the date is invalid, and QDate then reports 0 for both year and month.
    const QDate month = pageMonth();
    auto* memento = new ETMementoCalendarium(this, position(), page(), isChangeable() ? 1 : 0, flags(), month.year(),
                                             month.month(), myParameters);
    fillMemento(memento);
    return memento;
}

void ETPhotoFunCalendarium::setMemento(const ETMementoArea* memento)
{
    if (!memento)
        return;
    // Checked before anything is changed, so a memento of the wrong kind leaves the area as it was
    // instead of half restored.
    const auto* calendarMemento = dynamic_cast<const ETMementoCalendarium*>(memento);
    if (!calendarMemento) {
        qWarning().noquote() << QStringLiteral(
            "ETPhotoFunCalendarium::restoreMemento ignores a memento that is no calendar memento");
        return;
    }
    ETPhotoFunAbstractTextArea::setMemento(memento);
    // The renderer is rebuilt because the snapshot may hold another calendar type. Its year and
    // month are not applied here.
    setParameters(calendarMemento->parameters(), true);
}

ETAreaView* ETPhotoFunCalendarium::createView()
{
    return ETCanvasMaker::instance()->createCalendariumItem(this);
}

QDate ETPhotoFunCalendarium::pageMonth() const
{
    ETPhotoFunPage* thePage = page();
    return thePage ? thePage->calendarMonth() : QDate();
}

// Page and model are both optional; if either is absent the result is an invalid date, which
// callers have to expect. calendarEndDate follows the same path.
QDate ETPhotoFunCalendarium::calendarStartDate() const
{
    ETPhotoFunPage* thePage = page();
    ETPhotoFunPageListModel* model = thePage ? thePage->model() : nullptr;
    return model ? model->startDate() : QDate();
}

QDate ETPhotoFunCalendarium::calendarEndDate() const
{
    ETPhotoFunPage* thePage = page();
    ETPhotoFunPageListModel* model = thePage ? thePage->model() : nullptr;
    return model ? model->endDate() : QDate();
}
