// The orderable item of a calendar: ordered as the catalogue's calendar of
// its product type; prepared as whole pages when assembled at the client.
#pragma once

#include "ETItemPrintFun.h"

class ETPhotoFunModelCalendar;

class ETItemCalendar : public ETItemPrintFun
{
    Q_OBJECT

public:
    explicit ETItemCalendar(ETPhotoFunModel* model);
    ~ETItemCalendar() override;

    // Any calendar product.
    bool acceptsProduct(ETProductAbstract* product) override;
    // Combined when client-assembled, else separate; the earlier job is deleted.
    ETOptimizeJob* createOptimizeJob() override;
    ETProductAbstract* product() override;
    // The document as a calendar; null when it is none (or gone).
    virtual ETPhotoFunModelCalendar* calendarModel();
};
