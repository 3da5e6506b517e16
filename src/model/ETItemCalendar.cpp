/*
 * Adapts a calendar document to ordering: the product is looked up from the document's current
 * type at every call, and both it and calendarModel() are null once the document is gone.
 */
#include "ETItemCalendar.h"

#include "ETPhotoFunModelCalendar.h"
#include "ETProductCalendar.h"
#include "ETProductRegistry.h"

ETItemCalendar::ETItemCalendar(ETPhotoFunModel* model) : ETItemPrintFun(QStringLiteral("calendaar"), model, -1)
{
}

ETItemCalendar::~ETItemCalendar() = default;

bool ETItemCalendar::acceptsProduct(ETProductAbstract* product)
{
    // The cast of a null product yields null, so null is refused.
    return dynamic_cast<ETProductCalendar*>(product) != nullptr;
}

ETOptimizeJob* ETItemCalendar::createOptimizeJob()
{
    return storeJobForAssemblyWay();
}

ETProductAbstract* ETItemCalendar::product()
{
    return model() ? ETProductRegistry::instance()->calendarProduct(model()->productType()) : nullptr;
}

ETPhotoFunModelCalendar* ETItemCalendar::calendarModel()
{
    return qobject_cast<ETPhotoFunModelCalendar*>(model());
}
